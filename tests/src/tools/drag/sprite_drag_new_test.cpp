/*
 * Checks where SpriteDragNew differs from SpriteDrag in its hover and drop messages, and that a
 * press is ignored while the UI flag is set. One piece goes through three presses in turn, and
 * later steps rely on the state left by earlier ones, such as the counter of returns and the
 * message log.
 */
#include "src/tools/drag/sprite_drag.h"

#include <gtest/gtest.h>

#include "drag_fixture.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "src/core/input_util.h"

using namespace drag_test;
using engine::ScriptedInput;
using engine::SceneObject;

namespace {

class SpriteDragNewTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::SetScreenSize({768, 1136});
        auto& cam = SceneObject::Create("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();
    }
    void TearDown() override {
        // The flag is static and so outlives the objects of a test; left set, it would block
        // presses in the next one.
        InputUtil::isOnUI = false;
        EngineTest::TearDown();
    }
    static void Run(int frames) {
        ScriptedInput::RunUntilIdle();
        Frames(frames);
    }
};

// The plain sibling: its own collider alone is an ordinary hover, a drop over nothing
// sends nothing, and presses wait while the loading overlay is up.
TEST_F(SpriteDragNewTest, DiffersFromTheFullDragWhereItShould) {
    auto& o = SceneObject::Create("Piece");
    o.AddComponent<engine::SpriteRenderer>();
    o.AddComponent<engine::BoxCollider2D>();
    auto& drag = o.AddComponent<SpriteDragNew>();
    drag.sendHoverEvent = true;
    auto& log = o.AddComponent<MessageLog>();
    int backs = 0;
    drag.OnTweenBackAction.AddListener([&](SpriteDragNew&) { ++backs; });
    Frames(1);

    InputUtil::isOnUI = true;
    ScriptedInput::Press({384, 568});
    Run(3);
    EXPECT_FALSE(drag.isDragging()) << "overlay up";
    // The refused finger lifts while the flag is still set, so the next press is a new touch and
    // not this one continued.
    ScriptedInput::Release();
    Run(1);
    InputUtil::isOnUI = false;

    ScriptedInput::Press({384, 568});
    Run(3);
    ASSERT_TRUE(drag.isDragging());
    ASSERT_FALSE(log.log.empty());
    EXPECT_EQ(log.log.front(), "OnHover:1") << "no hover-out for its own collider";
    ScriptedInput::Release();
    Run(1);
    EXPECT_EQ(log.log.back(), "OnDrop:1");

    // A trigger away from everything: hover-out while dragging, no drop message at all.
    auto& away = SceneObject::Create("Trigger", &o.transform());
    // A child of the piece, so it stays 3 units to the right wherever the piece is dragged and
    // never finds the piece's own collider.
    away.transform().setLocalPosition({3, 0, 0});
    drag.triggerPos = &away.transform();
    drag.releaseAutoBack = true;
    drag.backEffect = SpriteDragNew::DragBackEffect::TweenScale;
    log.log.clear();
    ScriptedInput::Press({384, 568});
    Run(3);
    ScriptedInput::Release();
    Run(40);
    ASSERT_FALSE(log.log.empty());
    // Were a drop sent with an empty list, as SpriteDrag does, "OnDrop:0" would stand last here.
    EXPECT_EQ(log.log.back(), "OnHoverOut");
    // Counted since the start of the test, so 1 also shows that the first release, made before
    // releaseAutoBack was set, raised no return.
    EXPECT_EQ(backs, 1);
}

}  // namespace
