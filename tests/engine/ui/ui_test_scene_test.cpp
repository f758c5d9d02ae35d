// Clicks through the "UITest" scene with scripted touches, as a child would.
#include <gtest/gtest.h>

#include "content/demo/ui_test_scene.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class UITestScene : public ui_test::UITest {
protected:
    // Belongs to the loaded scene and holds the counters that its handlers change; the tests read
    // results from here.
    content::UITestState* state = nullptr;
    void SetUp() override {
        UITest::SetUp();
        SceneManager::LoadSceneNow("UITest");
        // Lets the new scene run before anything is looked up or its laid-out positions are used.
        Frames(2);
        state = SceneObject::Find("Canvas")->GetComponent<content::UITestState>();
        ASSERT_NE(state, nullptr);
    }
    // Turns a scene path into the screen point to touch. localOffset is in the object's own units
    // from its pivot, so it follows the object's scale and rotation. The null camera matches an
    // overlay canvas.
    static Vec2 ScreenOf(const std::string& path, Vec2 localOffset = {}) {
        SceneObject* o = SceneObject::Find(path);
        // A fatal ASSERT cannot be used in a function that returns a value, so a wrong path is
        // recorded here and an empty point returned.
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        return RectTransformUtility::WorldToScreenPoint(nullptr, o->transform().TransformPoint(Vec3(localOffset)));
    }
    static void Tap(Vec2 p) {
        ScriptedInput::Tap(p);
        // Plays the queued touch to its end; the frame after it lets the effects of the tap settle
        // before a check.
        ScriptedInput::RunUntilIdle();
        Frames(1);
    }
};

TEST_F(UITestScene, ButtonsTogglesScrollViewAndMaskedPanelRespondToTouches) {
    Tap(ScreenOf("Canvas/ButtonA"));
    Tap(ScreenOf("Canvas/ButtonB"));
    Tap(ScreenOf("Canvas/ButtonB"));
    EXPECT_EQ(state->clicksA, 1);
    EXPECT_EQ(state->clicksB, 2);
    EXPECT_EQ(SceneObject::Find("Canvas/Label")->GetComponent<Text>()->text(), "A 1  B 2");

    Tap(ScreenOf("Canvas/Toggles/Toggle3"));
    EXPECT_EQ(state->selectedToggle, "Toggle3");
    EXPECT_FALSE(SceneObject::Find("Canvas/Toggles/Toggle1")->GetComponent<Toggle>()->isOn());
    Tap(ScreenOf("Canvas/Toggles/Toggle3"));  // the group keeps one on
    EXPECT_TRUE(SceneObject::Find("Canvas/Toggles/Toggle3")->GetComponent<Toggle>()->isOn());

    auto* scroll = SceneObject::Find("Canvas/ScrollView")->GetComponent<ScrollRect>();
    auto* content = scroll->content.get();
    ASSERT_NE(content, nullptr);
    // Eight items of 160, seven gaps of 20 and 10 of padding at each end: 1440.
    EXPECT_NEAR(content->rect().width, 10 + 8 * 160 + 7 * 20 + 10, 1e-3f);  // laid out by the row and fitter
    Vec2 c = ScreenOf("Canvas/ScrollView");
    ScriptedInput::Drag(c + Vec2(200, 0), c - Vec2(200, 0), 0.3f);
    ScriptedInput::RunUntilIdle();
    // Gives the content time to come to rest. The drag covers 400 px to the left, and the check
    // asks for a little less than that.
    Frames(120);
    EXPECT_LT(content->anchoredPosition().x, -300.f);

    // The panel's button sticks out of its mask: only the inside part takes the tap.
    Tap(ScreenOf("Canvas/MaskedPanel/PanelButton", {-80, 0}));
    EXPECT_EQ(state->panelClicks, 1);
    // This point is on the button but beyond the panel's edge. The unchanged count shows that the
    // mask limits touches as well as drawing.
    Tap(ScreenOf("Canvas/MaskedPanel/PanelButton", {90, 0}));
    EXPECT_EQ(state->panelClicks, 1);
}

}  // namespace
