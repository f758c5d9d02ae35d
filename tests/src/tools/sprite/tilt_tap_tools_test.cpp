/*
 * Tests GravityLeanTool with a faked accelerometer and scripted taps, and ControlPad and ZoomTool
 * mostly through direct calls. The fixture listens to the lean hint events itself, so a test reads
 * the hint from shown and the number of completed turns from finished. A turn is armed by begin()
 * and then advances frame by frame, either while the device tilts the right way or by itself after
 * a tap.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "src/core/messenger.h"
#include "src/tools/sprite/control_pad.h"
#include "src/tools/sprite/game_indicatior.h"
#include "src/tools/sprite/gravity_lean_tool.h"
#include "src/tools/sprite/sprite_touch.h"
#include "src/tools/sprite/zoom_tool.h"
#include "src/ui/widgets/ui_touch_scale.h"
#include "test_support.h"

namespace {

class TiltToolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::SetScreenSize({768, 1136});
        auto& cam = engine::SceneObject::Create("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();
        Messenger::AddListener<engine::Vec3, bool>(GameIndicatior::EVENT_SHOW_LEAN,
                                                   [this](const engine::Vec3&, const bool& right) { shown = right ? 2 : 1; });
        Messenger::AddListener(GameIndicatior::EVENT_HIDE_LEAN, [this] { shown = 0; });
    }
    void TearDown() override {
        // The override is static and would otherwise tilt the tools of the next test.
        engine::Input::clearAccelerationOverride();
        EngineTest::TearDown();
    }
    GravityLeanTool& Tool(float end, float startZ = 0) {
        auto& o = engine::SceneObject::Create("cup");
        o.transform().setLocalEulerAngles({0, 0, startZ});
        auto& t = o.AddComponent<GravityLeanTool>();
        t.endEulerAngles = end;
        t.onFinished.AddListener([this] { ++finished; });
        return t;
    }
    static float Z(const GravityLeanTool& t) { return GravityLeanTool::Angle360(t.transform().localEulerAngles().z); }
    // Stays -1 until a hint event arrives, then is 2 for a hint to the right, 1 for one to the
    // left and 0 once it is hidden.
    int shown = -1;
    int finished = 0;
};

TEST_F(TiltToolTest, TiltTurnsOnlyTheWayOfTheEndAngle) {
    auto& t = Tool(-30);
    Frames(1);
    t.begin();
    EXPECT_EQ(shown, 2);  // the hint points right
    engine::Input::setAcceleration({-0.5f, 0, 0});  // tilting left: nothing
    Frames(30);
    EXPECT_FLOAT_EQ(Z(t), 0.f);
    engine::Input::setAcceleration({0.05f, 0, 0});  // not past the threshold
    Frames(10);
    EXPECT_FLOAT_EQ(Z(t), 0.f);
    engine::Input::setAcceleration({0.5f, 0, 0});
    Frames(15);  // 80 degrees a second, clockwise
    EXPECT_NEAR(Z(t), 360.f - 80.f * 15 / 60.f, 0.1f);
    EXPECT_EQ(finished, 0);
    // At 80 / 60 = 1.33 degrees a frame, 30 degrees are passed on the 23rd of these 35 frames; the
    // slight overshoot is why the check below allows 1 degree.
    Frames(20);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(Z(t), 330.f, 1.f);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(t._enableRotate);
    Frames(30);  // tilting on changes nothing any more
    EXPECT_NEAR(Z(t), 330.f, 1.f);
    EXPECT_EQ(finished, 1);
}

TEST_F(TiltToolTest, TapMakesItTurnByItselfAndFinishes) {
    auto& t = Tool(33);  // 300 degrees a second is 5 a frame: 33 is not on the grid
    t.gameObject().AddComponent<engine::BoxCollider2D>();
    auto& touch = t.gameObject().AddComponent<SpriteTouch>();
    touch.layerMask = engine::LayerMask::Everything();
    touch.setEnabled(false);
    Frames(1);
    t.begin();
    EXPECT_TRUE(touch.enabled());
    engine::ScriptedInput::Tap({384, 568});
    engine::ScriptedInput::RunUntilIdle();
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(t._enableRotate);
    // At 5 degrees a frame the seventh step, 35, passes 33, so 12 frames are ample and the angle
    // is checked to within 2 degrees.
    Frames(12);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(Z(t), 33.f, 2.f);
    // The tool has to take its listener off when it is done, or a later tap would still reach it.
    EXPECT_EQ(touch.onDown().listenerCount(), 0);
}

TEST_F(TiltToolTest, EndAngleZero) {
    struct Case {
        float startZ;
        bool finishesAtOnce;
    };
    // Both starts lie half a degree from 0, but 359.5 is on the other side of the wrap and does
    // not count as having arrived. Neither cup turns.
    for (Case c : {Case{0.5f, true}, Case{359.5f, false}}) {
        finished = 0;
        auto& t = Tool(0, c.startZ);
        Frames(1);
        t.begin();
        engine::Input::setAcceleration({0.5f, 0, 0});
        Frames(2);
        EXPECT_EQ(finished, c.finishesAtOnce ? 1 : 0) << c.startZ;
        EXPECT_FLOAT_EQ(Z(t), c.startZ);
        // Stops this cup before the next case adds another, since both count into the same
        // finished.
        t.end();
    }
}

TEST_F(TiltToolTest, PadHoldsTheFirstWidgetAndZoomFollows) {
    auto& pad = engine::SceneObject::Create("pad").AddComponent<ControlPad>();
    auto& a = engine::SceneObject::Create("a").AddComponent<UITouchScale>();
    auto& b = engine::SceneObject::Create("b").AddComponent<UITouchScale>();
    std::vector<std::string> held;
    pad.OnTouchDownHold = [&](UITouchScale& w) { held.push_back(w.gameObject().name()); };
    pad.TouchDown(a);
    // b goes down while a is held and has to wait until a is let go. One frame reports one held
    // widget, so the last frame, with both up, adds nothing.
    pad.TouchDown(b);
    Frames(1);
    pad.TouchUp(a);
    Frames(1);
    pad.TouchUp(b);
    Frames(1);
    EXPECT_EQ(held, (std::vector<std::string>{"a", "b"}));

    auto& root = engine::SceneObject::Create("root");
    auto& z = engine::SceneObject::Create("zoom", &root.transform());
    z.transform().setPosition({2, 3, 1});
    z.AddComponent<engine::BoxCollider2D>();
    auto& follower = engine::SceneObject::Create("text");
    auto& zt = z.AddComponent<ZoomTool>();
    zt.textmanager = &follower.transform();
    Frames(1);
    ASSERT_TRUE(zt.parentObject);
    EXPECT_EQ(zt.parentObject->transform().parent(), &root.transform());
    // ZoomTool has put a new parent between root and zoom, at zoom's x and y negated and with its
    // z kept; textmanager is moved to zoom's own position.
    EXPECT_EQ(zt.parentObject->transform().position(), (engine::Vec3{-2, -3, 1}));
    EXPECT_EQ(z.transform().parent(), &zt.parentObject->transform());
    EXPECT_EQ(follower.transform().position(), (engine::Vec3{2, 3, 1}));
}

}  // namespace
