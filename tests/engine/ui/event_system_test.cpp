/*
 * Plays scripted presses, moves and releases against small graphics and compares the events they
 * receive, in order, with expected lists. The handler components append "object:event" entries to
 * one log shared by the file, which is emptied before a sequence whose events are to be compared.
 * Input is queued and then run frame by frame, so waits between steps decide which movements the
 * event system sees separately. The later tests query the raycast and the pointer state directly.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_interfaces.h"
#include "ui_fixture.h"

using engine::PointerEventData;
using engine::ScriptedInput;
using engine::Vec2;

namespace {

// Global because components are made by the engine and get no reference to the test; it therefore
// has to be cleared by hand.
std::vector<std::string> g_log;

// Prefixes an entry with the object's name, so that one log shows which object in a hierarchy got
// the event.
struct Named : engine::Component {
    void Log(const char* e) { g_log.push_back(gameObject().name() + ":" + e); }
};
struct ClickHandler : Named, engine::IPointerDownHandler, engine::IPointerUpHandler, engine::IPointerClickHandler {
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }
};
struct DragHandler : Named, engine::IInitializePotentialDragHandler, engine::IBeginDragHandler, engine::IDragHandler,
                     engine::IEndDragHandler {
    void OnInitializePotentialDrag(PointerEventData&) override { Log("init"); }
    void OnBeginDrag(PointerEventData&) override { Log("begin"); }
    void OnDrag(PointerEventData&) override { Log("drag"); }
    void OnEndDrag(PointerEventData&) override { Log("end"); }
};
struct DropHandler : Named, engine::IDropHandler {
    void OnDrop(PointerEventData&) override { Log("drop"); }
};
struct HoverHandler : Named, engine::IPointerEnterHandler, engine::IPointerExitHandler {
    void OnPointerEnter(PointerEventData&) override { Log("enter"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }
};

// Drags collapse to one "drag" entry per run of steps, to keep the tables readable.
std::vector<std::string> Collapsed() {
    std::vector<std::string> out;
    // Drops an entry only if it is a drag equal to the one just before, so begin, drag, drag, end
    // becomes begin, drag, end. A repeated click or exit is kept and makes a comparison fail.
    for (auto& e : g_log)
        if (out.empty() || out.back() != e || e.find(":drag") == std::string::npos) out.push_back(e);
    return out;
}

class EventSystemTest : public ui_test::UIEventTest {
protected:
    void SetUp() override {
        UIEventTest::SetUp();
        g_log.clear();
    }
};

using V = std::vector<std::string>;

TEST_F(EventSystemTest, PressMoveReleaseSequencesDeliverTheToolkitEvents) {
    struct Case {
        const char* name;
        bool a_click, a_drag, b_drop;
        std::vector<Vec2> path;  // press at the first point, move through the rest, release
        V expected;
    };
    const Vec2 A{200, 500}, B{500, 500};
    // The threshold lies at 10 px: a move of 9 stays a click, one of 10 begins a drag. A spans 150
    // to 250, so the 10 px move is still released over A and also clicks, while a release over B
    // does not click A.
    const Case cases[] = {
        {"tap", true, false, false, {A}, {"A:down", "A:up", "A:click"}},
        {"below the drag threshold still clicks", true, true, false, {A, A + Vec2(9, 0)},
         {"A:down", "A:init", "A:up", "A:click"}},
        {"at the threshold the drag begins; click follows since A handles both", true, true, true, {A, A + Vec2(10, 0)},
         {"A:down", "A:init", "A:begin", "A:drag", "A:up", "A:click", "A:end"}},
        {"drag onto B: no click, end drag then drop on B", true, true, true, {A, A + Vec2(50, 0), B},
         {"A:down", "A:init", "A:begin", "A:drag", "A:up", "A:end", "B:drop"}},
        {"release elsewhere after no drag: no click", true, false, false, {A, B}, {"A:down", "A:up"}},
        {"drag only object", false, true, false, {A, A + Vec2(30, 0)}, {"A:init", "A:begin", "A:drag", "A:end"}},
        {"press on nothing", true, true, true, {{10, 10}, {60, 10}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& a = MakeGraphic("A", A, {100, 100});
        auto& b = MakeGraphic("B", B, {100, 100});
        if (c.a_click) a.gameObject().AddComponent<ClickHandler>();
        if (c.a_drag) a.gameObject().AddComponent<DragHandler>();
        if (c.b_drop) b.gameObject().AddComponent<DropHandler>();
        // Cleared once the objects are complete, so the log holds just what the gesture causes.
        g_log.clear();
        ScriptedInput::Press(c.path[0]);
        // The wait puts the press and the moves in separate frames; without it several steps could
        // merge and the threshold or drag entries would differ.
        ScriptedInput::WaitFrames(1);
        for (size_t i = 1; i < c.path.size(); ++i) {
            ScriptedInput::Move(c.path[i]);
            ScriptedInput::WaitFrames(1);
        }
        ScriptedInput::Release();
        ScriptedInput::RunUntilIdle();
        Frames(1);
        EXPECT_EQ(Collapsed(), c.expected);
        // Removes the objects at once, since the next case puts new ones with the same names in
        // the same places and old ones would take part in its raycasts.
        engine::DestroyImmediate(&a.gameObject());
        engine::DestroyImmediate(&b.gameObject());
    }
}

TEST_F(EventSystemTest, DragHandledByAParentTakesTheGestureAwayFromTheChildsClick) {
    auto& parent = MakeGraphic("P", {300, 300}, {300, 300});
    parent.gameObject().AddComponent<DragHandler>();
    auto& child = MakeGraphic("C", {300, 300}, {100, 100}, &parent.transform());
    child.gameObject().AddComponent<ClickHandler>();
    // 40 px is well past the drag threshold, though the finger ends outside the 100 px wide
    // child's centre but still on it.
    ScriptedInput::Drag({300, 300}, {340, 300}, 0.05f);
    ScriptedInput::RunUntilIdle();
    // The press goes to the child, but the drag goes to the nearest handler up the hierarchy, the
    // parent. When the drag begins the child gets its up early, before the first drag step, and no
    // click follows although the release is over it.
    EXPECT_EQ(Collapsed(), (V{"C:down", "P:init", "P:begin", "C:up", "P:drag", "P:end"}));
}

TEST_F(EventSystemTest, EnterAndExitWalkTheHierarchyAndTouchesLeaveOnRelease) {
    auto& parent = MakeGraphic("P", {300, 300}, {300, 300});
    parent.gameObject().AddComponent<HoverHandler>();
    auto& child = MakeGraphic("C", {250, 300}, {50, 50}, &parent.transform());
    child.gameObject().AddComponent<HoverHandler>();
    ScriptedInput::Press({250, 300});
    ScriptedInput::WaitFrames(1);
    // The child spans 225 to 275 and the parent 150 to 450, so x = 400 leaves the child alone and
    // the parent gets no second enter. The parent's exit comes from lifting the touch.
    ScriptedInput::Move({400, 300});  // out of the child, still in the parent
    ScriptedInput::WaitFrames(1);
    ScriptedInput::Release();
    ScriptedInput::RunUntilIdle();
    EXPECT_EQ(g_log, (V{"C:enter", "P:enter", "C:exit", "P:exit"}));

    // The mouse hovers without a press and stays entered after the release.
    engine::Engine::Reset();
    g_log.clear();
    SetUp();
    auto& m = MakeGraphic("M", {300, 300}, {100, 100});
    m.gameObject().AddComponent<HoverHandler>();
    ScriptedInput::SetUseMouse(true);
    ScriptedInput::Move({300, 300});
    ScriptedInput::WaitFrames(1);
    ScriptedInput::Tap({300, 300});
    ScriptedInput::RunUntilIdle();
    Frames(2);
    // One enter and no exit: moving, tapping and releasing keep the mouse over the object.
    EXPECT_EQ(g_log, (V{"M:enter"}));
    EXPECT_TRUE(engine::EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, HandlersMayWriteTheSharedRecord) {
    // A handler that starts dragging at the press: the toolkit's begin drag is skipped and
    // every moving frame is a drag step; the record is the same object through the press.
    struct EagerDrag : Named, engine::IPointerDownHandler, engine::IBeginDragHandler, engine::IDragHandler,
                       engine::IEndDragHandler {
        // Kept just to compare addresses, which shows that later events receive the record that
        // was written at the press.
        PointerEventData* seen = nullptr;
        bool same = true;
        void OnPointerDown(PointerEventData& e) override {
            e.dragging = true;
            seen = &e;
            Log("down");
        }
        // Present so that a begin event, if one were sent, would appear in the log and fail the
        // comparison.
        void OnBeginDrag(PointerEventData&) override { Log("begin"); }
        void OnDrag(PointerEventData& e) override {
            same = same && &e == seen;
            EXPECT_EQ(e.pressPosition, Vec2(200, 200));
            Log("drag");
        }
        void OnEndDrag(PointerEventData& e) override {
            same = same && &e == seen;
            Log("end");
        }
    };
    auto& g = MakeGraphic("E", {200, 200}, {100, 100});
    auto& h = g.gameObject().AddComponent<EagerDrag>();
    // 3 px is below the drag threshold, so the drag entries can come only from the flag set in the
    // press handler.
    ScriptedInput::Drag({200, 200}, {203, 200}, 0.05f);
    ScriptedInput::RunUntilIdle();
    EXPECT_EQ(Collapsed(), (V{"E:down", "E:drag", "E:end"}));
    EXPECT_TRUE(h.same);
}

TEST_F(EventSystemTest, RaycastOrderFollowsDrawOrderTargetsGroupsAndCanvasSorting) {
    MakeGraphic("under", {300, 300}, {200, 200});
    auto& over = MakeGraphic("over", {300, 300}, {100, 100});
    auto* es = engine::EventSystem::current();
    PointerEventData data;
    data.position = {300, 300};
    std::vector<engine::RaycastResult> hits;
    // Brings the canvases up to date before asking, because no frame runs between the changes
    // below and the raycast. The first hit is the topmost one.
    auto top = [&] {
        engine::Canvas::ForceUpdateCanvases();
        es->RaycastAll(data, hits);
        return hits.empty() ? std::string("none") : hits[0].gameObject->name();
    };
    EXPECT_EQ(top(), "over");
    // The covered graphic is reported too, behind the one on top.
    EXPECT_EQ(hits.size(), 2u);
    over.transform().SetAsFirstSibling();
    EXPECT_EQ(top(), "under");
    over.transform().SetAsLastSibling();
    over.setRaycastTarget(false);
    EXPECT_EQ(top(), "under");
    over.setRaycastTarget(true);
    auto& group = over.gameObject().AddComponent<engine::CanvasGroup>();
    // Works through the group while the graphic's own raycast flag stays on, so this is a second
    // way to let the pointer through.
    group.setBlocksRaycasts(false);
    EXPECT_EQ(top(), "under");
    group.setBlocksRaycasts(true);

    // A second canvas sorted above takes the hit though it was made earlier in the list.
    auto& c2 = MakeCanvas("Canvas2");
    c2.gameObject().AddComponent<engine::GraphicRaycaster>();
    c2.setSortingOrder(5);
    auto& rt = MakeRect("front", c2.transform(), {0, 0}, {50, 50});
    // Places it by screen position over the other two, as its anchored position of 0 would put it
    // at the canvas centre.
    rt.setPosition({300, 300, 0});
    rt.gameObject().AddComponent<engine::Graphic>();
    EXPECT_EQ(top(), "front");
    c2.setSortingOrder(-1);
    EXPECT_EQ(top(), "over");

    // A flat 3D scale (z = 0, as carousels set it) still takes hits.
    over.transform().setLocalScale({1.5f, 1.5f, 0});
    // Half the width is 50, or 75 when scaled by 1.5, so 70 px off centre is hit only with the
    // scale applied. The larger graphic also lies there, so a miss would return "under".
    data.position = {300 + 70, 300};
    EXPECT_EQ(top(), "over");
}

TEST_F(EventSystemTest, NoEventSystemMeansNoEventsAndPerFingerOverTest) {
    auto& g = MakeGraphic("G", {300, 300}, {100, 100});
    g.gameObject().AddComponent<ClickHandler>();
    // Finger 0 is down on empty space and finger 1 on the graphic, so the answers must differ by
    // finger. The id -1 belongs to neither press and reads false.
    ScriptedInput::Press({10, 10}, 0);
    ScriptedInput::Press({300, 300}, 1);
    ScriptedInput::WaitFrames(1);
    ScriptedInput::RunUntilIdle();
    auto* es = engine::EventSystem::current();
    EXPECT_FALSE(es->IsPointerOverGameObject(0));
    EXPECT_TRUE(es->IsPointerOverGameObject(1));
    EXPECT_FALSE(es->IsPointerOverGameObject(-1));
    ScriptedInput::Release(0);
    ScriptedInput::Release(1);
    ScriptedInput::RunUntilIdle();
    Frames(1);
    // Drops what the two fingers logged, so that the final check sees the later tap alone.
    g_log.clear();

    // Destroyed at once so that the current event system is already null when the tap is queued.
    engine::DestroyImmediate(&es->gameObject());
    EXPECT_EQ(engine::EventSystem::current(), nullptr);
    ScriptedInput::Tap({300, 300});
    ScriptedInput::RunUntilIdle();
    Frames(1);
    EXPECT_TRUE(g_log.empty());
}

}  // namespace
