/*
 * Presses, drags and taps a tool icon through scripted input and compares the order of the events
 * it raises with exact lists. Build makes the icon, optionally with a drag component and inside a
 * fake bar, and its listeners append to one shared list that grows until a test clears it. The bar
 * keeps a list of its own, so a test can tell whether a gesture went to the tool or to the paging.
 * The last test covers the plain icon button, with and without a toggle.
 */
#include "src/tools/base/base_tool.h"

#include <gtest/gtest.h>

#include "../drag/drag_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/ui/toggle.h"
#include "src/core/audio_manager.h"
#include "src/tools/base/tool_icon_button.h"
#include "src/ui/paging_bar.h"

using namespace drag_test;
using V = std::vector<std::string>;

namespace {

// A paged bar that records what the icons hand it.
class FakeBar : public engine::Component, public PagingBar {
public:
    V calls;
    void OnBeginDrag(engine::PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(engine::PointerEventData&) override {
        // A run of drag events is noted once, so the expected lists do not depend on how many
        // moves the input sends.
        if (calls.empty() || calls.back() != "drag") calls.push_back("drag");
    }
    void OnEndDrag(engine::PointerEventData&) override { calls.push_back("end"); }
    // A fixed page, so a snap back to the current page reads as "goto2", with "a" added when it is
    // animated.
    int currentPage() const override { return 2; }
    void GotoPage(int page, bool animated) override {
        calls.push_back("goto" + std::to_string(page) + (animated ? "a" : ""));
    }
};

class BaseToolTest : public DragUITest {
protected:
    FakeBar* bar = nullptr;
    BaseTool* tool = nullptr;
    PGUIDrag* drag = nullptr;
    V events;

    // Canvas > Bar (optional) > Tool at (200, 300) with its picture, idle and used objects.
    void Build(bool inBar, bool withDrag = true) {
        engine::Transform* parent = &canvasObj->transform();
        if (inBar) {
            auto& b = Rect("Bar", {384, 300}, {768, 200}, nullptr, false);
            bar = &b.gameObject().AddComponent<FakeBar>();
            parent = &b;
        }
        auto& rt = Rect("Tool", {200, 300}, {100, 100}, parent);
        // The drag component is added before the tool, so it is already on the object when the
        // tool is created and started.
        if (withDrag) drag = &rt.gameObject().AddComponent<PGUIDrag>();
        tool = &rt.gameObject().AddComponent<BaseTool>();
        auto& img = Rect("Image", {200, 300}, {80, 80}, &rt, false);
        tool->tool_default_Image = &img.gameObject().AddComponent<engine::UIImage>();
        tool->tool_default_go = &Rect("Idle", {200, 300}, {10, 10}, &rt, false).gameObject();
        tool->tool_use_go = &Rect("Used", {200, 300}, {10, 10}, &rt, false).gameObject();
        tool->tool_use_go->SetActive(false);
        tool->onToolPreStart().AddListener([this] { events.push_back("pre"); });
        tool->onToolStart().AddListener([this] { events.push_back("start"); });
        tool->onToolEnd().AddListener([this] { events.push_back("end"); });
        tool->onToolClick().AddListener([this] { events.push_back("click"); });
        // Lets the new components start before a test sends input.
        Frames(1);
    }
};

TEST_F(BaseToolTest, DragDressesTheIconPlaysSoundsAndTheVoiceOnlyOnce) {
    Build(false);
    auto tip = &Rect("DestroyTip", {0, 0}, {1, 1}, nullptr, false).gameObject();
    tool->dragDestroyTip = tip;
    tool->draggingTip = &Rect("DraggingTip", {0, 0}, {1, 1}, nullptr, false).gameObject();
    tool->draggingTip->SetActive(false);
    tool->dragingToolSound = engine::AudioClip::CreateSilent("loop", 5.f);
    tool->startDragVoice = engine::AudioClip::CreateSilent("voice", 5.f);
    // Watches the tip without owning it and turns false once the object is gone. Destruction takes
    // effect with the next frame, hence the Frames(1) before the check.
    engine::Ref<engine::SceneObject> tipRef(tip);

    Press({200, 300});
    EXPECT_EQ(events, (V{"pre", "start"}));
    EXPECT_FALSE(tool->tool_default_go->activeSelf());
    EXPECT_TRUE(tool->tool_use_go->activeSelf());
    EXPECT_TRUE(tool->draggingTip->activeSelf());
    EXPECT_FALSE(tool->dragingToolSoundId().empty());
    EXPECT_EQ(AudioManager::Instance().musicAudio().size(), 2u) << "dragging loop and voice";
    EXPECT_TRUE(tool->isDragTool());
    Frames(1);
    EXPECT_FALSE(tipRef) << "destroyed at the first drag begin";
    Release();
    EXPECT_EQ(events, (V{"pre", "start", "end", "click"})) << "released where pressed";
    EXPECT_FALSE(tool->draggingTip->activeSelf());
    EXPECT_TRUE(tool->dragingToolSoundId().empty()) << "loop stopped";
    EXPECT_FALSE(tool->isDragTool()) << "no bar: cleared at drag end";

    // Empties the list of sounds, so the single one counted after the second press is the new
    // dragging loop and not a leftover.
    AudioManager::Instance().StopAll();
    Press({200, 300});
    EXPECT_EQ(AudioManager::Instance().musicAudio().size(), 1u) << "the voice plays at the first drag only";
    // Counts drag begins, not playbacks: it reaches 2 although the voice was heard once.
    EXPECT_EQ(tool->voiceTime(), 2);
    Release();
}

TEST_F(BaseToolTest, SwitchingDraggingOffMidDragStopsTheLoopAndTheHints) {
    Build(false);
    tool->draggingTip = &Rect("DraggingTip", {0, 0}, {1, 1}, nullptr, false).gameObject();
    tool->draggingTip->SetActive(false);
    tool->dragingToolSound = engine::AudioClip::CreateSilent("loop", 5.f);
    Press({200, 300});
    Move({260, 400});
    ASSERT_TRUE(tool->draggingTip->activeSelf());
    ASSERT_FALSE(tool->dragingToolSoundId().empty());
    // Called with the finger still down. The loop and the hint must stop here, since they cannot
    // wait for a drag end that may not come in the usual way.
    tool->SetDragEnable(false);
    EXPECT_TRUE(tool->dragingToolSoundId().empty()) << "the loop goes on with no drag";
    EXPECT_FALSE(tool->draggingTip->activeSelf());
    EXPECT_FALSE(drag->canDrag());
    Release();
}

TEST_F(BaseToolTest, DraggingHintsHideAfterTheirTimeAndANewBeginRestartsTheWait) {
    Build(false);
    tool->draggingTip = &Rect("DraggingTip", {0, 0}, {1, 1}, nullptr, false).gameObject();
    Press({200, 300});
    // Frames are a sixtieth of a second. With the wait counted from the first press the hint would
    // vanish at 3 s; the check after 120 + 90 frames, at 3.5 s, therefore fails unless the second
    // press restarted it. 90 + 100 frames then pass the new limit.
    Frames(120);  // 2 s
    Release();
    Press({200, 300});  // restarts the 3 s wait
    Frames(90);         // 3.5 s after the first begin
    EXPECT_TRUE(tool->draggingTip->activeSelf());
    Frames(100);  // 3.2 s after the second, still dragging
    EXPECT_FALSE(tool->draggingTip->activeSelf());
    Release();
}

TEST_F(BaseToolTest, TapIsAClickAndTheJumpBlocksPressesForItsLength) {
    Build(false);
    tool->enableClickAnim = true;
    engine::ScriptedInput::Tap({200, 300});
    engine::ScriptedInput::RunUntilIdle();
    Frames(1);
    EXPECT_EQ(events, (V{"pre", "start", "end", "click"})) << "the drag began at the press, yet a tap is a click";
    // The jump keeps presses away by switching the drag component off, which is why the next press
    // raises no event at all.
    EXPECT_FALSE(drag->enabled());
    events.clear();
    Press({200, 300});
    EXPECT_TRUE(events.empty()) << "jumping";
    Release();
    // Half a second, enough for the jump to end and hand both components back.
    Frames(30);
    EXPECT_TRUE(drag->enabled());
    EXPECT_TRUE(tool->enabled());

    events.clear();
    Press({200, 300});
    // 60 pixels away from the press, so the release no longer counts as a click.
    Move({260, 300});
    Release();
    EXPECT_EQ(events, (V{"pre", "start", "end"})) << "a drag is no click";
}

TEST_F(BaseToolTest, GestureIsSharedWithTheBar) {
    Build(true);
    // The tool drags: the bar stands still, and at the end snaps to its page.
    Press({200, 300});
    Move({200, 500});
    Move({200, 600});
    Release();
    EXPECT_EQ(bar->calls, (V{"goto2a", "goto2a"})) << "drag end, then the toolkit's end drag";
    EXPECT_TRUE(tool->isDragTool()) << "in a bar it is kept until the return ends";
    EXPECT_FALSE(tool->IsRaycastLocationValid({200, 300}, nullptr)) << "ignores presses while it returns";
    // Ends the return at once instead of waiting for it. This raises one more "end", which is the
    // second one in the list compared at the end of the test.
    drag->BackPosition();
    EXPECT_FALSE(tool->isDragTool());

    // Drag engine switched off: a swipe that starts on the tool pages the bar.
    bar->calls.clear();
    // With the drag component off the tool passes the whole gesture on, and the bar receives
    // begin, drag and end itself.
    drag->setEnabled(false);
    Press({200, 300});
    Move({300, 300});
    Move({400, 300});
    Release();
    EXPECT_EQ(bar->calls, (V{"begin", "drag", "end"}));
    // This list was not cleared after the first drag, so it holds that drag's events and would
    // show anything the swipe added.
    EXPECT_EQ(events, (V{"pre", "start", "end", "end"})) << "the return ends the drag once more; the swipe adds nothing";
}

TEST_F(BaseToolTest, ToggleIconRaisesOnlyWhenTurnedOn) {
    auto& rt = Rect("Icon", {200, 300}, {100, 100});
    auto& toggle = rt.gameObject().AddComponent<engine::Toggle>();
    auto& icon = rt.gameObject().AddComponent<ToolIconButton>();
    int clicks = 0;
    icon.onClickEvent().AddListener([&] { ++clicks; });
    Frames(1);
    toggle.setIsOn(true);
    // Already on, so nothing changes and no click is raised. Turning off is a change but raises
    // none either, which leaves the count at 1.
    toggle.setIsOn(true);
    toggle.setIsOn(false);
    EXPECT_EQ(clicks, 1);
    icon.setEnabled(false);
    toggle.setIsOn(true);
    EXPECT_EQ(clicks, 2) << "the toggle listener outlives disabling";

    // Without a toggle on the object, the button answers to a plain tap.
    auto& plain = Rect("Plain", {500, 300}, {100, 100}).gameObject().AddComponent<ToolIconButton>();
    int plainClicks = 0;
    plain.onClickEvent().AddListener([&] { ++plainClicks; });
    engine::ScriptedInput::Tap({500, 300});
    engine::ScriptedInput::RunUntilIdle();
    EXPECT_EQ(plainClicks, 1);
}

}  // namespace
