/*
 * Drags a tool over colliders and checks when hover, stay and hover-out are raised and which
 * target is current. Build places the tool, one listed target and one collider that is not a
 * target, and collects the events in a list that Note shortens. Visit moves slowly enough for the
 * trailing tool to arrive, while the quick-finger test sends jumps and late moves on purpose. The
 * last two tests add the completion badge, which can refuse a drag or turn the press into a tap.
 */
#include "src/tools/drag/collision_trigger_tool.h"

#include <gtest/gtest.h>

#include <cmath>

#include "drag_fixture.h"
#include "engine/physics/box_collider2d.h"
#include "src/tools/drag/ui_tool_complete_check.h"

using namespace drag_test;
using engine::SceneObject;
using V = std::vector<std::string>;

namespace {

class CollisionToolTest : public DragUITest {
protected:
    CollisionTriggerTool* tool = nullptr;
    PGUIDrag* drag = nullptr;
    engine::Collider2D* bowl = nullptr;
    engine::Collider2D* plate = nullptr;
    V events;

    // A spoon at (200, 300); targets: a bowl at (600, 800); a plate at (600, 400) that is
    // not a target.
    void Build(bool once = false) {
        auto& rt = Rect("SpoonTool", {200, 300}, {100, 100});
        drag = &rt.gameObject().AddComponent<PGUIDrag>();
        drag->isDragOriginPoint = true;
        drag->dragChangeScale = 0;
        tool = &rt.gameObject().AddComponent<CollisionTriggerTool>();
        tool->sendHoverEvtOnce = once;
        Target("Bowl", {600, 800});
        Target("Plate", {600, 400});
        bowl = SceneObject::Find("Bowl")->GetComponent<engine::Collider2D>();
        plate = SceneObject::Find("Plate")->GetComponent<engine::Collider2D>();
        // The bowl alone is listed; the plate has a collider too, but must never raise a hover.
        tool->colliders.emplace_back(bowl);
        tool->onHoverCollisionsEvt().AddListener([this] { Note("hover"); });
        tool->onHoverOutCollisionsEvt().AddListener([this] { Note("out"); });
        tool->onStayInCollisionsEvt().AddListener([this] { Note("stay"); });
        tool->onToolEnd().AddListener([this] { events.push_back("end"); });
        Frames(1);
    }
    // Shortens a run of the same event to one entry with a star, so "stay, stay, stay" becomes
    // "stay*". A count of plain "hover" therefore finds hovers with another event after them; two
    // in direct succession would merge into "hover*" and not be counted.
    void Note(const std::string& s) {
        if (!events.empty() && (events.back() == s || events.back() == s + "*")) {
            events.back() = s + "*";
            return;
        }
        events.push_back(s);
    }
    // Move to `p`, let the tool catch up, then nudge twice so the query runs there.
    void Visit(Vec2 p) {
        Move(p);
        // The tool trails behind the finger, so a query made straight after the move could still
        // run on the way. The two nudges then raise drag events at the place itself.
        Frames(200);
        Move(p + Vec2{1, 0});
        Move(p + Vec2{2, 0});
    }
};

TEST_F(CollisionToolTest, TargetsLiveOnlyWhileDraggedAndHoverEventsFollowTheTargets) {
    struct Case {
        bool once;
        long hovers;
    };
    // Three drag events find the bowl: the move there and the two nudges.
    const Case cases[] = {{false, 3}, {true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.once);
        Build(c.once);
        // Starting the tool switches its targets off. They come on at the press and go off again
        // at the release.
        EXPECT_FALSE(bowl->enabled());
        Press({200, 300});
        EXPECT_TRUE(bowl->enabled());
        Visit({600, 800});
        EXPECT_EQ(tool->currentCollider(), bowl);
        EXPECT_NE(std::find(events.begin(), events.end(), "stay*"), events.end()) << "every frame over it";
        Move({300, 1000});
        Release();
        EXPECT_FALSE(bowl->enabled());
        EXPECT_EQ(events.front(), "out") << "hover-out at the press, over nothing";
        // The last two entries are the ends, so the third from the back is what the final move
        // raised.
        EXPECT_EQ(events[events.size() - 3], "out") << "found at once where the finger takes the tool";
        EXPECT_EQ(std::count(events.begin(), events.end(), "hover"), c.hovers);
        EXPECT_EQ(V(events.end() - 2, events.end()), (V{"end", "end"})) << "the end is heard twice";
        // Listeners and objects go with the engine, and the list is emptied by hand, so the next
        // case can build the same scene again.
        engine::Engine::Reset();
        events.clear();
        SetUp();
    }
}

TEST_F(CollisionToolTest, MovingOntoAColliderThatIsNoTargetLeavesTheTarget) {
    Build();
    Press({200, 300});
    Visit({600, 800});
    ASSERT_EQ(tool->currentCollider(), bowl);
    ASSERT_TRUE(tool->isStayInTarget());
    // Drops what happened over the bowl, so the first entry is the leaving.
    events.clear();
    Visit({600, 400});  // over the plate only
    EXPECT_EQ(tool->currentCollider(), nullptr);
    EXPECT_FALSE(tool->isStayInTarget());
    // The star means hover-out was raised more than once in a row: further drag events over no
    // target raise it again.
    EXPECT_EQ(V(events.begin(), events.begin() + 1), (V{"out*"})) << "left the bowl at once";
    EXPECT_EQ(std::count(events.begin(), events.end(), "hover"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "stay*") + std::count(events.begin(), events.end(), "stay"), 0)
        << "no stay over the plate";
    events.clear();
    Release();  // dropped on the plate: no hover, no stay
    EXPECT_EQ(events, (V{"end", "end"}));

    // And back over the bowl, it is found again.
    Press({600, 400});
    Visit({600, 800});
    EXPECT_EQ(tool->currentCollider(), bowl);
    EXPECT_TRUE(tool->isStayInTarget());
    Release();
}

TEST_F(CollisionToolTest, QuickFingersReachTheTargetAndTheToolDragsAgain) {
    // Jumps of a quick finger from the spoon to the bowl; the tool trails behind it.
    struct Case {
        const char* name;
        float step;       // pixels a move event
        int hold;         // frames the finger rests before it lets go
        Vec2 to;          // where it lets go
        long hovers;      // hover events raised
        int slow = 0;     // the last moves that arrive with the release in one frame
    };
    const Case cases[] = {
        {"350 px jumps, let go at once over the bowl", 350, 0, {600, 800}, 1},
        {"100 px jumps, let go at once over the bowl", 100, 0, {600, 800}, 1},
        {"jumps, a rest over the bowl, then let go", 350, 20, {600, 800}, 1},
        {"jumps to nothing", 350, 0, {150, 900}, 0},
        {"the last three moves and the release in one slow frame", 100, 0, {600, 800}, 1, 3},
        {"every move and the release in one slow frame", 100, 0, {600, 800}, 1, 100},
        {"a slow frame that ends over nothing", 100, 0, {150, 900}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hover is raised once per target here, so the expected count does not depend on how many
        // moves land on the bowl.
        Build(true);
        const Vec2 from{200, 300};
        Press(from);
        // The way to the bowl is about 640 pixels: 2 moves at a step of 350, 7 at 100. Rounding up
        // keeps each jump within the step, and the last one lands exactly on the goal.
        const int moves = static_cast<int>(std::ceil(Vec2::Distance(from, c.to) / c.step));
        std::vector<Vec2> slow;
        for (int i = 1; i <= moves; ++i) {
            const Vec2 p = from + (c.to - from) * (static_cast<float>(i) / moves);
            // Holds back the last moves for the release. With 7 moves and slow = 3 these are moves
            // 5, 6 and 7; slow = 100 holds back all of them.
            if (moves - i < c.slow) slow.push_back(p);
            else Move(p);
        }
        Frames(c.hold);
        // Moves and release arrive with no frame between them, so the tool has had no time to
        // follow and the target must be found from the final position.
        if (c.slow > 0) MovesAndReleaseInOneFrame(slow);
        else Release();
        EXPECT_EQ(std::count(events.begin(), events.end(), "hover"), c.hovers);
        EXPECT_NEAR(tool->transform().position().x, c.to.x, 1) << "it lands where the finger let go";
        EXPECT_NEAR(tool->transform().position().y, c.to.y, 1);
        // And it drags again from where it lies.
        Press(c.to);
        EXPECT_TRUE(drag->isDragging());
        Release();
        engine::Engine::Reset();
        events.clear();
        SetUp();
    }
}

TEST_F(CollisionToolTest, RemovingTargetsCountsDownToTheCallback) {
    Build();
    int done = 0;
    auto cb = [&] { ++done; };
    tool->RemoveCurrentCollider(cb, false);  // no current target: nothing at all
    EXPECT_EQ(tool->targetColliderCount, 1);
    // Removing a collider that is not listed must not lower the count, not even when repeated, or
    // the callback would come too early.
    tool->RemoveTargetCollider(plate, cb, false);  // never a target: the count stays
    tool->RemoveTargetCollider(plate, cb, false);
    EXPECT_EQ(tool->targetColliderCount, 1);
    EXPECT_EQ(done, 0) << "an unlisted removal completes nothing";

    // A target added after the start keeps its state until the next drag begin, and its
    // indicator shows while dragging.
    auto& extra = Target("Cup", {100, 900});
    auto* cup = extra.gameObject().GetComponent<engine::Collider2D>();
    auto& arrow = SceneObject::Create("Arrow", &extra.transform());
    tool->AddCollider(cup, &arrow);
    EXPECT_TRUE(cup->enabled());
    EXPECT_EQ(tool->totalColliderCount, 2);
    // Switched off by hand, so that the press is what makes it visible.
    arrow.SetActive(false);
    Press({200, 300});
    EXPECT_TRUE(arrow.activeSelf());
    Visit({100, 900});
    ASSERT_EQ(tool->currentCollider(), cup);
    // Sees whether the removal destroyed the target's object. The arrow is a child of it and goes
    // too, so it must also leave the list of hints.
    engine::Ref<SceneObject> cupObj(extra.gameObject());
    tool->RemoveCurrentCollider(cb, true);
    Frames(1);
    EXPECT_FALSE(cupObj);
    EXPECT_EQ(tool->currentCollider(), nullptr);
    EXPECT_EQ(tool->draggingTipList().size(), 0u) << "the arrow left the hints";
    Release();
}

// --- the completion badge ---

TEST_F(CollisionToolTest, BadgeRefusesDisabledAndCompletedToolsWithAShake) {
    Build();
    auto& badge = tool->gameObject().AddComponent<UIToolCompleteCheck>();
    auto& done = Rect("Done", {200, 300}, {20, 20}, &tool->transform(), false);
    badge.doneImage = &done.gameObject().AddComponent<engine::UIImage>();
    // The badge was added after Build had run its frame and needs one of its own to start, which
    // hides the done picture.
    Frames(1);
    EXPECT_FALSE(done.gameObject().activeSelf());
    auto* rt = dynamic_cast<engine::RectTransform*>(&tool->transform());
    // The resting place, to which the tool has to return after the shake.
    Vec2 home = rt->anchoredPosition();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "disabled" : "completed");
        if (round == 0) badge.SetTouchEnable(false);
        else tool->gameObject().SendMessage("OnComplete");
        Press({200, 300});
        EXPECT_FALSE(drag->isDragging());
        Frames(3);
        // Read after 3 frames, while the shake is under way; the 60 frames below give it a second
        // to settle.
        EXPECT_NE(rt->anchoredPosition(), home) << "shaking";
        Release();
        Frames(60);
        EXPECT_NEAR(rt->anchoredPosition().x, home.x, 0.01f);
        // Touch is allowed again, so in the second round the refusal comes from the completion and
        // not from the switch.
        badge.SetTouchEnable(true);
    }
    EXPECT_TRUE(badge.Complete());
    EXPECT_TRUE(done.gameObject().activeSelf());
    EXPECT_NEAR(done.localScale().x, 1, 0.01f);
}

TEST_F(CollisionToolTest, ClickToolTapsAndPulsesOnEveryPressAndNeverDrags) {
    Build();
    auto& badge = tool->gameObject().AddComponent<UIToolCompleteCheck>();
    // Set before the badge's first frame, so it starts as a click tool.
    badge.clickTool = true;
    int taps = 0;
    badge.OnClickToolClick.AddListener([&] { ++taps; });
    Frames(1);
    for (int i = 0; i < 2; ++i) {
        Press({200, 300});
        EXPECT_FALSE(drag->isDragging());
        Frames(10);
        EXPECT_GT(tool->transform().localScale().x, 1.05f) << "pulsing";
        Release();
        Frames(30);
        // The pulse has to be back at 1 before the next press, or the second round would start
        // from an enlarged tool.
        EXPECT_NEAR(tool->transform().localScale().x, 1, 0.01f);
    }
    EXPECT_EQ(taps, 2);
    // Even the hover-out that a drag begin raises over nothing is absent, so no drag was started
    // by either press.
    EXPECT_TRUE(events.empty());
}

}  // namespace
