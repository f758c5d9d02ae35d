// The one seedable source of random numbers.
#pragma once
#include <cstdint>

namespace engine {

struct Random {
    static void InitState(uint32_t seed);
    // [min, max] for floats; [min, max) for ints, like the platform we mimic.
    static float Range(float min, float max);
    static int Range(int min, int max);
    static float value();  // [0, 1]
    static bool Chance(float p);
};

}  // namespace engine
