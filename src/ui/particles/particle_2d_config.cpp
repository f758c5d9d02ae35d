/*
 * Turns a gradient's keys into one colour at a position, reading each channel separately with the
 * same piecewise linear lookup.
 */
#include "src/ui/particles/particle_2d_config.h"

#include <algorithm>

namespace {

// Keys must be in ascending time. Outside their range the nearest end value holds; with keys at
// 0.2 and 0.6, t = 0.3 gives f = 0.25, a quarter of the way along.
template <class Key, class Get>
float Sample(const std::vector<Key>& keys, float t, Get get, float none) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1.f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys.back());
}

}  // namespace

engine::Color ColorGradient::Evaluate(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    engine::Color c;
    c.r = Sample(colorKeys, t, [](const ColorKey& k) { return k.color.r; }, 1.f);
    c.g = Sample(colorKeys, t, [](const ColorKey& k) { return k.color.g; }, 1.f);
    c.b = Sample(colorKeys, t, [](const ColorKey& k) { return k.color.b; }, 1.f);
    c.a = Sample(alphaKeys, t, [](const AlphaKey& k) { return k.alpha; }, 1.f);
    return c;
}
