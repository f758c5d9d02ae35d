// Index-driven displays, the following eye and the bouncing more-games object.
#include <cmath>

#include <algorithm>

#include "engine/core/core.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/ui/widgets/display_game_objects.h"
#include "src/ui/widgets/display_sprite_frames.h"
#include "src/ui/widgets/eye_follow_mouse.h"
#include "src/ui/widgets/more_game_anim.h"
#include "test_support.h"

namespace {

using engine::SceneObject;

// Covers four small widgets by setting their public fields, running frames and reading the scene
// back. The two index-driven displays take a requested index and apply it on a later frame, so
// each request is followed by at least one frame. The eye moves toward a held pointer inside a box
// around its rest position and drifts back without one. The bouncing object is checked both by
// direct calls and through a press on its collider, which needs a tagged camera and a known screen
// size.
class DisplayTest : public testing_support::EngineTest {};

TEST_F(DisplayTest, GameObjectsShowOneChildOrNone) {
    auto& root = SceneObject::Create("Display");
    SceneObject* kids[3];
    for (int i = 0; i < 3; ++i) kids[i] = &SceneObject::Create("c" + std::to_string(i), &root.transform());
    kids[0]->SetActive(false);  // the first active child is the one shown at start
    auto& d = root.AddComponent<DisplayGameObjects>();
    Frames(1);
    EXPECT_EQ(d.displayIndex, 1);
    // displayIndex is the request and _displayIndex the index last applied; they agree once a
    // frame has run.
    EXPECT_EQ(d._displayIndex, 1);
    EXPECT_TRUE(kids[2]->activeSelf());  // the others are left as they are

    struct Step {
        int index;
        bool shown[3];
    };
    // 3 is one past the last child and -1 lies before the first; both hide all three. The steps
    // share one object, so each starts from the state the previous one left.
    const Step steps[] = {{3, {false, false, false}}, {1, {false, true, false}}, {-1, {false, false, false}},
                          {0, {true, false, false}}};
    for (const auto& s : steps) {
        d.displayIndex = s.index;
        Frames(1);
        EXPECT_EQ(d._displayIndex, s.index);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(kids[i]->activeSelf(), s.shown[i]) << s.index << " child " << i;
    }
    EXPECT_EQ(DisplayGameObjects::GetIndexInParent(*kids[2]), 2);
}

TEST_F(DisplayTest, SpriteFramesOnRendererAndImage) {
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    // The textures are 10, 20 and 30 wide, which lets the image's width tell which frame was
    // applied.
    for (int i = 0; i < 3; ++i)
        frames.push_back(engine::Sprite::Create(engine::Texture2D::Create(10 * (i + 1), 20), "f" + std::to_string(i)));
    auto& go = SceneObject::Create("Frames");
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    auto& img = go.AddComponent<engine::UIImage>();
    auto& d = go.AddComponent<DisplaySpriteFrames>();
    d.displaySpriteList = frames;
    d.displayIndex = 2;
    Frames(1);  // start shows frame 0 ...
    Frames(1);  // ... the next frame the one asked for
    EXPECT_EQ(r.sprite, frames[2]);
    EXPECT_EQ(img.sprite(), frames[2]);
    EXPECT_NEAR(img.rectTransform().sizeDelta().x, 30.f, 1e-3f);  // native size

    // Only 0 to 2 exist. A request outside the list clears both targets and is itself written back
    // as -1.
    d.displayIndex = 5;
    Frames(1);
    EXPECT_EQ(r.sprite, nullptr);
    EXPECT_EQ(img.sprite(), nullptr);
    EXPECT_EQ(d.displayIndex, -1);
    EXPECT_EQ(d.m_currentDisplayIndex, -1);

    // An empty list leaves what is shown.
    d.displayIndex = 1;
    // Frame 1 has to be on show before the list is emptied, or there would be nothing to keep.
    Frames(1);
    d.displaySpriteList.clear();
    d.displayIndex = 0;
    Frames(1);
    EXPECT_EQ(r.sprite, frames[1]);
}

TEST_F(DisplayTest, EyeFollowsWithinItsBoxAndReturns) {
    auto& head = SceneObject::Create("Head");
    auto& eye = SceneObject::Create("Eye", &head.transform());
    eye.transform().setLocalPosition({0, 0, 0});
    auto& f = eye.AddComponent<EyeFollowMouse>();
    f.radiusX = 0.3f;
    f.radiusY = 0.2f;
    Frames(1);
    // No camera and no pointer: it rests.
    EXPECT_EQ(eye.transform().localPosition(), (engine::Vec3{0, 0, 0}));
    eye.transform().setLocalPosition({0.3f, 0.2f, 0});
    // With a damping of 10 and a frame of 1/60 s, a sixth of the way is covered: 0.3 becomes 0.25.
    Frames(1);
    // Returning covers backDamp * dt of the way each frame.
    EXPECT_NEAR(eye.transform().localPosition().x, 0.3f * (1.f - 10.f / 60.f), 1e-4f);
    // The eye is now near x = 0.25, yet the limits come out as plus or minus the radii, so they
    // are centred on the rest position and not on the current one.
    f.UpdateData();
    EXPECT_FLOAT_EQ(f.m_MinX, -0.3f);
    EXPECT_FLOAT_EQ(f.m_MaxY, 0.2f);

    // Held pointer up and to the right: the eye leans there and stops at the box edge.
    auto& cam = SceneObject::Create("Main Camera");
    cam.setTag("MainCamera");
    cam.AddComponent<engine::Camera>();
    cam.transform().setPosition({0, 0, -10});
    engine::Input::SetScreenSize({768, 1136});
    eye.transform().setLocalPosition({0, 0, 0});
    // The screen's centre is (384, 568), so this point is 316 to the right and 432 up.
    engine::ScriptedInput::Press({700, 1000});
    float maxX = 0, maxY = 0;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        // The largest value over all frames is kept, because an overshoot that was later corrected
        // would not show in the final position.
        maxX = std::max(maxX, eye.transform().localPosition().x);
        maxY = std::max(maxY, eye.transform().localPosition().y);
    }
    EXPECT_LE(maxX, 0.3f + 1e-5f);
    EXPECT_LE(maxY, 0.2f + 1e-5f);
    EXPECT_NEAR(eye.transform().localPosition().x, 0.3f, 1e-3f);
    EXPECT_NEAR(eye.transform().localPosition().y, 0.2f, 1e-3f);
    EXPECT_FLOAT_EQ(eye.transform().localPosition().z, 0.f);
    engine::ScriptedInput::Release();
    Frames(120);
    EXPECT_NEAR(eye.transform().localPosition().x, 0.f, 1e-3f);
}

TEST_F(DisplayTest, MoreGameBounceRestartsFromTheFirstRestScale) {
    auto& go = SceneObject::Create("More");
    go.transform().setLocalScale({0.5f, 0.5f, 1});
    auto& a = go.AddComponent<MoreGameAnim>();
    a.Bounce();
    EXPECT_FLOAT_EQ(a._baseScale, 0.5f);
    // Stopping in mid-growth matters: the second bounce then begins from a scale that is not the
    // rest scale.
    Frames(6);  // 0.1 s into the 0.2 s growth
    float mid = go.transform().localScale().x;
    EXPECT_GT(mid, 0.5f);
    a.Bounce();  // again, from the current scale; the rest scale stays
    EXPECT_FLOAT_EQ(a._baseScale, 0.5f);
    float peak = 0;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        peak = std::max(peak, go.transform().localScale().x);
    }
    // The peak is 0.535, measured from the first rest scale; one taken again in mid-growth would
    // have given a higher peak.
    EXPECT_NEAR(peak, 0.5f * 1.07f, 2e-3f);
    EXPECT_NEAR(go.transform().localScale().x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(go.transform().localScale().z, 1.f);
}

TEST_F(DisplayTest, MoreGameBouncesWhenPressedOnItsCollider) {
    auto& cam = SceneObject::Create("Main Camera");
    cam.setTag("MainCamera");
    cam.AddComponent<engine::Camera>();
    cam.transform().setPosition({0, 0, -10});
    engine::Input::SetScreenSize({768, 1136});
    auto& go = SceneObject::Create("More");
    // The box reaches half a unit to each side, so a tap 3 units away misses it.
    go.AddComponent<engine::BoxCollider2D>().setSize({1, 1});
    auto& a = go.AddComponent<MoreGameAnim>();
    Frames(1);
    engine::ScriptedInput::SetUseMouse(true);
    engine::ScriptedInput::Tap({384 + 300, 568});  // 3 units to the right: a miss
    engine::ScriptedInput::RunUntilIdle();
    // Still 0 because no bounce has started; the first one stores the object's scale, here 1.
    EXPECT_EQ(a._baseScale, 0.f);
    engine::ScriptedInput::Tap({384, 568});
    engine::ScriptedInput::RunUntilIdle();
    EXPECT_FLOAT_EQ(a._baseScale, 1.f);
    Frames(10);
    EXPECT_GT(go.transform().localScale().x, 1.f);
    // Switched back so that the mouse setting is not left on after this test.
    engine::ScriptedInput::SetUseMouse(false);
}

}  // namespace
