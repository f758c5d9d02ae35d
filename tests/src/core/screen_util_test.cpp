/*
 * Checks the code that ties object positions and camera sizes to the visible area, measured in
 * world units. The first tests set up an orthographic camera or a scaled canvas rectangle and
 * compare corner points and anchored objects with values worked out by hand. The others cover the
 * orthographic size, how it follows from a design resolution and how wheel notches step it.
 * Components act during frames, so a test sets their fields first, steps the engine and then reads
 * the result.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "src/core/native2d_anchor.h"
#include "src/core/native2d_camera2d_setting.h"
#include "src/core/native2d_screen_util.h"
#include "src/core/scene_scale_controller.h"
#include "test_support.h"

namespace {

using engine::Vec2;

class ScreenUtilTest : public testing_support::EngineTest {
protected:
    // The tests never hand this camera to the code they check, so the tag is there for it to be
    // found by. orthographicSize is half the visible height and the half width is that times the
    // aspect: 5 and 16/9 give about 8.89.
    engine::Camera& MainCamera(float halfHeight, float aspect, engine::Vec3 at = {0, 0, -10}) {
        auto& obj = engine::SceneObject::Create("Main Camera");
        obj.setTag("MainCamera");
        obj.transform().setPosition(at);
        auto& cam = obj.AddComponent<engine::Camera>();
        cam.orthographicSize = halfHeight;
        cam.setAspect(aspect);
        return cam;
    }
    // The corners come out of float arithmetic, so each component gets 1e-3 of slack instead of an
    // exact compare.
    static void ExpectNear(Vec2 got, Vec2 want) {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
    }
};

TEST_F(ScreenUtilTest, AnchorPointsFollowTheCamera) {
    engine::Camera& cam = MainCamera(5, 16.f / 9.f);
    const float hw = 5 * 16.f / 9.f;
    EXPECT_NEAR(Native2dScreenUtil::GetScreenWidth(), 2 * hw, 1e-3f);
    EXPECT_NEAR(Native2dScreenUtil::GetScreenHeight(), 10, 1e-3f);
    ExpectNear(Native2dScreenUtil::GetScreenTopRight(), {hw, 5});
    ExpectNear(Native2dScreenUtil::GetScreenBottomLeft(), {-hw, -5});

    cam.transform().setPosition({2, 1, -10});
    ExpectNear(Native2dScreenUtil::GetScreenTopRight(), {hw + 2, 6});
    ExpectNear(Native2dScreenUtil::GetScreenBottomLeft(), {2 - hw, -4});
    ExpectNear(Native2dScreenUtil::GetScreenTopCenter(), {2, 6});
    ExpectNear(Native2dScreenUtil::GetScreenMiddleLeft(), {2 - hw, 1});
    ExpectNear(Native2dScreenUtil::GetScreenCenter(), {2, 1});
}

TEST_F(ScreenUtilTest, AnchorPinsItsObjectAndKeepsLocalZ) {
    MainCamera(5, 1.f);
    auto& obj = engine::SceneObject::Create("pinned");
    obj.transform().setLocalPosition({0, 0, 3});
    auto& a = obj.AddComponent<Native2dAnchor>();
    a.position = Native2dAnchor::Position::TOP_LEFT;
    Frames(1);
    engine::Vec3 p = obj.transform().localPosition();
    EXPECT_NEAR(p.x, -5, 1e-3f);
    EXPECT_NEAR(p.y, 5, 1e-3f);
    EXPECT_FLOAT_EQ(p.z, 3);
}

TEST_F(ScreenUtilTest, AnchorByCanvasFollowsEveryFrameWhenAsked) {
    auto& canvasObj = engine::SceneObject::Create("Canvas");
    auto& canvas = canvasObj.AddComponent<engine::RectTransform>();
    // The corner lies at half the size times the scale: 768 * 0.01 / 2 = 3.84 and 1136 * 0.01 / 2
    // = 5.68. A width of 1000 later gives 5.
    canvas.setSizeDelta({768, 1136});
    canvas.setLocalScale({0.01f, 0.01f, 1});
    auto& obj = engine::SceneObject::Create("corner");
    auto& a = obj.AddComponent<Native2dAnchor>();
    a.position = Native2dAnchor::Position::TOP_RIGHT;
    a.canvas = &canvas;
    a.updateAlways = true;
    Frames(1);
    engine::Vec3 p = obj.transform().position();
    EXPECT_NEAR(p.x, 3.84f, 1e-4f);
    EXPECT_NEAR(p.y, 5.68f, 1e-4f);
    canvas.setSizeDelta({1000, 1136});  // the canvas grows: the anchor follows
    Frames(1);
    EXPECT_NEAR(obj.transform().position().x, 5.f, 1e-4f);
}

TEST_F(ScreenUtilTest, CameraSettingKeepsTheDesignWidthOnNarrowScreens) {
    auto& obj = engine::SceneObject::Create("cam");
    auto& setting = obj.AddComponent<Native2dCamera2DSetting>();
    // The half width to keep is 768 / 100 / 2 = 3.84 units. Divided by the screen's aspect it
    // gives the size, so 384 x 1136 needs 3.84 * 1136 / 384 = 11.36.
    setting.designWidth = 768;
    setting.designHeight = 1136;
    // Same aspect as the design: half the design height at 100 pixels per unit.
    EXPECT_NEAR(setting.SizeFor(768, 1136), 5.68f, 1e-4f);
    // A screen twice as narrow doubles it.
    EXPECT_NEAR(setting.SizeFor(384, 1136), 11.36f, 1e-4f);
    // With FixHeight the component leaves the camera alone, so the size set by hand below must
    // survive a frame.
    setting.fixType = Native2dCamera2DSetting::FixType::FixHeight;
    auto& cam = obj.AddComponent<engine::Camera>();
    cam.orthographicSize = 3;
    Frames(1);
    EXPECT_FLOAT_EQ(cam.orthographicSize, 3);
}

TEST_F(ScreenUtilTest, WheelZoomMovesOneStepPerNotch) {
    engine::Camera& cam = MainCamera(5, 1.f);
    auto& z = engine::SceneObject::Create("zoom").AddComponent<SceneScaleController>();
    // Sends one wheel event, then lets 40 frames pass so that the size has settled before it is
    // read.
    auto notch = [&](float dy) {
        engine::ScriptedInput::Scroll({0, dy});
        Frames(40);
    };
    Frames(1);
    // A notch is worth 0.8: up from 5 gives 4.2, and two down from there give 5 and then 5.8.
    // Scrolling up lowers the size, which magnifies the picture.
    notch(1);  // zoom in to min
    EXPECT_NEAR(cam.orthographicSize, 4.2f, 1e-4f);
    EXPECT_EQ(z.scaleState, SceneScaleController::SceneScaleState::sssShrinked);
    notch(1);  // already there
    EXPECT_NEAR(cam.orthographicSize, 4.2f, 1e-4f);
    notch(-1);  // back to normal
    EXPECT_NEAR(cam.orthographicSize, 5.f, 1e-4f);
    notch(-1);
    EXPECT_NEAR(cam.orthographicSize, 5.8f, 1e-4f);
    EXPECT_EQ(z.scaleState, SceneScaleController::SceneScaleState::sstEnlarged);
}

}  // namespace
