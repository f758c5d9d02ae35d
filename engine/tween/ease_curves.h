// The ease curves themselves, inline so that the tween step evaluates them without a
// call (Eases::Evaluate is the same function for everyone else). Internal to engine/tween.
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/tween/ease.h"

namespace engine::ease_detail {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kHalfPi = kPi * 0.5f;
inline constexpr float kTwoPi = kPi * 2.f;

// Four parabolas of equal steepness, each meeting its neighbour at height 1. Since n = d * d, the
// first reaches 1 at t = 1 / d. The later ones are shifted to their own centre and lifted so that
// their lowest points are 0.75, 0.9375 and 0.984375. For t = 0.5 the second arc applies: t becomes
// about -0.04545 and the result is 0.765625.
inline float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitude below 1 is raised to 1 (the curve would not reach its end otherwise).
inline void ElasticShape(float& a, float p, float& s) {
    // Both a and s are outputs: callers must go on with the raised amplitude, because s is
    // computed for it.
    if (a <= 1.f) {  // asin(1) = pi / 2
        a = 1.f;
        s = p / 4.f;
    } else {
        // Picks the phase shift s for which a * sin(s * 2pi / p) is 1, which cancels the constant
        // 1 at the curve's start or end. Amplitude 2 and period 0.3 give asin(0.5) = pi / 6, so s
        // = 0.025.
        s = p / kTwoPi * std::asin(1.f / a);
    }
}

// Repeated multiplication, meant for the small whole exponents used here; n of 0 or less gives 1.
inline float Pow(float t, int n) {
    float r = 1.f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

inline float PowerIn(float t, int n) { return Pow(t, n); }
// PowerIn mirrored in both axes: t = 0.5 with n = 2 gives 0.75 where PowerIn gives 0.25.
inline float PowerOut(float t, int n) { return 1.f - Pow(1.f - t, n); }
inline float PowerInOut(float t, int n) {
    // The factor 2^(n - 1) brings the first half to exactly 0.5 at the middle, where the second
    // half takes over. With n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? Pow(2.f, n - 1) * Pow(t, n) : 1.f - Pow(-2.f * t + 2.f, n) / 2.f;
}

[[gnu::always_inline]] inline float EaseAt(Ease ease, float t, float param, float period) {
    // The exact comparisons with 0 and 1 below depend on this clamp, as out-of-range progress
    // lands precisely on an end.
    t = std::clamp(t, 0.f, 1.f);
    // The overshoot or amplitude, read only by the eases that have one.
    auto back = [param] { return param >= 0.f ? param : Eases::BackOvershoot; };
    // Any negative parameter selects the default, while 0 counts as given. A back overshoot of 0
    // leaves a plain cubic; an amplitude of 0 is then raised to 1 by ElasticShape.
    auto amplitude = [param] { return param >= 0.f ? param : Eases::ElasticAmplitude; };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad: return PowerIn(t, 2);
        // No curve reaches this function, so Custom can only fall back to the default ease here.
        case Ease::Unset:
        case Ease::Custom:
        case Ease::OutQuad: return PowerOut(t, 2);
        case Ease::InOutQuad: return PowerInOut(t, 2);
        case Ease::InCubic: return PowerIn(t, 3);
        case Ease::OutCubic: return PowerOut(t, 3);
        case Ease::InOutCubic: return PowerInOut(t, 3);
        case Ease::InQuart: return PowerIn(t, 4);
        case Ease::OutQuart: return PowerOut(t, 4);
        case Ease::InOutQuart: return PowerInOut(t, 4);
        case Ease::InQuint: return PowerIn(t, 5);
        case Ease::OutQuint: return PowerOut(t, 5);
        case Ease::InOutQuint: return PowerInOut(t, 5);
        // 2^-10 is about 0.001, not 0, so the start is pinned. The other end needs no check
        // because 2^0 is exactly 1.
        case Ease::InExpo: return t == 0.f ? 0.f : std::exp2(10.f * t - 10.f);
        case Ease::OutExpo: return t == 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            if (t == 0.f || t == 1.f) return t;
            return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
        // The max keeps the root's argument from going negative, which would yield NaN.
        case Ease::InCirc: return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
        case Ease::OutCirc: return std::sqrt(std::max(0.f, 1.f - (t - 1.f) * (t - 1.f)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(std::max(0.f, 1.f - 4.f * t * t))) / 2.f
                            : (std::sqrt(std::max(0.f, 1.f - (2.f - 2.f * t) * (2.f - 2.f * t))) + 1.f) / 2.f;
        case Ease::InBack: {
            const float o = back();
            // Dips below 0 before rising: with the default overshoot, t = 0.5 gives about -0.088.
            return (o + 1.f) * t * t * t - o * t * t;
        }
        case Ease::OutBack: {
            const float o = back();
            float u = t - 1.f;
            return 1.f + (o + 1.f) * u * u * u + o * u * u;
        }
        case Ease::InOutBack: {
            // The scaled overshoot is shared by both halves, which meet at 0.5 whatever its value,
            // since s cancels out at u = 1 and u = -1.
            float s = back() * 1.525f;
            if (t < 0.5f) {
                float u = 2.f * t;
                return u * u * ((s + 1.f) * u - s) / 2.f;
            }
            float u = 2.f * t - 2.f;
            return (u * u * ((s + 1.f) * u + s) + 2.f) / 2.f;
        }
        case Ease::InElastic: {
            // The formula leaves a residue at the ends, about -0.0005 at t = 0 with the defaults,
            // so both are returned exactly.
            if (t == 0.f || t == 1.f) return t;
            float p = period > 0.f ? period : 0.3f, a = amplitude(), s;
            ElasticShape(a, p, s);
            float u = t - 1.f;
            return -(a * std::exp2(10.f * u) * std::sin((u - s) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            if (t == 0.f || t == 1.f) return t;
            float p = period > 0.f ? period : 0.3f, a = amplitude(), s;
            ElasticShape(a, p, s);
            return a * std::exp2(-10.f * t) * std::sin((t - s) * kTwoPi / p) + 1.f;
        }
        case Ease::InOutElastic: {
            if (t == 0.f || t == 1.f) return t;
            // A period of 0 or less selects the default, which also keeps the division by p below
            // valid.
            float p = period > 0.f ? period : 0.45f, a = amplitude(), s;
            ElasticShape(a, p, s);
            float u = 2.f * t - 1.f;
            if (u < 0.f) return -0.5f * a * std::exp2(10.f * u) * std::sin((u - s) * kTwoPi / p);
            return 0.5f * a * std::exp2(-10.f * u) * std::sin((u - s) * kTwoPi / p) + 1.f;
        }
        case Ease::InBounce: return 1.f - BounceOut(1.f - t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height. For t = 0.25,
            // BounceOut(0.5) = 0.765625 gives about 0.117.
            return t < 0.5f ? (1.f - BounceOut(1.f - 2.f * t)) / 2.f : (1.f + BounceOut(2.f * t - 1.f)) / 2.f;
    }
    // Reached only by a value that matches no enumerator, which is then treated as linear.
    return t;
}

}  // namespace engine::ease_detail
