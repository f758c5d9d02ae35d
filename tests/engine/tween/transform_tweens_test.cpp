/*
 * Runs the transform shortcuts on scene objects and checks position, rotation and scale at chosen
 * moments and after the end. Moves, rotations and jumps are compared with hand-computed midpoints,
 * while shakes and punches are held to bounds during the run and to the exact start value
 * afterwards. The last tests let several tweens work on one transform, adding up or being killed
 * together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/tween/transform_tweens.h"
#include "test_support.h"

using engine::Ease;
using engine::RotateMode;
using engine::Vec3;
namespace Tweens = engine::Tweens;

namespace {

class TransformTweensTest : public testing_support::EngineTest {
protected:
    engine::Transform& NewObject(const char* name = "obj", engine::Transform* parent = nullptr) {
        return engine::SceneObject::Create(name, parent).transform();
    }
};

TEST_F(TransformTweensTest, WorldMovesUnderAParentAndAxesSideBySide) {
    auto& parent = NewObject("parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalScale({2, 2, 1});
    auto& child = NewObject("child", &parent);
    // The parent sits at x 10 with scale 2, so world (12, 4) is local ((12 - 10) / 2, 4 / 2) = (1,
    // 2).
    Tweens::Move(child, {12, 4, 0}, 1.f);
    Frames(5, 0.25f);
    EXPECT_NEAR(child.position().x, 12.f, 1e-4);
    EXPECT_NEAR(child.localPosition().x, 1.f, 1e-4);
    EXPECT_NEAR(child.localPosition().y, 2.f, 1e-4);

    auto& t = NewObject();
    Tweens::LocalMoveX(t, 3.f, 1.f);
    Tweens::LocalMoveY(t, -2.f, 0.5f);
    Tweens::ScaleY(t, 0.5f, 1.f);
    Frames(5, 0.25f);
    // Three tweens ran side by side on separate axes; an axis overwritten with a stale value by a
    // neighbour would show up here.
    EXPECT_EQ(t.localPosition(), Vec3(3, -2, 0));
    EXPECT_EQ(t.localScale(), Vec3(1, 0.5f, 1));
}

TEST_F(TransformTweensTest, RotationModes) {
    struct Case {
        RotateMode mode;
        float from, to;
        // Read without wrapping into 0 to 360: going from 350 to 10 passes through 360, and from 0
        // to 270 the short way passes through -45.
        float mid;     // local z half-way (linear)
        // The end is the angle as requested, not the one the path arrives at: 350 plus 20 would
        // read 370, but 10 is expected.
        float end;
    };
    const Case cases[] = {
        {RotateMode::Fast, 350.f, 10.f, 360.f, 10.f},           // the short way over 360
        {RotateMode::Fast, 0.f, 270.f, -45.f, 270.f},           // -90 is shorter than +270
        {RotateMode::FastBeyond360, 0.f, -360.f, -180.f, -360.f},  // a full turn
        {RotateMode::FastBeyond360, 370.f, 30.f, 20.f, 30.f},   // from the angle as it reads (10)
        {RotateMode::LocalAxisAdd, 30.f, 90.f, 75.f, 120.f},
    };
    for (const auto& c : cases) {
        engine::Engine::Reset();
        auto& t = NewObject();
        t.setLocalEulerAngles({0, 0, c.from});
        Tweens::LocalRotate(t, {0, 0, c.to}, 1.f, c.mode).SetEase(Ease::Linear);
        Frames(1, 0.5f);
        EXPECT_NEAR(t.localEulerAngles().z, c.mid, 1e-3) << static_cast<int>(c.mode) << " " << c.from;
        Frames(1, 0.5f);
        EXPECT_NEAR(t.localEulerAngles().z, c.end, 1e-3) << static_cast<int>(c.mode) << " " << c.from;
    }
}

TEST_F(TransformTweensTest, JumpArcsAndEndsExactlyOnItsEnd) {
    auto& t = NewObject();
    t.setPosition({0.1f, 0.3f, 0});
    // These decimals have no exact float form, so start plus difference may miss the end by a
    // rounding error. The final exact comparison needs the end value itself to be written.
    const Vec3 end{0.7f, 0.82f, 0};
    Tweens::Jump(t, end, 1.f, 2, 1.f).SetEase(Ease::Linear);
    Frames(1, 0.25f);  // top of the first arc
    // Two jumps in 1 s give arcs of 0.5 s, each peaking at its middle. The height of 1 is added to
    // the straight line, which is at 0.43 after 0.25 s, giving 1.43.
    EXPECT_NEAR(t.position().y, 0.3f + 0.52f * 0.25f + 1.f, 1e-4);
    Frames(1, 0.25f);  // between the arcs: back on the straight line
    EXPECT_NEAR(t.position().y, 0.3f + 0.52f * 0.5f, 1e-4);
    EXPECT_NEAR(t.position().x, 0.1f + 0.6f * 0.5f, 1e-4);
    Frames(2, 0.25f);
    EXPECT_EQ(t.position(), end);
}

TEST_F(TransformTweensTest, ShakeStaysWithinItsStrengthAndEndsOnTheStart) {
    // A fixed seed makes the shake repeat from run to run.
    engine::Random::InitState(7);
    auto& t = NewObject();
    const Vec3 start{1.5f, -2.25f, 0.1f};
    t.setLocalPosition(start);
    Tweens::ShakePosition(t, 0.5f, Vec3{0.2f, 0.1f, 0}, 20, 40, false, true);
    bool moved = false;
    // The shake lasts 30 frames, so 29 stay inside it. The bounds apply per axis, and z, with
    // strength 0, must not move at all.
    for (int i = 0; i < 29; ++i) {
        Frames(1);
        Vec3 off = t.localPosition() - start;
        EXPECT_LE(std::fabs(off.x), 0.2f + 1e-5f);
        EXPECT_LE(std::fabs(off.y), 0.1f + 1e-5f);
        EXPECT_EQ(off.z, 0.f);
        // Without this a shake that never moved would pass the bounds above.
        moved = moved || off.magnitude() > 0.02f;
    }
    EXPECT_TRUE(moved);
    Frames(2);
    EXPECT_EQ(t.localPosition(), start);

    t.setLocalScale({1, 1, 1});
    Tweens::ShakeScale(t, 8.f, 0.1f, 5, 50, false);
    Tweens::ShakeRotation(t, 0.6f, Vec3{0, 0, -90}, 5, 90);
    // The rotation takes 36 frames and the scale 480. The waits of 37 and then 460 frames step
    // just past each end.
    Frames(37);
    EXPECT_EQ(t.localEulerAngles(), Vec3());
    Frames(460);
    EXPECT_EQ(t.localScale(), Vec3(1, 1, 1));
}

TEST_F(TransformTweensTest, PunchReachesItsVectorSwingsBackAndEndsOnTheStart) {
    auto& t = NewObject();
    t.setLocalScale({1, 1, 1});
    // 0.4 s at 10 swings per second: 0 -> punch -> -2/3 punch -> 1/3 punch -> 0.
    Tweens::PunchScale(t, {-0.1f, -0.1f, -0.1f}, 0.4f, 10, 1.f).SetEase(Ease::Linear);
    Frames(1, 0.1f);
    EXPECT_NEAR(t.localScale().x, 0.9f, 1e-5);
    Frames(1, 0.1f);
    EXPECT_NEAR(t.localScale().x, 1.f + 0.1f * 2.f / 3.f, 1e-5);
    Frames(2, 0.1f);
    EXPECT_EQ(t.localScale(), Vec3(1, 1, 1));

    // Elasticity 0: never past the start.
    Tweens::PunchPosition(t, {0, 1, 0}, 1.f, 6, 0.f);
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        // The margin only absorbs rounding; a real swing past the start would go clearly negative.
        EXPECT_GE(t.localPosition().y, -1e-6f);
    }
    EXPECT_EQ(t.localPosition(), Vec3());
}

TEST_F(TransformTweensTest, BlendableMovesAddUp) {
    auto& t = NewObject();
    t.setPosition({1, 1, 0});
    Tweens::BlendableMoveBy(t, {0, 1, 0}, 0.5f);
    Tweens::BlendableMoveBy(t, {2, 1, 0}, 1.f).SetEase(Ease::InOutSine);
    Frames(20, 0.05f);
    // Both offsets add to the start: x is 1 + 0 + 2 and y is 1 + 1 + 1. Had each tween written an
    // absolute position, one would have erased the other's share.
    EXPECT_NEAR(t.position().x, 3.f, 1e-4);
    EXPECT_NEAR(t.position().y, 3.f, 1e-4);
}

TEST_F(TransformTweensTest, KillAllOfATargetLeavesOthers) {
    auto& a = NewObject("a");
    auto& b = NewObject("b");
    Tweens::LocalMoveX(a, 1.f, 1.f);
    Tweens::Scale(a, 2.f, 1.f);
    Tweens::LocalMoveX(b, 1.f, 1.f);
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));
    Frames(70);
    // Killed before its first step, so a never left 0.
    EXPECT_EQ(a.localPosition().x, 0.f);
    EXPECT_EQ(b.localPosition().x, 1.f);
}

}  // namespace
