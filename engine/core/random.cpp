/*
 * Draws floats, ints and yes/no chances from one shared generator, so the order of calls decides
 * which number each caller gets.
 */
#include "engine/core/random.h"

#include <random>

#include "engine/core/engine.h"

namespace engine {

namespace {
std::mt19937& Gen() {
    static std::mt19937 g(12345u);
    return g;
}
// Registered during static initialization; each engine reset then restarts the same sequence as a
// fresh start.
const bool g_reset = (Engine::OnReset([] { Gen().seed(12345u); }), true);
}  // namespace

void Random::InitState(uint32_t seed) { Gen().seed(seed); }
float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    std::uniform_real_distribution<float> d(0.f, 1.f);
    return min + (max - min) * d(Gen());
}
// The upper bound is excluded: Range(0, 3) gives 0, 1 or 2. An empty range returns min without
// advancing the generator.
int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Gen());
}
float Random::value() { return Range(0.f, 1.f); }
bool Random::Chance(float p) { return value() < p; }

}  // namespace engine
