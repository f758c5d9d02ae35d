// The monkey: seeded random input, written as an input script (engine/app/input_script.h)
// so that any run can be played again exactly with `glacimo --input-script FILE`.
#pragma once
#include <cstdint>
#include <string>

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

}  // namespace monkey
