/*
 * Plays touches on a PGUIDrag element and checks its pose, its parent and the order of its events.
 * Build makes the element and wires listeners that append to one shared list, so a test can read a
 * whole drag as a sequence of names. Press, Move and Release each run one frame after their touch
 * is delivered, and a further Frames call lets the trailing follow or the return finish before a
 * position is read. Tests that loop over cases reset the engine, clear the list and call SetUp
 * again, so each case starts on a new canvas.
 */
#include "src/tools/drag/pgui_drag.h"

#include <gtest/gtest.h>

#include "drag_fixture.h"
#include "engine/physics/box_collider2d.h"

using namespace drag_test;
using Effect = PGUIDrag::DragBackEffect;
using V = std::vector<std::string>;

namespace {

class PGUIDragTest : public DragUITest {
protected:
    engine::RectTransform* bar = nullptr;
    engine::RectTransform* tool = nullptr;
    PGUIDrag* drag = nullptr;
    V events;

    // Canvas > Bar > [Other, Tool]; the tool sits at (200, 300).
    void Build(bool ownCollider = false) {
        // Other must be created before Tool: that gives Tool sibling index 1, which the tests
        // expect to find again after a drop or a return.
        bar = &Rect("Bar", {384, 300}, {768, 200}, nullptr, false);
        Rect("Other", {100, 300}, {50, 50}, bar);
        tool = &Rect("Tool", {200, 300}, {100, 100}, bar);
        if (ownCollider) tool->gameObject().AddComponent<engine::BoxCollider2D>().setSize({100, 100});
        drag = &tool->gameObject().AddComponent<PGUIDrag>();
        // The suffix tells whether a pointer event came with the callback: "end(e)" for a drag
        // ended by a plain release, "end()" when the event is null, as on an automatic return or a
        // loss of focus.
        auto note = [this](const char* n) {
            return [this, n](PGUIDrag&, PGUIDrag::PointerEvent e) { events.push_back(std::string(n) + (e ? "(e)" : "()")); };
        };
        auto note0 = [this](const char* n) { return [this, n](PGUIDrag&) { events.push_back(n); }; };
        drag->OnPrevBeginDragAction.AddListener(note("prev"));
        drag->OnBeginDragAction.AddListener(note("begin"));
        drag->OnEndDragAction.AddListener(note("end"));
        drag->OnTweenStartAction.AddListener(note0("tweenStart"));
        drag->OnTweenOverAction.AddListener(note0("tweenOver"));
        drag->OnTweenOverActionOnce.AddListener(note0("once"));
        Frames(1);
    }
    Vec3 ToolPos() const { return tool->position(); }
};

TEST_F(PGUIDragTest, DragFollowsUnderTheCanvasAndStaysWhereDroppedUnderItsOldParent) {
    Build();
    drag->dragChangeScale = 0;  // no scale tween, so positions read plainly
    Press({210, 300});  // grabbed 10 px right of the pivot
    EXPECT_TRUE(drag->isDragging());
    EXPECT_EQ(tool->parent(), &canvasObj->transform());
    Move({410, 500});
    Frames(200);  // the follow catches up
    // The grab offset is kept: the finger ends at x = 410 and was 10 px right of the pivot, so the
    // pivot settles at 400.
    EXPECT_NEAR(ToolPos().x, 400, 0.5f);
    EXPECT_NEAR(ToolPos().y, 500, 0.5f);
    Release();
    EXPECT_FALSE(drag->isDragging());
    EXPECT_EQ(tool->parent(), &bar->transform());
    EXPECT_EQ(tool->GetSiblingIndex(), 1);
    EXPECT_NEAR(ToolPos().x, 400, 0.5f);
    EXPECT_EQ(events, (V{"prev(e)", "begin(e)", "end(e)"}));
}

TEST_F(PGUIDragTest, FollowFactorStartsLowAndRisesPerFrame) {
    Build();
    Press({200, 300});
    float start = drag->dragMoveDamp();
    EXPECT_GT(start, 0.3f);  // 0.3 at begin, a frame or two of follow since
    EXPECT_LT(start, 0.33f);
    Frames(10);
    // Ten frames add 0.1, or 0.01 a frame, so the further 100 frames add about 1 and carry a
    // factor that began near 0.3 past 1.
    EXPECT_NEAR(drag->dragMoveDamp(), start + 0.1f, 1e-4);
    Frames(100);
    EXPECT_GE(drag->dragMoveDamp(), 1.f);
    Release();
}

// The query runs at drag events, at the trigger's place then (the follow moves the
// element afterwards), so each case moves to the spot and then nudges the finger twice.
TEST_F(PGUIDragTest, HoverAndDropMessagesFollowTheTrigger) {
    struct Case {
        const char* name;
        bool send, ownCollider;
        Vec2 at;
        V target;  // heard by the target
        V own;     // heard by the dragged object
    };
    // In the second case the three moves give the tool lists of 1, 2 and 2. At the first, its own
    // collider still trails near the start, so only the target is found; 200 frames later it has
    // caught up and both are listed, and the drop reports 2 as well.
    const Case cases[] = {
        {"hover off: nothing is queried", false, true, {600, 800}, {}, {}},
        {"over the target: its own collider is listed but hears nothing of its own", true, true, {600, 800},
         {"OnHover:Tool", "OnHover:Tool", "OnHover:Tool", "OnDrop:Tool"},
         {"OnHover:1", "OnHover:2", "OnHover:2", "OnDrop:2"}},
        {"over empty space: hover-out at each event, no drop", true, false, {100, 900},
         {}, {"OnHoverOut", "OnHoverOut", "OnHoverOut"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.ownCollider);
        auto& target = Target("Target", {600, 800});
        auto& own = tool->gameObject().AddComponent<MessageLog>();
        drag->sendHoverEvent = c.send;
        drag->isDragOriginPoint = true;
        drag->dragChangeScale = 0;
        Press({200, 300});
        // Drops what was heard at the press, so the log begins with the first move.
        own.log.clear();
        Move(c.at);  // queried where the finger takes the tool, though it trails behind
        Frames(200);
        Move(c.at + Vec2{1, 0});
        Move(c.at + Vec2{2, 0});
        Release();
        EXPECT_EQ(target.log, c.target);
        EXPECT_EQ(own.log, c.own);
        // gtest calls SetUp once per test, so a loop has to rebuild the canvas itself. The next
        // Build points bar, tool and drag at new objects; until then the old pointers must not be
        // used.
        engine::Engine::Reset();
        events.clear();
        SetUp();
    }
}

TEST_F(PGUIDragTest, ReturnEffects) {
    struct Case {
        Effect effect;
        float wait;       // seconds before the return is over
        bool destroyed;
    };
    const Case cases[] = {
        {Effect::None, 0, false},          {Effect::Immediately, 0, false}, {Effect::TweenPosition, 0.6f, false},
        {Effect::TweenScale, 0.6f, false}, {Effect::ScaleDestroy, 0.6f, true}, {Effect::FadeOutDestroy, 0.6f, true},
        {Effect::Destroy, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        Build();
        drag->releaseAutoBack = true;
        drag->backEffect = c.effect;
        Vec3 home = tool->localPosition();
        // The reference turns false once the object is destroyed, so it can be tested when `tool`
        // and `drag` may no longer be read; the destroyed branch below touches neither.
        engine::Ref<engine::SceneObject> obj(tool->gameObject());
        Press({200, 300});
        Move({500, 700});
        Frames(30);
        Release();
        if (c.wait > 0) {
            EXPECT_EQ(events, (V{"prev(e)", "begin(e)", "tweenStart", "end()"})) << "before the return ends";
        }
        // Assumes 60 frames a second: 0.6 s gives 36 frames, and 2 spare ones make 38.
        Frames(static_cast<int>(c.wait * 60) + 2);
        if (c.destroyed) {
            EXPECT_FALSE(obj) << "target destroyed";
        } else {
            ASSERT_TRUE(obj);
            EXPECT_EQ(tool->parent(), &bar->transform());
            EXPECT_EQ(tool->GetSiblingIndex(), 1);
            EXPECT_NEAR(tool->localPosition().x, home.x, 0.01f);
            EXPECT_NEAR(tool->localPosition().y, home.y, 0.01f);
            EXPECT_FALSE(drag->isBacking());
        }
        // One sequence serves for all seven effects: even None, Immediately and Destroy report the
        // start and the end of a return.
        EXPECT_EQ(events, (V{"prev(e)", "begin(e)", "tweenStart", "end()", "tweenOver", "once"}));
        engine::Engine::Reset();
        events.clear();
        SetUp();
    }
}

TEST_F(PGUIDragTest, OnceCallbacksRunAfterTheFirstReturnOnlyAndPressesWaitForTheReturn) {
    Build();
    drag->releaseAutoBack = true;
    drag->backEffect = Effect::TweenPosition;
    Press({200, 300});
    Move({500, 700});
    Release();
    // The press and release below take a frame each, so they fall inside the return. Clearing here
    // means that an accepted press would show up as an extra "prev(e)" and "begin(e)".
    events.clear();
    Press({200, 300});  // the tool is on its way back
    EXPECT_FALSE(drag->isDragging());
    Release();
    Frames(40);
    EXPECT_EQ(events, (V{"tweenOver", "once"}));
    events.clear();
    drag->BackPosition();  // no drag: still raises the start and end, and returns to the cached pose
    EXPECT_EQ(events, (V{"tweenStart", "end()"}));
    Frames(40);
    // No "once" this time: its listener was used up by the first return, while the "tweenOver"
    // listener stays.
    EXPECT_EQ(events, (V{"tweenStart", "end()", "tweenOver"}));
}

TEST_F(PGUIDragTest, ChecksRefuseAndCanDragStopsWhereItIs) {
    Build();
    int asked = 0;
    // Both listeners run at each asking, even after the first has refused: two listeners asked
    // twice make 4.
    drag->DragValidCheckEvent.AddListener([&](PGUIDrag::PointerEvent) { ++asked; return false; });
    drag->DragValidCheckEvent.AddListener([&](PGUIDrag::PointerEvent) { ++asked; return true; });
    Press({200, 300});
    EXPECT_TRUE(drag->isDragging()) << "the last check decides";
    EXPECT_EQ(asked, 4) << "asked at the press and again at drag begin";
    Release();

    // Added behind the one that returns true, so this listener is now the last and its refusal
    // stands.
    drag->DragValidCheckEvent.AddListener([](PGUIDrag::PointerEvent) { return false; });
    events.clear();
    Press({200, 300});
    EXPECT_FALSE(drag->isDragging());
    Release();
    EXPECT_TRUE(events.empty());

    drag->DragValidCheckEvent.RemoveAllListeners();
    Press({200, 300});
    Move({500, 600});
    Frames(5);
    drag->setCanDrag(false);
    Vec3 at = ToolPos();
    Frames(5);
    Release();
    EXPECT_EQ(ToolPos(), at);
    EXPECT_EQ(tool->parent(), &canvasObj->transform()) << "left under the dragging parent";
    EXPECT_EQ(events, (V{"prev(e)", "begin(e)"})) << "no end event";
}

TEST_F(PGUIDragTest, MoveCheckIgnoresMovesAndFocusLossReleases) {
    Build();
    drag->dragChangeScale = 0;
    bool allow = false;
    // `allow` is captured by reference, so setting it later changes the answer without a new
    // listener.
    drag->MoveValidCheckEvent.AddListener([&](PGUIDrag::PointerEvent) { return allow; });
    Press({200, 300});
    Move({500, 600});
    Frames(100);
    EXPECT_NEAR(ToolPos().x, 200, 0.5f) << "moves refused";
    allow = true;
    // The new x of 520 tells an accepted move from the refused one to 500.
    Move({520, 600});
    Frames(200);
    EXPECT_NEAR(ToolPos().x, 520, 0.5f);
    // The scripted finger is still down here; the Release at the end of the test only lifts it,
    // after the drag is already over.
    drag->OnApplicationFocus(false);
    EXPECT_FALSE(drag->isDragging());
    EXPECT_EQ(events.back(), "end()");
    Release();
}

}  // namespace
