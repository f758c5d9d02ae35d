/*
 * Checks InputUtil::CheckMouseOnUI, which tells whether the mouse or a touch is over the UI. A
 * raised isOnUI flag gives a yes even without an event system; otherwise the answer depends on
 * what lies under the pointer. The UI tests build one button, script the input, and run the script
 * until idle before asking.
 */
#include "src/core/input_util.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "test_support.h"

namespace {

using engine::ScriptedInput;

class InputUtilTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The canvas is built to match this size, so button and pointer positions can use the same
        // numbers.
        engine::Input::SetScreenSize({768, 1136});
    }
    // An overlay canvas 1:1 with the screen, an event system and a 100 x 100 button at (300, 300).
    void MakeUI() {
        auto& go = engine::SceneObject::Create("Canvas");
        go.AddComponent<engine::Canvas>();
        auto& s = go.AddComponent<engine::CanvasScaler>();
        s.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        s.Handle();
        go.AddComponent<engine::GraphicRaycaster>();
        engine::SceneObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        auto& b = engine::SceneObject::Create("button", &go.transform());
        auto& rt = b.AddComponent<engine::RectTransform>();
        rt.setSizeDelta({100, 100});
        rt.setPosition({300, 300, 0});
        b.AddComponent<engine::Graphic>();
    }
};

TEST_F(InputUtilTest, OverlayFlagAndNoEventSystem) {
    EXPECT_FALSE(InputUtil::CheckMouseOnUI());  // no event system
    InputUtil::isOnUI = true;                   // the transition overlay is up
    EXPECT_TRUE(InputUtil::CheckMouseOnUI());
    // The flag is static, so it is lowered again to keep it from forcing a yes in later tests.
    InputUtil::isOnUI = false;
}

TEST_F(InputUtilTest, AnyTouchOverTheUICounts) {
    MakeUI();
    // The button is 100 wide and placed at (300, 300), so (10, 10) is far outside it.
    ScriptedInput::Press({10, 10}, 0);
    ScriptedInput::WaitFrames(1);
    ScriptedInput::RunUntilIdle();
    EXPECT_FALSE(InputUtil::CheckMouseOnUI());
    // Finger 0 is still down at (10, 10), so a check of the first touch alone would miss this.
    ScriptedInput::Press({300, 300}, 1);  // the second finger lands on the button
    ScriptedInput::WaitFrames(1);
    ScriptedInput::RunUntilIdle();
    EXPECT_TRUE(InputUtil::CheckMouseOnUI());
}

TEST_F(InputUtilTest, MousePointer) {
    MakeUI();
    ScriptedInput::SetUseMouse(true);
    ScriptedInput::Move({300, 300});
    ScriptedInput::WaitFrames(1);
    ScriptedInput::RunUntilIdle();
    EXPECT_TRUE(InputUtil::CheckMouseOnUI());
    // Leaving the button must turn the answer back to no, so an earlier hit can't stick.
    ScriptedInput::Move({600, 900});
    ScriptedInput::WaitFrames(1);
    ScriptedInput::RunUntilIdle();
    EXPECT_FALSE(InputUtil::CheckMouseOnUI());
}

}  // namespace
