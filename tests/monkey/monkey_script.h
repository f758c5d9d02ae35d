// The monkey: seeded random input, written as an input script (engine/app/input_script.h)
// so that any run can be played again exactly with `glacimo --input-script FILE`.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace monkey {

struct Counts {
    int taps = 0, drags = 0, multiTouch = 0, backBursts = 0, focusFlips = 0, tilts = 0, waits = 0, scrolls = 0;
    int total() const { return taps + drags + multiTouch + backBursts + focusFlips + tilts + waits + scrolls; }
};

// `events` random gestures on a `width` x `height` screen, ending with `quit`. The same
// seed gives the same script. `counts` (when given) adds what was written.
std::string Script(uint64_t seed, int events, Counts* counts = nullptr, int width = 768, int height = 1136);

// A seed for the run `index` of a series started from `base`.
uint64_t RunSeed(uint64_t base, uint64_t index);

// One run of a series: the `chunk`-th share of target `target`.
struct Slot {
    size_t target = 0;
    int chunk = 0;
};
// The order the runs of `targets` targets with `chunks` runs each are played in: round by
// round (every target's first run, then every second one, ...), so that a long series
// cut short has played every target; target 0 opens each round, the others follow in an
// order shuffled by `seed` and the round.
std::vector<Slot> PlayOrder(size_t targets, int chunks, uint64_t seed);

}  // namespace monkey
