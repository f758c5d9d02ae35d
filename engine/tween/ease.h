// Easing curves: map the linear progress t in [0, 1] of a tween to the eased progress.
// The back eases overshoot by 1.70158 unless told otherwise; the elastic eases take an
// amplitude and a period. A custom curve is any function of t, or a keyed EaseCurve.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class Ease : uint8_t {
    Unset,  // the library's default ease (OutQuad)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Custom,  // set through a curve
};

namespace Eases {
inline constexpr Ease Default = Ease::OutQuad;
inline constexpr float BackOvershoot = 1.70158f;
inline constexpr float ElasticAmplitude = 1.f;
// Parameter values that stand for the ease's own: overshoot 1.70158 for back, amplitude 1
// for elastic, period 0.3 (0.45 in-out) for elastic.
inline constexpr float DefaultOvershoot = -1.f;
inline constexpr float DefaultPeriod = 0.f;

// Eased progress of `t` (clamped to [0, 1]). `overshootOrAmplitude` is the back overshoot
// or the elastic amplitude; `period` is the elastic period. Unset and Custom read as OutQuad.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = DefaultOvershoot, float period = DefaultPeriod);

// Name of an ease as scenes write it ("OutBack", "InOutSine", ...); Ease::Unset when unknown.
Ease Parse(const std::string& name);
const char* Name(Ease ease);
}  // namespace Eases

// A curve through keys (time, value, in and out tangents), cubic Hermite between keys,
// constant outside them. Used as a custom ease over t in [0, 1].
class EaseCurve {
public:
    struct Key {
        float time = 0, value = 0, inTangent = 0, outTangent = 0;
    };
    EaseCurve() = default;
    explicit EaseCurve(std::vector<Key> keys);
    // Keys with tangents that follow the straight line to their neighbours.
    static EaseCurve Linear(float t0, float v0, float t1, float v1);
    static EaseCurve EaseInOut(float t0, float v0, float t1, float v1);

    void AddKey(Key key);
    const std::vector<Key>& keys() const { return keys_; }
    float Evaluate(float t) const;

private:
    std::vector<Key> keys_;
};

}  // namespace engine
