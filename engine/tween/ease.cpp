#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.f;

float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitude below 1 is raised to 1 (the curve would not reach its end otherwise).
void ElasticShape(float& a, float p, float& s) {
    if (a < 1.f) {
        a = 1.f;
        s = p / 4.f;
    } else {
        s = p / kTwoPi * std::asin(1.f / a);
    }
}

float Pow(float t, int n) {
    float r = 1.f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float PowerIn(float t, int n) { return Pow(t, n); }
float PowerOut(float t, int n) { return 1.f - Pow(1.f - t, n); }
float PowerInOut(float t, int n) {
    return t < 0.5f ? Pow(2.f, n - 1) * Pow(t, n) : 1.f - Pow(-2.f * t + 2.f, n) / 2.f;
}

}  // namespace

float Eases::Evaluate(Ease ease, float t, float param, float period) {
    t = std::clamp(t, 0.f, 1.f);
    const bool elastic = ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
    const float o = param >= 0.f ? param : (elastic ? ElasticAmplitude : BackOvershoot);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad: return PowerIn(t, 2);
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
        case Ease::InExpo: return t == 0.f ? 0.f : std::exp2(10.f * t - 10.f);
        case Ease::OutExpo: return t == 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            if (t == 0.f || t == 1.f) return t;
            return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
        case Ease::InCirc: return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
        case Ease::OutCirc: return std::sqrt(std::max(0.f, 1.f - (t - 1.f) * (t - 1.f)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(std::max(0.f, 1.f - 4.f * t * t))) / 2.f
                            : (std::sqrt(std::max(0.f, 1.f - (2.f - 2.f * t) * (2.f - 2.f * t))) + 1.f) / 2.f;
        case Ease::InBack: return (o + 1.f) * t * t * t - o * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + (o + 1.f) * u * u * u + o * u * u;
        }
        case Ease::InOutBack: {
            float s = o * 1.525f;
            if (t < 0.5f) {
                float u = 2.f * t;
                return u * u * ((s + 1.f) * u - s) / 2.f;
            }
            float u = 2.f * t - 2.f;
            return (u * u * ((s + 1.f) * u + s) + 2.f) / 2.f;
        }
        case Ease::InElastic: {
            if (t == 0.f || t == 1.f) return t;
            float p = period > 0.f ? period : 0.3f, a = o, s;
            ElasticShape(a, p, s);
            float u = t - 1.f;
            return -(a * std::exp2(10.f * u) * std::sin((u - s) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            if (t == 0.f || t == 1.f) return t;
            float p = period > 0.f ? period : 0.3f, a = o, s;
            ElasticShape(a, p, s);
            return a * std::exp2(-10.f * t) * std::sin((t - s) * kTwoPi / p) + 1.f;
        }
        case Ease::InOutElastic: {
            if (t == 0.f || t == 1.f) return t;
            float p = period > 0.f ? period : 0.45f, a = o, s;
            ElasticShape(a, p, s);
            float u = 2.f * t - 1.f;
            if (u < 0.f) return -0.5f * a * std::exp2(10.f * u) * std::sin((u - s) * kTwoPi / p);
            return 0.5f * a * std::exp2(-10.f * u) * std::sin((u - s) * kTwoPi / p) + 1.f;
        }
        case Ease::InBounce: return 1.f - BounceOut(1.f - t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - BounceOut(1.f - 2.f * t)) / 2.f : (1.f + BounceOut(2.f * t - 1.f)) / 2.f;
    }
    return t;
}

namespace {
struct NamedEase {
    const char* name;
    Ease ease;
};
constexpr NamedEase kNames[] = {
    {"Unset", Ease::Unset},         {"Linear", Ease::Linear},         {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},     {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},     {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},   {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},   {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},   {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},     {"InOutExpo", Ease::InOutExpo},   {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},     {"InOutCirc", Ease::InOutCirc},   {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},     {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce}, {"Custom", Ease::Custom},
};
}  // namespace

Ease Eases::Parse(const std::string& name) {
    for (const auto& n : kNames)
        if (name == n.name) return n.ease;
    return Ease::Unset;
}

const char* Eases::Name(Ease ease) {
    for (const auto& n : kNames)
        if (n.ease == ease) return n.name;
    return "Unset";
}

// ---------------------------------------------------------------- EaseCurve

EaseCurve::EaseCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return EaseCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

EaseCurve EaseCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return EaseCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

void EaseCurve::AddKey(Key key) {
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    keys_.insert(it, key);
}

float EaseCurve::Evaluate(float t) const {
    if (keys_.empty()) return t;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *hi;
    const Key& a = *(hi - 1);
    float dt = b.time - a.time;
    if (dt <= 0.f) return b.value;
    float u = (t - a.time) / dt;
    float u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
