/*
 * Drives buttons, toggles and a scroll view with scripted touches and checks the state they end
 * in. Input is queued first and takes effect as frames run, so a check comes after the queue has
 * been played out. The button and toggle helpers attach listeners that write into the test's own
 * counter or log, while the scroll tests read the content's position and velocity directly.
 */
#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class ControlsTest : public ui_test::UIEventTest {
protected:
    // The listener keeps a reference to the counter, so the caller's int must live as long as the
    // button can be clicked.
    Button& MakeButton(const std::string& name, Vec2 centre, int& clicks) {
        auto& g = MakeGraphic(name, centre, {100, 60});
        auto& b = g.gameObject().AddComponent<Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    Toggle& MakeToggle(const std::string& name, Vec2 centre, ToggleGroup* group, std::vector<std::string>& log) {
        auto& g = MakeGraphic(name, centre, {60, 60});
        auto& t = g.gameObject().AddComponent<Toggle>();
        // The group is joined before the listener is added, so a change caused by joining would
        // not be logged.
        t.setGroup(group);
        // The name is captured by value because the argument may be a temporary; the log is
        // captured by reference and must outlive the toggle.
        t.onValueChanged.AddListener([&log, name](bool on) { log.push_back(name + (on ? "+" : "-")); });
        return t;
    }
    static void Tap(Vec2 p) {
        ScriptedInput::Tap(p);
        ScriptedInput::RunUntilIdle();
    }
};

TEST_F(ControlsTest, ButtonClicksOnlyWhileInteractableAndTintsWhilePressed) {
    int clicks = 0;
    auto& b = MakeButton("B", {200, 200}, clicks);
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
    // The button spans 150 to 250 by 170 to 230, so this tap misses it.
    Tap({400, 400});
    EXPECT_EQ(clicks, 1);

    ScriptedInput::Press({200, 200});
    ScriptedInput::RunUntilIdle();
    // Gives the tint time to reach the pressed colour while the finger stays down; the click is
    // counted at the release.
    Frames(20);
    EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_NEAR(b.targetGraphic->canvasRendererColor().r, b.colors.pressedColor.r, 1e-3f);
    ScriptedInput::Release();
    ScriptedInput::RunUntilIdle();
    EXPECT_EQ(clicks, 2);

    b.setInteractable(false);
    Tap({200, 200});
    EXPECT_EQ(clicks, 2);
    b.setInteractable(true);
    // The group sits on the canvas above the button, so it disables the button although the
    // button's own flag is true again.
    auto& group = canvas->gameObject().AddComponent<CanvasGroup>();
    group.setInteractable(false);
    Tap({200, 200});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Disabled);
    group.setInteractable(true);
    Tap({200, 200});
    EXPECT_EQ(clicks, 3);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOnUnlessSwitchOffIsAllowed) {
    for (bool allowOff : {false, true}) {
        SCOPED_TRACE(allowOff);
        // The test framework calls SetUp once per test, so the second round has to clear the
        // engine and build the fixture again itself.
        engine::Engine::Reset();
        SetUp();
        std::vector<std::string> log;
        auto& groupObj = MakeGraphic("G", {384, 568}, {700, 300});
        // The group's graphic spans 34 to 734 by 418 to 718, the area of both toggles, so it is
        // kept from taking their taps.
        groupObj.setRaycastTarget(false);
        auto& group = groupObj.gameObject().AddComponent<ToggleGroup>();
        group.setAllowSwitchOff(allowOff);
        auto& a = MakeToggle("a", {200, 568}, &group, log);
        auto& b = MakeToggle("b", {400, 568}, &group, log);
        Frames(1);  // the group's start turns the first toggle on when it must keep one on
        EXPECT_EQ(a.isOn(), !allowOff);
        log.clear();

        Tap({400, 568});
        EXPECT_TRUE(b.isOn());
        EXPECT_FALSE(a.isOn());
        // When one must stay on, a was on and is switched off before b reports on. When none need
        // be on, a was never on and b reports alone.
        EXPECT_EQ(log, (allowOff ? std::vector<std::string>{"b+"} : std::vector<std::string>{"a-", "b+"}));
        log.clear();

        Tap({400, 568});  // the one that is on
        EXPECT_EQ(b.isOn(), !allowOff);
        // If one must stay on, the second tap is refused without an event; otherwise it turns the
        // toggle off.
        EXPECT_EQ(log, (allowOff ? std::vector<std::string>{"b-"} : std::vector<std::string>{}));
        EXPECT_EQ(group.AnyTogglesOn(), !allowOff);
    }
}

class ScrollTest : public ui_test::UIEventTest {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    void SetUp() override {
        UIEventTest::SetUp();
        // A 300 x 200 view at the screen centre with a 900 x 200 content, left-aligned.
        auto& view = MakeGraphic("View", {384, 568}, {300, 200});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        auto& c = MakeRect("Content", view.transform(), {0, 0}, {900, 200});
        // With anchor and pivot both at the left edge, an x of 0 means the left edges meet. The
        // content can move by 300 - 900, so x rests between -600 and 0.
        c.setAnchorMin({0, 0.5f});
        c.setAnchorMax({0, 0.5f});
        c.setPivot({0, 0.5f});
        c.setAnchoredPosition({0, 0});
        content = &c;
        scroll->content = Ref<RectTransform>(&c);
        scroll->vertical = false;
        Frames(1);
    }
    float X() const { return content->anchoredPosition().x; }
};

TEST_F(ScrollTest, AFlickGlidesWithInertiaAndSlowsToRest) {
    // 100 px in 0.1 s is about 1000 px per second to the left; the bounds below are loose so that
    // they don't depend on how the steps fall into frames.
    ScriptedInput::Drag({450, 568}, {350, 568}, 0.1f);
    ScriptedInput::RunUntilIdle();
    float released = X();
    EXPECT_LT(released, -80.f);
    EXPECT_LT(scroll->velocity().x, -100.f);
    Frames(10);
    EXPECT_LT(X(), released - 20.f);  // still gliding
    Frames(600);
    // The speed must reach exactly zero and not just become small, or the content would creep on
    // and the last comparison would fail.
    EXPECT_EQ(scroll->velocity().x, 0.f);
    float rest = X();
    EXPECT_GE(rest, -600.f);  // the content's end is -600
    Frames(10);
    EXPECT_EQ(X(), rest);
}

TEST_F(ScrollTest, PulledPastTheEndItResistsAndSpringsBackElastically) {
    ScriptedInput::Drag({300, 568}, {500, 568}, 0.2f);  // 200 px to the right of the start
    ScriptedInput::WaitFrames(1);
    ScriptedInput::RunUntilIdle();
    // Read straight after the release, before the spring has had time to pull the content back.
    float pulled = X();
    EXPECT_GT(pulled, 0.f);
    EXPECT_LT(pulled, 200.f);  // rubber band
    Frames(120);
    EXPECT_NEAR(X(), 0.f, 0.5f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.f, 1e-3f);

    // Normalized 0 is the left end at x = 0 and 1 is the right end at x = -600.
    scroll->setHorizontalNormalizedPosition(1.f);
    EXPECT_NEAR(X(), -600.f, 0.01f);
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Pulls further left while already at the right end; clamped movement gives no overshoot, so x
    // stays put.
    ScriptedInput::Drag({200, 568}, {100, 568}, 0.1f);
    ScriptedInput::RunUntilIdle();
    EXPECT_NEAR(X(), -600.f, 0.01f);
}

}  // namespace
