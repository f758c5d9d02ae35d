/*
 * Mixes two colours on the CPU: Blend weights source and destination by the factors of a blend
 * state, while Over composites straight-alpha layers.
 */
#include "engine/render/blend.h"

#include <algorithm>

namespace engine {

BlendFactor BlendFactorFromCode(int code) {
    // Checked before the cast, so -1 or 11 becomes One instead of a value no case handles.
    if (code < 0 || code > 10) return BlendFactor::One;
    return static_cast<BlendFactor>(code);
}

namespace {
Color Factor(BlendFactor f, const Color& s, const Color& d) {
    switch (f) {
        case BlendFactor::Zero: return {0, 0, 0, 0};
        case BlendFactor::One: return {1, 1, 1, 1};
        case BlendFactor::DstColor: return d;
        case BlendFactor::SrcColor: return s;
        case BlendFactor::OneMinusDstColor: return {1 - d.r, 1 - d.g, 1 - d.b, 1 - d.a};
        case BlendFactor::SrcAlpha: return {s.a, s.a, s.a, s.a};
        case BlendFactor::OneMinusSrcColor: return {1 - s.r, 1 - s.g, 1 - s.b, 1 - s.a};
        case BlendFactor::DstAlpha: return {d.a, d.a, d.a, d.a};
        case BlendFactor::OneMinusDstAlpha: return {1 - d.a, 1 - d.a, 1 - d.a, 1 - d.a};
        case BlendFactor::SrcAlphaSaturate: {
            float m = std::min(s.a, 1 - d.a);
            return {m, m, m, 1};
        }
        case BlendFactor::OneMinusSrcAlpha: return {1 - s.a, 1 - s.a, 1 - s.a, 1 - s.a};
    }
    return {1, 1, 1, 1};
}
}  // namespace

Color Blend(const Color& src, const Color& dst, BlendState state) {
    // Both factors come from the unblended colours. With Normal(), source alpha 0.5 over an opaque
    // base gives alpha 0.5 * 0.5 + 1 * 0.5 = 0.75.
    Color fs = Factor(state.src, src, dst), fd = Factor(state.dst, src, dst);
    auto c = [](float v) { return Mathf::Clamp01(v); };
    return {c(src.r * fs.r + dst.r * fd.r), c(src.g * fs.g + dst.g * fd.g), c(src.b * fs.b + dst.b * fd.b),
            c(src.a * fs.a + dst.a * fd.a)};
}

Color Over(const Color& s, const Color& d) {
    float a = s.a + d.a * (1 - s.a);
    // Nothing covers the pixel, and the division below needs a positive `a`.
    if (a <= 0) return {0, 0, 0, 0};
    // Colours are weighted by coverage, then divided back to straight alpha: white at 0.5 over
    // black at 0.5 gives 0.5 / 0.75 = 0.67.
    auto ch = [&](float sc, float dc) { return Mathf::Clamp01((sc * s.a + dc * d.a * (1 - s.a)) / a); };
    return {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), Mathf::Clamp01(a)};
}

}  // namespace engine
