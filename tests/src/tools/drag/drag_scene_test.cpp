// The "dragTest" scene played with scripted touches: its canvas is drawn by the main
// camera, so these drags go through the camera projection.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"
#include "src/tools/drag/ui_tool_complete_check.h"
#include "test_support.h"

namespace {

using engine::ScriptedInput;
using engine::SceneObject;
using engine::Vec2;

// Each test loads the scene afresh, finds its objects by name and takes the finger's path from
// their projected positions, so the path follows an object that is moved in the scene but breaks
// if one is renamed.
class DragSceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::SetScreenSize({768, 1136});
        engine::SceneManager::LoadSceneNow("dragTest");
        Frames(2);
    }
    // Returns a value, so it can't use ASSERT, which gtest allows only in void functions: a
    // missing object is recorded as a failure and gives (0, 0), and the test runs on.
    static Vec2 ScreenOf(const std::string& name) {
        SceneObject* o = SceneObject::Find(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) return {};
        engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(o->transform().position());
        return {s.x, s.y};
    }
    static void Glide(Vec2 from, Vec2 to) {
        ScriptedInput::Press(from);
        ScriptedInput::WaitFrames(2);
        ScriptedInput::Drag(from, to, 0.5f);
        ScriptedInput::WaitFrames(60);
        // Four more moves, a frame apart, give fresh drag events after the 60-frame wait; the
        // finger lifts 4 px right of `to`.
        for (int i = 1; i <= 4; ++i) {
            ScriptedInput::Move(to + Vec2{static_cast<float>(i), 0});
            ScriptedInput::WaitFrames(1);
        }
        ScriptedInput::Release();
        ScriptedInput::RunUntilIdle();
    }
};

TEST_F(DragSceneTest, SpoonToolStirsTheBowlReturnsHomeAndCompletes) {
    SceneObject* spoon = SceneObject::Find("SpoonTool");
    ASSERT_NE(spoon, nullptr);
    // A local position, so comparing it later means something only if the spoon is back under the
    // same parent, which the ToolBar check covers.
    engine::Vec3 home = spoon->transform().localPosition();
    Vec2 from = ScreenOf("SpoonTool"), to = ScreenOf("UIBowl");
    Glide(from, to);
    Frames(60);
    EXPECT_TRUE(spoon->GetComponent<UIToolCompleteCheck>()->Complete());
    EXPECT_NEAR(spoon->transform().localPosition().x, home.x, 0.01f);
    EXPECT_NEAR(spoon->transform().localPosition().y, home.y, 0.01f);
    EXPECT_EQ(spoon->transform().parent()->gameObject().name(), "ToolBar");

    // Completed: the next press shakes it and does not drag.
    ScriptedInput::Press(from);
    ScriptedInput::WaitFrames(3);
    ScriptedInput::RunUntilIdle();
    EXPECT_FALSE(spoon->GetComponent<PGUIDrag>()->isDragging());
    ScriptedInput::Release();
    ScriptedInput::RunUntilIdle();
}

TEST_F(DragSceneTest, WorldSpoonEntersTheWorldBowl) {
    SceneObject* spoon = SceneObject::Find("WorldSpoon");
    ASSERT_NE(spoon, nullptr);
    std::vector<std::string> entered;
    // The listener holds `entered` by reference, so it must not fire after this test body ends.
    // Only the first name is checked; later entries would not fail the test.
    spoon->GetComponent<SpriteDragHoverListener>()->callBack.OnHoverEnterEvent.AddListener(
        [&](SceneObject&, SceneObject& t) { entered.push_back(t.name()); });
    Glide(ScreenOf("WorldSpoon"), ScreenOf("WorldBowl"));
    ASSERT_FALSE(entered.empty());
    EXPECT_EQ(entered.front(), "WorldBowl");
}

}  // namespace
