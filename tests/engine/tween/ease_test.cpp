/*
 * Checks easing functions against independently computed values, then the curve type that
 * interpolates between keys. A table pairs eases with a time and a closed-form result, while a
 * loop over the enum covers both end points and the round trip from name back to value. The tests
 * share only the constant table, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"

using engine::Ease;
using engine::Eases::Evaluate;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    // Held in double, so the difference measured comes from the float evaluation. Apart from back,
    // whose overshoot is scaled, an in-out value at 0.25 is half the in value at 0.5: for quad,
    // 0.25 / 2 = 0.125.
    double expected;
};

// Closed forms worked out by hand at quarter points.
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.25},
    {Ease::InSine, 0.5f, 1 - std::sqrt(0.5)},
    {Ease::OutSine, 0.5f, std::sqrt(0.5)},
    {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5)) / 2},
    {Ease::InQuad, 0.5f, 0.25},
    {Ease::OutQuad, 0.5f, 0.75},
    {Ease::InOutQuad, 0.25f, 0.125},
    {Ease::InOutQuad, 0.75f, 0.875},
    {Ease::InCubic, 0.5f, 0.125},
    {Ease::OutCubic, 0.5f, 0.875},
    {Ease::InOutCubic, 0.25f, 0.0625},
    {Ease::InQuart, 0.5f, 0.0625},
    {Ease::OutQuart, 0.5f, 0.9375},
    {Ease::InOutQuart, 0.25f, 0.03125},
    {Ease::InQuint, 0.5f, 0.03125},
    {Ease::OutQuint, 0.5f, 0.96875},
    {Ease::InOutQuint, 0.75f, 0.984375},
    {Ease::InExpo, 0.5f, 0.03125},
    {Ease::OutExpo, 0.5f, 0.96875},
    {Ease::InOutExpo, 0.25f, 0.015625},
    {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75)},
    {Ease::OutCirc, 0.5f, std::sqrt(0.75)},
    {Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75)) / 2},
    // back, overshoot s = 1.70158: in (s+1)t^3 - s t^2; out mirrored; in-out with s * 1.525
    {Ease::InBack, 0.5f, 2.70158 * 0.125 - 1.70158 * 0.25},
    {Ease::OutBack, 0.5f, 1 - 2.70158 * 0.125 + 1.70158 * 0.25},
    {Ease::InOutBack, 0.25f, 0.25 * ((1.70158 * 1.525 + 1) * 0.5 - 1.70158 * 1.525) / 2},
    // elastic, amplitude 1, period 0.3: the sine lands on 1/2 at t = 0.5
    {Ease::InElastic, 0.5f, -0.015625},
    {Ease::OutElastic, 0.5f, 1.015625},
    {Ease::OutBounce, 0.5f, 0.765625},
    {Ease::InBounce, 0.5f, 0.234375},
    {Ease::InOutBounce, 0.25f, (1 - 0.765625) / 2},
    {Ease::Unset, 0.5f, 0.75},  // the default is out-quad
};

TEST(Ease, MatchesClosedForms) {
    for (const auto& c : kCases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5) << engine::Eases::Name(c.ease) << " at " << c.t;
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on the enum order: the eases to test must lie from Linear up to, but not including,
    // Custom. One added after Custom would be missed here.
    for (int i = static_cast<int>(Ease::Linear); i < static_cast<int>(Ease::Custom); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(e, 0.f), 0.f, 1e-6) << engine::Eases::Name(e);
        EXPECT_NEAR(Evaluate(e, 1.f), 1.f, 1e-6) << engine::Eases::Name(e);
        EXPECT_EQ(engine::Eases::Parse(engine::Eases::Name(e)), e);
    }
}

TEST(Ease, OvershootParameterShapesTheBackEase) {
    // Without overshoot, in-back is a plain cubic.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0.f), 0.125f, 1e-6);
    // At 0.3 the default overshoot gives 2.70158 * 0.027 - 1.70158 * 0.09 = -0.080, and 3 gives 4
    // * 0.027 - 3 * 0.09 = -0.162: more overshoot dips further below zero.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f, 3.f), Evaluate(Ease::InBack, 0.3f));
}

TEST(Ease, CurveInterpolatesBetweenKeys) {
    auto line = engine::EaseCurve::Linear(0, 0, 1, 2);
    EXPECT_NEAR(line.Evaluate(0.25f), 0.5f, 1e-6);
    auto smooth = engine::EaseCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6);
    // A straight line would give 0.1 here, so a smaller value proves the slow start.
    EXPECT_LT(smooth.Evaluate(0.1f), 0.1f);
    // Times outside the keys hold the nearest key's value instead of extrapolating.
    EXPECT_FLOAT_EQ(smooth.Evaluate(-1.f), 0.f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(2.f), 1.f);
}

}  // namespace
