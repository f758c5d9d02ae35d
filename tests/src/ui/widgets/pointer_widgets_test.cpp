// Press squash, its gating by the target's control, and the arrow buttons of scroll views.
#include <cmath>

#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_fixture.h"
#include "src/ui/widgets/event_trigger_listener.h"
#include "src/ui/widgets/scroll_button_controller.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace {

using engine::Vec3;

// Drives the press squash, the pointer-event relay and the scroll arrows through scripted taps at
// known screen points. The squash fixture puts a button and the scale widget on one object, and
// counts the widget's down, up and click events, so that the button's state can be seen to gate
// them. The arrow fixture links a button to a horizontal scroll view and checks how far one tap
// moves it. Input is queued first and then run until idle, and extra frames let the animations
// finish before results are read.
class TouchScaleTest : public ui_test::UIEventTest {
protected:
    UITouchScale* scale = nullptr;
    engine::Button* button = nullptr;
    int downs = 0, ups = 0, clicks = 0;
    void Make() {
        auto& g = MakeGraphic("Btn", {384, 568}, {100, 100});
        button = &g.gameObject().AddComponent<engine::Button>();
        scale = &g.gameObject().AddComponent<UITouchScale>();
        scale->onTouchDown.AddListener([this] { ++downs; });
        scale->onTouchUp.AddListener([this] { ++ups; });
        scale->onTouchClick.AddListener([this] { ++clicks; });
        Frames(1);
    }
    Vec3 Scale() const { return scale->transform().localScale(); }
};

TEST_F(TouchScaleTest, SquashStepsAndMirroredScales) {
    struct Case {
        Vec3 base;
        bool onlyScale;
        Vec3 firstStep;
    };
    // The first step adds 0.14 to x and takes 0.14 from y: 0.8 gives 0.94 and 0.66, with z
    // unchanged. A mirrored x keeps its sign, so -0.8 goes to -0.94. With onlyScale all three axes
    // grow, from 1 to 1.14.
    const Case cases[] = {
        {{0.8f, 0.8f, 0.8f}, false, {0.94f, 0.66f, 0.8f}},
        {{-0.8f, 0.8f, 0.8f}, false, {-0.94f, 0.66f, 0.8f}},
        {{1, 1, 1}, true, {1.14f, 1.14f, 1.14f}},
    };
    for (const auto& c : cases) {
        // Each row gets a fresh engine and canvas, so no animation or object carries over from the
        // row before.
        UIEventTest::SetUp();
        Make();
        scale->baseScale = c.base;
        scale->onlyScale = c.onlyScale;
        scale->during = 0.4f;
        scale->transform().setLocalScale(c.base);
        scale->PlayScale();
        // The first step's end is where |x| peaks; sampled in fine frames.
        Vec3 peak = c.base;
        // 150 frames of 1/600 s cover 0.25 s of the animation; the coarser frames further down let
        // it finish.
        for (int i = 0; i < 150; ++i) {
            Frames(1, 1.f / 600.f);
            // Compared by magnitude so that the mirrored row works; y and z are those of the same
            // frame.
            if (std::fabs(Scale().x) > std::fabs(peak.x)) peak = Scale();
        }
        EXPECT_NEAR(peak.x, c.firstStep.x, 0.005f) << c.base;
        EXPECT_NEAR(peak.y, c.firstStep.y, 0.005f) << c.base;
        EXPECT_NEAR(peak.z, c.firstStep.z, 0.005f) << c.base;
        Frames(60);
        EXPECT_NEAR(Scale().x, c.base.x, 1e-4f);
        EXPECT_NEAR(Scale().y, c.base.y, 1e-4f);
    }
}

TEST_F(TouchScaleTest, EventsOnlyWhileTheButtonIsLive) {
    Make();
    engine::ScriptedInput::Tap({384, 568});
    engine::ScriptedInput::RunUntilIdle();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
    button->setInteractable(false);
    engine::ScriptedInput::Tap({384, 568});
    engine::ScriptedInput::RunUntilIdle();
    // The total is still the three events of the first tap, so the second added none.
    EXPECT_EQ(downs + ups + clicks, 3);
    // Made interactable again first, so that only the disabled component can explain the widget
    // not being live.
    button->setInteractable(true);
    button->setEnabled(false);
    EXPECT_FALSE(scale->live());
}

TEST_F(TouchScaleTest, ListenerRelaysPointerEventsWithItsObject) {
    auto& g = MakeGraphic("Dot", {200, 200}, {50, 50});
    auto& l = EventTriggerListener::Get(g.gameObject());
    // Asking again returns the listener already on the object, so handlers added through either
    // reference share one component.
    EXPECT_EQ(&EventTriggerListener::Get(g.gameObject()), &l);
    std::vector<std::string> seen;
    auto rec = [&](const char* what) {
        // The label is captured by value because rec's parameter is gone by the time the handler
        // runs.
        return [&seen, what, &g](engine::SceneObject& o, engine::PointerEventData&) {
            EXPECT_EQ(&o, &g.gameObject());
            seen.push_back(what);
        };
    };
    l.OnDown.AddListener(rec("down"));
    l.OnUp.AddListener(rec("up"));
    l.OnClick.AddListener(rec("click"));
    engine::ScriptedInput::Tap({200, 200});
    engine::ScriptedInput::RunUntilIdle();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
}

class ScrollButtonTest : public ui_test::UIEventTest {
protected:
    engine::ScrollRect* scroll = nullptr;
    ScrollButtonController* arrow = nullptr;
    void SetUp() override {
        // The base set-up has to come first, since it makes the canvas the graphics are placed on.
        UIEventTest::SetUp();
        auto& view = MakeGraphic("View", {384, 568}, {300, 200});
        scroll = &view.gameObject().AddComponent<engine::ScrollRect>();
        auto& c = MakeRect("Content", view.transform(), {0, 0}, {1300, 200});
        // With anchors and pivot on the left edge, an anchored x of 0 shows the start of the
        // content and -1000 its end.
        c.setAnchorMin({0, 0.5f});
        c.setAnchorMax({0, 0.5f});
        c.setPivot({0, 0.5f});
        scroll->content = engine::Ref<engine::RectTransform>(&c);
        scroll->vertical = false;
        // A clamped or elastic view would pull a position beyond the ends back, hiding the
        // unclamped step.
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        auto& b = MakeGraphic("Left", {100, 100}, {60, 60});
        b.gameObject().AddComponent<engine::Button>();
        arrow = &b.gameObject().AddComponent<ScrollButtonController>();
        arrow->scrollRect = engine::Ref<engine::ScrollRect>(scroll);
        Frames(1);
    }
};

TEST_F(ScrollButtonTest, MovesATenthOfTheRangeUnclamped) {
    struct Case {
        ScrollButtonController::Direction dir;
        float start, expect;
    };
    using D = ScrollButtonController::Direction;
    // A step is 0.1 with no clamping, so 0.05 goes to -0.05, but a view already at the end it
    // would move toward stays put.
    const Case cases[] = {{D::LeftBtn, 0.05f, -0.05f}, {D::LeftBtn, 0.f, 0.f}, {D::RightBtn, 0.5f, 0.6f},
                          {D::RightBtn, 1.f, 1.f}};
    for (const auto& c : cases) {
        arrow->direction = c.dir;
        // A start of 0.5 puts the content at x = -500, halfway along the range.
        scroll->content->setAnchoredPosition({-1000.f * c.start, 0});  // range: 1300 - 300
        engine::ScriptedInput::Tap({100, 100});
        engine::ScriptedInput::RunUntilIdle();
        Frames(40);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.expect, 1e-3f) << c.start;
    }
}

}  // namespace
