/*
 * Turns linear tween progress into eased progress and translates eases to and from their text
 * names. The built-in curves come from ease_detail::EaseAt, to which Eases::Evaluate simply
 * forwards, while one constant table serves name lookups in both directions. EaseCurve stands
 * apart from these: it holds its own keys, sorted by time from construction onwards, and both
 * insertion and evaluation rely on that order because they search it by bisection.
 */
#include "engine/tween/ease.h"
#include "engine/tween/ease_curves.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Eases::Evaluate(Ease ease, float t, float param, float period) {
    return ease_detail::EaseAt(ease, t, param, period);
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
    // The match is exact and case-sensitive, so "outquad" gives Unset. The name "Unset" gives the
    // same result, so a caller can't tell it from an unknown name.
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
    // The stable sort keeps keys of equal time in the order given. Two keys at one time thus make
    // a step: the first ends the segment before it and the second starts the one after.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Linear(float t0, float v0, float t1, float v1) {
    // Both tangents equal the chord's slope, which reduces the Hermite cubic to a straight line.
    // Equal times give slope 0 instead of a division by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return EaseCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

EaseCurve EaseCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return EaseCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

void EaseCurve::AddKey(Key key) {
    // upper_bound places the new key after those of the same time, matching the constructor's
    // order for duplicates.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    keys_.insert(it, key);
}

float EaseCurve::Evaluate(float t) const {
    // Without keys the curve is the identity, so progress passes through unchanged.
    if (keys_.empty()) return t;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The two checks above leave t strictly between the first and last times, so hi is neither
    // begin nor end and hi - 1 is valid.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *hi;
    const Key& a = *(hi - 1);
    float dt = b.time - a.time;
    if (dt <= 0.f) return b.value;
    float u = (t - a.time) / dt;
    float u2 = u * u, u3 = u2 * u;
    // Hermite weights for u in [0, 1]. Tangents are slopes per unit of time, hence the factor dt
    // below. With flat tangents from value 0 to 1, u = 0.25 gives h01 = 0.15625.
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
