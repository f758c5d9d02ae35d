/*
 * Turns seeds into random input scripts and decides the order in which a series of runs is played.
 * A script takes all its choices from one generator in sequence, so adding, dropping or moving a
 * single draw changes what follows for the same seed. The seed mixer also gives each round of the
 * play order its own shuffle. No state is kept between calls.
 */
#include "monkey_script.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace monkey {

namespace {

// Scales the raw generator output by hand: the standard fixes the sequence of mt19937_64, but
// leaves the algorithms of its distributions to each library.
class Dice {
public:
    explicit Dice(uint64_t seed) : rng_(seed) {}
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(rng_() >> 11) * 0x1.0p-53; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Int(2, 3) scales to [0, 2), truncates to 0 or 1 and so gives 2 or 3. Needs lo <= hi.
    int Int(int lo, int hi) { return lo + static_cast<int>(Unit() * (hi - lo + 1)); }  // inclusive
    bool Chance(double p) { return Unit() < p; }

private:
    std::mt19937_64 rng_;
};

std::string Num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}
std::string Sec(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

}  // namespace

// The + 1 keeps base 0 with index 0 from starting at zero, which the mixing steps would leave at
// zero. Overflow wraps, as unsigned arithmetic does.
uint64_t RunSeed(uint64_t base, uint64_t index) {
    // splitmix64 of the pair: neighbouring runs get unrelated streams.
    uint64_t z = base + 0x9e3779b97f4a7c15ull * (index + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::vector<Slot> PlayOrder(size_t targets, int chunks, uint64_t seed) {
    std::vector<Slot> order;
    for (int chunk = 0; chunk < chunks; ++chunk) {
        std::vector<size_t> rest;
        // Starts at 1 because target 0 is placed ahead of the shuffled ones. Three targets and two
        // chunks give 0, then 1 and 2 in some order, twice over.
        for (size_t t = 1; t < targets; ++t) rest.push_back(t);
        // A fresh generator for each round makes its order independent of how many rounds there
        // are.
        std::mt19937_64 rng(RunSeed(seed, static_cast<uint64_t>(chunk)));
        std::shuffle(rest.begin(), rest.end(), rng);
        if (targets > 0) order.push_back({0, chunk});
        for (size_t t : rest) order.push_back({t, chunk});
    }
    return order;
}

std::string Script(uint64_t seed, int events, Counts* counts, int width, int height) {
    Dice d(seed);
    Counts c;
    std::string out = "# monkey seed " + std::to_string(seed) + ", " + std::to_string(events) + " events\n";
    auto x = [&] { return Num(d.Range(0, width - 1)); };
    auto y = [&] { return Num(d.Range(0, height - 1)); };
    for (int i = 0; i < events; ++i) {
        // One draw picks the gesture against cumulative bounds, so each share is the gap to the
        // previous bound: 0.55 fails the first two tests and lands in multi-touch, which has 10%.
        const double r = d.Unit();
        if (r < 0.32) {
            out += "tap " + x() + " " + y() + "\n";
            ++c.taps;
        } else if (r < 0.52) {
            out += "drag " + x() + " " + y() + " " + x() + " " + y() + " " + Sec(d.Range(0.05, 0.4));
            if (d.Chance(0.3)) out += " " + Sec(d.Range(0.1, 0.3));
            out += "\n";
            ++c.drags;
        } else if (r < 0.62) {
            // Two or three fingers down, a few moves each, lifted in a random order.
            const int fingers = d.Int(2, 3);
            std::vector<int> order;
            for (int f = 0; f < fingers; ++f) {
                out += "press " + x() + " " + y() + " " + std::to_string(f) + "\n";
                order.push_back(f);
            }
            for (int m = d.Int(1, 4); m > 0; --m)
                out += "move " + x() + " " + y() + " " + std::to_string(d.Int(0, fingers - 1)) + "\n";
            // Fisher-Yates shuffle of the finger numbers. Each finger appears once in `order`, so
            // none is left pressed when the event ends.
            for (int k = fingers - 1; k > 0; --k) std::swap(order[k], order[d.Int(0, k)]);
            for (int f : order) out += "release " + std::to_string(f) + "\n";
            ++c.multiTouch;
        } else if (r < 0.70) {
            for (int k = d.Int(2, 4); k > 0; --k) {
                out += "back\n";
                if (d.Chance(0.5)) out += "frames " + std::to_string(d.Int(0, 2)) + "\n";
            }
            ++c.backBursts;
        } else if (r < 0.76) {
            // Focus is given back within the same event, so later gestures do not start without
            // it.
            out += "focus 0\nframes " + std::to_string(d.Int(1, 10)) + "\nfocus 1\n";
            ++c.focusFlips;
        } else if (r < 0.86) {
            out += "tilt " + Sec(d.Range(-1.5, 1.5)) + " " + Sec(d.Range(-1.5, 1.5)) + " " + Sec(d.Range(-1.5, 1.5)) + "\n";
            out += "frames " + std::to_string(d.Int(2, 15)) + "\n";
            // Otherwise the tilt is left as it is for the events that follow.
            if (d.Chance(0.5)) out += "tilt 0 0 -1\n";
            ++c.tilts;
        } else if (r < 0.95) {
            out += "frames " + std::to_string(d.Int(5, 30)) + "\n";
            ++c.waits;
        } else {
            out += "scroll " + Sec(d.Range(-3, 3)) + " " + Sec(d.Range(-3, 3)) + "\n";
            ++c.scrolls;
        }
    }
    // Written even for zero events, and not included in the counts.
    out += "frames 10\nquit\n";
    // Adds to the caller's totals instead of replacing them, so one Counts can sum several
    // scripts.
    if (counts) {
        counts->taps += c.taps;
        counts->drags += c.drags;
        counts->multiTouch += c.multiTouch;
        counts->backBursts += c.backBursts;
        counts->focusFlips += c.focusFlips;
        counts->tilts += c.tilts;
        counts->waits += c.waits;
        counts->scrolls += c.scrolls;
    }
    return out;
}

}  // namespace monkey
