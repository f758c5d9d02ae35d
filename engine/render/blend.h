// Blend factors and blend states, shared by the GPU renderer (materials) and the CPU
// paint canvas so both mix colours the same way:
//   result = src * srcFactor + dst * dstFactor   (each channel, alpha included, clamped)
// The numeric codes are the ones materials store in their "_BlendSrc" / "_BlendDst"
// float properties.
#pragma once
#include "engine/core/math.h"

namespace engine {

enum class BlendFactor : int {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

// A code outside 0..10 reads as One.
BlendFactor BlendFactorFromCode(int code);

struct BlendState {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendState&) const = default;
    static constexpr BlendState Normal() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendState Premultiplied() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendState Additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    static constexpr BlendState Erase() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendState Opaque() { return {BlendFactor::One, BlendFactor::Zero}; }
};

// One blend of `src` over `dst` (both straight colours 0..1).
Color Blend(const Color& src, const Color& dst, BlendState state);
// Layer compositing ("over" of straight-alpha colours): alpha = sa + da (1 - sa), so an
// opaque base stays opaque. Used to merge one painted layer onto another.
Color Over(const Color& src, const Color& dst);

}  // namespace engine
