/*
 * Plays touches on a SpriteDrag in front of a camera, first alone and then with a
 * SpriteDragHoverListener on the same object. Piece builds the sprite and records its events in
 * one list; Listen adds a bowl, an indicator and a second list for the listener's callbacks.
 * Positions are given in world units and turned into touches by Screen, and long frame counts let
 * the trailing piece reach the finger before it is checked. Loops over cases reset the engine and
 * call SetUp again, since the camera has to be rebuilt too.
 */
#include "src/tools/drag/sprite_drag.h"

#include <gtest/gtest.h>

#include "drag_fixture.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"

using namespace drag_test;
using engine::ScriptedInput;
using engine::SceneObject;
using Effect = SpriteDrag::DragBackEffect;
using V = std::vector<std::string>;

namespace {

// The main camera looks at the origin: world (0, 0) is screen (384, 568), 100 px a unit.
Vec2 Screen(float x, float y) { return {384 + x * 100, 568 + y * 100}; }

class SpriteDragTest : public testing_support::EngineTest {
protected:
    SpriteDrag* drag = nullptr;
    V events;
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::SetScreenSize({768, 1136});
        auto& cam = SceneObject::Create("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();
    }
    static SceneObject& Box(const std::string& name, Vec3 pos, Vec2 size = {1, 1}) {
        auto& o = SceneObject::Create(name);
        o.transform().setPosition(pos);
        // A known base for the order test: 5 plus a dragChangeOrder of 10 gives 15 during the
        // drag, and 5 again after it.
        o.AddComponent<engine::SpriteRenderer>().setSortingOrder(5);
        o.AddComponent<engine::BoxCollider2D>().setSize(size);
        return o;
    }
    // A dragged sprite at the origin.
    SpriteDrag& Piece() {
        auto& o = Box("Piece", {0, 0, 0});
        drag = &o.AddComponent<SpriteDrag>();
        drag->OnBeginDragAction.AddListener([this](SpriteDrag&) { events.push_back("begin"); });
        drag->OnEndDragAction.AddListener([this](SpriteDrag&) { events.push_back("end"); });
        drag->OnTweenStartAction.AddListener([this](SpriteDrag&) { events.push_back("tweenStart"); });
        drag->OnTweenBackAction.AddListener([this](SpriteDrag&) { events.push_back("back"); });
        drag->OnTweenBackActionOnce.AddListener([this](SpriteDrag&) { events.push_back("once"); });
        Frames(1);
        return *drag;
    }
    static void Step(int n = 1) {
        ScriptedInput::RunUntilIdle();
        Frames(n);
    }
    static void Press(Vec2 p) {
        ScriptedInput::Press(p);
        // Two frames, where Move and Release default to one, so the drag has begun by the time a
        // test looks at it.
        Step(2);
    }
    static void Move(Vec2 p, int frames = 1) {
        ScriptedInput::Move(p);
        Step(frames);
    }
    static void Release() {
        ScriptedInput::Release();
        Step(1);
    }
    Vec3 Pos() const { return drag->transform().position(); }
};

TEST_F(SpriteDragTest, PressMustHitTheTopColliderUnlessTopIsIgnored) {
    struct Case {
        const char* name;
        bool cover, ignoreTop;
        Vec2 at;
        bool drags;
    };
    // The two covered cases differ only in dragIgnoreTop: when true, a collider on top of the
    // piece blocks the press; when false, it is enough that the piece's collider is among those
    // hit.
    const Case cases[] = {
        {"free piece", false, true, {0, 0}, true},
        {"covered, default", true, true, {0, 0}, false},
        {"covered, any collider counts", true, false, {0, 0}, true},
        {"press beside it", false, true, {3, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Piece();
        if (c.cover) Box("Cover", {0, 0, -1});  // nearer the camera, so on top
        drag->dragIgnoreTop = c.ignoreTop;
        Frames(1);
        Press(Screen(c.at.x, c.at.y));
        EXPECT_EQ(drag->isDragging(), c.drags);
        Release();
        engine::Engine::Reset();
        SetUp();
    }
}

TEST_F(SpriteDragTest, DragRaisesTheDrawingFollowsAndAReleaseKeepsThePlace) {
    Piece();
    drag->dragChangeOrder = 10;
    auto* sr = drag->gameObject().GetComponent<engine::SpriteRenderer>();
    Press(Screen(0.2f, 0));  // grabbed 0.2 right of the pivot
    EXPECT_EQ(sr->sortingOrder(), 15);
    // The finger ends at x = 2.2 and holds the piece 0.2 right of its pivot, so the pivot settles
    // at 2.
    Move(Screen(2.2f, 1), 200);
    EXPECT_NEAR(Pos().x, 2, 0.01f);
    EXPECT_NEAR(Pos().y, 1, 0.01f);
    // A second finger freezes the drag until it lifts.
    ScriptedInput::Press(Screen(-3, -3), 1);
    // Moves the first finger while the second, with id 1, is down, so the piece must stay at x =
    // 2.
    Move(Screen(-1.8f, -2), 30);
    EXPECT_NEAR(Pos().x, 2, 0.01f);
    ScriptedInput::Release(1);
    Step(200);
    // The first finger's move counts once the second has lifted, and the grab offset outlives the
    // freeze: -1.8 - 0.2 = -2.
    EXPECT_NEAR(Pos().x, -2, 0.01f);
    Release();
    EXPECT_EQ(sr->sortingOrder(), 5);
    EXPECT_NEAR(Pos().x, -2, 0.01f);
    EXPECT_EQ(events, (V{"begin", "end"}));
}

TEST_F(SpriteDragTest, HoverAndDropMessagesToTheDraggedObject) {
    struct Case {
        const char* name;
        bool send;
        Vec2 to;
        V own;
    };
    const Case cases[] = {
        {"off: nothing", false, {3, 3}, {}},
        // Only its own collider under the trigger: hover-out, then hover with a list of one.
        {"over nothing but itself", true, {3, 3}, {"OnHoverOut", "OnHover:1", "OnDrop:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Piece();
        drag->sendHoverEvent = c.send;
        auto& log = drag->gameObject().AddComponent<MessageLog>();
        Press(Screen(0, 0));
        Move(Screen(c.to.x, c.to.y), 1);
        // The minimum keeps resize from padding a shorter log with empty strings, as in the "off"
        // case, where nothing is heard. With the pair cut to two entries, the final comparison
        // also demands that the release add only the drop.
        log.log.resize(std::min<size_t>(log.log.size(), 2));  // the frames repeat the pair
        Release();
        EXPECT_EQ(log.log, c.own);
        engine::Engine::Reset();
        SetUp();
    }

    // A trigger away from every collider: hover-out each frame, a drop with an empty list.
    Piece();
    auto& away = SceneObject::Create("Trigger", &drag->transform());
    // Being a child, the trigger keeps 5 units from the piece throughout the drag, so its own
    // collider is not found either.
    away.transform().setLocalPosition({5, 0, 0});
    drag->triggerPos = &away.transform();
    drag->sendHoverEvent = true;
    auto& log = drag->gameObject().AddComponent<MessageLog>();
    Press(Screen(0, 0));
    Step(2);
    Release();
    // At least two hover-outs, from the frames run while the finger is down, and then the drop.
    ASSERT_GE(log.log.size(), 3u);
    EXPECT_EQ(log.log.front(), "OnHoverOut");
    EXPECT_EQ(log.log.back(), "OnDrop:0");
}

TEST_F(SpriteDragTest, ReturnEffects) {
    struct Case {
        Effect effect;
        bool backEvent, destroyed;
    };
    const Case cases[] = {
        {Effect::None, false, false},         {Effect::Immediately, false, false},
        {Effect::TweenPosition, true, false}, {Effect::TweenScale, true, false},
        {Effect::ScaleDestroy, true, true},   {Effect::FadeOutDestroy, true, true},
        {Effect::Destroy, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        Piece();
        drag->releaseAutoBack = true;
        drag->backEffect = c.effect;
        engine::Ref<SceneObject> obj(drag->gameObject());
        Press(Screen(0, 0));
        Move(Screen(2, 2), 60);
        Release();
        // Long enough for the timed returns to finish; the effects without one are settled well
        // before.
        Frames(40);
        // These three come with each effect, and "tweenStart" precedes "end". Only the four timed
        // effects add "back" and "once", unlike PGUIDrag, which reports the end of a return for
        // the untimed ones as well.
        V expected{"begin", "tweenStart", "end"};
        if (c.backEvent) expected.insert(expected.end(), {"back", "once"});
        EXPECT_EQ(events, expected);
        EXPECT_EQ(!obj, c.destroyed);
        // Pos() reads through `drag`, which must not be used once the object is destroyed. For the
        // survivors x is back at 0, with Effect::None too.
        if (obj) {
            EXPECT_NEAR(Pos().x, 0, 0.01f);
            EXPECT_TRUE(drag->enabled());
        }
        engine::Engine::Reset();
        events.clear();
        SetUp();
    }
}

TEST_F(SpriteDragTest, EndWithANewPlaceReturnsThere) {
    Piece();
    drag->releaseAutoBack = true;
    drag->backEffect = Effect::TweenPosition;
    Press(Screen(0, 0));
    Move(Screen(2, 2), 60);
    // Called with the finger still down: it ends the drag at once and the return goes to the given
    // place, not to the origin where the drag began. The Release at the end merely lifts the
    // finger.
    drag->EndDragAndBackPosition({-1, 1, 0});
    EXPECT_FALSE(drag->enabled()) << "presses wait for the return";
    Frames(40);
    EXPECT_NEAR(Pos().x, -1, 0.01f);
    EXPECT_NEAR(Pos().y, 1, 0.01f);
    Release();
}

TEST_F(SpriteDragTest, PauseFreezesAndAResumedDragGoesOnWithoutANewBegin) {
    Piece();
    Press(Screen(0, 0));
    Move(Screen(1, 0), 100);
    drag->PauseDragState();
    Vec3 at = Pos();
    Move(Screen(2, 0), 30);
    EXPECT_EQ(Pos(), at);
    drag->ResumeDragState();
    // Resuming alone does not pick the piece up again; it takes a new press, which is why the test
    // lifts the finger and presses at the place where the piece was left.
    Move(Screen(2.5f, 0), 30);
    EXPECT_EQ(Pos(), at) << "the finger still down is not followed";
    Release();
    Press(Screen(at.x, at.y));
    Move(Screen(-1, 0), 200);
    // The new press was on the pivot, so there is no grab offset and the piece ends under the
    // finger at x = -1.
    EXPECT_NEAR(Pos().x, -1 - 0, 0.05f);
    Release();
    EXPECT_EQ(events, (V{"begin", "end"})) << "one begin for the whole paused drag";
}

// --- the hover listener ---

class HoverListenerTest : public SpriteDragTest {
protected:
    SpriteDragHoverListener* listener = nullptr;
    engine::Collider2D* target = nullptr;
    SceneObject* arrow = nullptr;
    void Listen() {
        Piece();
        drag->sendHoverEvent = true;
        // Covers x from 2 to 4 and y from -1 to 1. At z = 1 it lies behind the piece at z = 0, so
        // a press where both overlap still hits the piece first.
        auto& t = Box("Bowl", {3, 0, 1}, {2, 2});
        target = t.GetComponent<engine::Collider2D>();
        arrow = &SceneObject::Create("Arrow");
        listener = &drag->gameObject().AddComponent<SpriteDragHoverListener>();
        listener->AddSpecifiedTarget(target, &arrow->transform());
        // Hidden after it is listed, so that finding it active later shows that the pick turned it
        // on.
        arrow->SetActive(false);
        auto& cb = listener->callBack;
        auto two = [this](const char* n) {
            return [this, n](SceneObject&, SceneObject& t) { Note(std::string(n) + ":" + t.name()); };
        };
        auto one = [this](const char* n) { return [this, n](SceneObject&) { Note(n); }; };
        cb.OnPickEvent.AddListener(one("pick"));
        cb.OnHoverEnterEvent.AddListener(two("enter"));
        cb.OnHoverInEvent.AddListener(two("in"));
        cb.OnHoverExitEvent.AddListener(two("exit"));
        cb.OnHoverOutEvent.AddListener(one("out"));
        cb.OnDropEvent.AddListener(one("drop"));
        cb.OnDropInEvent.AddListener(two("dropIn"));
        cb.OnDropOutEvent.AddListener(one("dropOut"));
        Frames(1);
    }
    // Repeats collapse to "x*" so a run of frames reads as one entry.
    void Note(const std::string& s) {
        // The second "in:Bowl" turns the entry into "in:Bowl*" and later ones match that form, so
        // the star means two or more in a row. An entry without a star was heard exactly once in
        // its run, which is how the tests prove a single enter or exit.
        if (!log.empty() && (log.back() == s || log.back() == s + "*")) {
            log.back() = s + "*";
            return;
        }
        log.push_back(s);
    }
    V log;
};

TEST_F(HoverListenerTest, EnterOnceStayEveryFrameExitOnceThenOut) {
    Listen();
    Press(Screen(0, 0));
    EXPECT_TRUE(arrow->activeSelf()) << "indicators show at the pick";
    Move(Screen(3, 0), 200);  // onto the bowl, and staying
    Move(Screen(-3, 0), 200);  // off it
    Release();
    EXPECT_FALSE(arrow->activeSelf());
    // The first "out*" comes from the frames before the piece reaches the bowl, the second from
    // those after it has left.
    EXPECT_EQ(log, (V{"pick", "out*", "enter:Bowl", "in:Bowl*", "exit:Bowl", "out*", "drop", "dropOut"}));
}

TEST_F(HoverListenerTest, DropInOnATargetAndDropOutOnNothing) {
    Listen();
    Press(Screen(0, 0));
    Move(Screen(3, 0), 200);
    log.clear();
    Release();
    EXPECT_EQ(log, (V{"drop", "dropIn:Bowl"}));

    // Dropped where only its own collider lies (the default trigger always sees it): a drop-out.
    Press(Screen(3, 0));
    // The piece landed at x = 3 on the bowl, so it is pressed there.
    Move(Screen(-3, 0), 200);
    log.clear();
    Release();
    EXPECT_EQ(log, (V{"drop", "dropOut"}));
}

TEST_F(HoverListenerTest, AQuickFingerLetGoOverTheTargetDropsOnIt) {
    // One frame on the bowl, then up: the piece still trails, but lands under the finger.
    Listen();
    Press(Screen(0, 0));
    Move(Screen(1.5f, 0));
    Move(Screen(3, 0));
    log.clear();
    Release();
    // The follow has had only a few frames and would still be short of the bowl; the release puts
    // the piece at the finger's place before the drop is judged.
    EXPECT_NEAR(Pos().x, 3, 0.01f);
    EXPECT_EQ(log, (V{"drop", "dropIn:Bowl"}));
}

TEST_F(HoverListenerTest, MovesThatArriveWithTheReleaseInOneSlowFrameStillCount) {
    struct Case {
        const char* name;
        std::vector<Vec2> before, slow;  // moves in frames of their own, then with the release
        float x;                         // where the piece lands
        V drop;                          // what the drop reports
    };
    const Case cases[] = {
        {"the last moves onto the bowl", {Screen(1, 0)}, {Screen(2, 0), Screen(3, 0)}, 3, {"drop", "dropIn:Bowl"}},
        {"the whole drag in the release's frame", {}, {Screen(1, 0), Screen(2, 0), Screen(3, 0)}, 3,
         {"drop", "dropIn:Bowl"}},
        {"the last moves off the bowl", {Screen(3, 0)}, {Screen(0, 2), Screen(-2, 2)}, -2, {"drop", "dropOut"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Listen();
        Press(Screen(0, 0));
        // 200 frames for each of these moves let the piece settle, so the third case starts from a
        // real hover over the bowl and shows that the drop goes by the last place, not by that
        // hover.
        for (Vec2 p : c.before) Move(p, 200);
        log.clear();
        // Queued without running a frame; the Release below then delivers them together with the
        // lift.
        for (Vec2 p : c.slow) ScriptedInput::Move(p);
        Release();
        EXPECT_NEAR(Pos().x, c.x, 0.01f) << "it lands where the finger let go";
        ASSERT_GE(log.size(), 2u);
        // Only the last two entries count, because the moves handled in the slow frame may report
        // hovers ahead of the drop. The size check above keeps the iterator from stepping before
        // the start.
        EXPECT_EQ(V(log.end() - 2, log.end()), c.drop);
        engine::Engine::Reset();
        log.clear();
        events.clear();
        SetUp();
    }
}

TEST_F(HoverListenerTest, MismatchedIndicatorsShowNoneAndUnlistedRemovalsStillCount) {
    // Lists set in a scene are mapped at creation: one target, two indicators.
    Piece();
    auto& bowl = Box("Bowl", {3, 0, 1});
    auto& i1 = SceneObject::Create("I1");
    auto& i2 = SceneObject::Create("I2");
    i1.SetActive(false);
    engine::Ref<SpriteDragHoverListener> l;
    {
        // Awake waits for the end of a build scope, so the fields are in place by then.
        auto& built = engine::Instantiate(
            std::make_shared<engine::Template>("t",
                                               [&](engine::Transform* parent) -> SceneObject& {
                                                   // The builder captures the bowl and the indicators
                                                   // by reference, so the template must not be used
                                                   // after this test ends.
                                                   auto& o = SceneObject::Create("Listener", parent);
                                                   auto& c = o.AddComponent<SpriteDragHoverListener>();
                                                   c.specifiedTargets.emplace_back(bowl.GetComponent<engine::Collider2D>());
                                                   c.specifiedTargetIndicators.emplace_back(&i1.transform());
                                                   c.specifiedTargetIndicators.emplace_back(&i2.transform());
                                                   return o;
                                               }),
            nullptr);
        l = built.GetComponent<SpriteDragHoverListener>();
    }
    // Two indicators for one target leave the pairing unclear, so none is mapped and I1, hidden
    // above, stays hidden. The target itself is still listed, as the next check shows.
    l->SetIndicatorVisiable(true);
    EXPECT_FALSE(i1.activeSelf()) << "no indicator mapped";
    EXPECT_TRUE(l->IsSpecifiedTarget(bowl.GetComponent<engine::Collider2D>()));
    l->RemoveSpecifiedTarget(drag->gameObject(), false);  // never listed
    // The count of removals goes up even though the piece was never a target, while the list keeps
    // its one entry, the bowl.
    EXPECT_EQ(l->RemovedSpecifiedTargetCount(), 1);
    EXPECT_EQ(l->targetCount(), 1);
}

}  // namespace
