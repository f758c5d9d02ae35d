/*
 * Plays scripted presses and releases at screen points and compares the order of the events that
 * come out with an expected list of strings. The first tests cover SpriteTouch and
 * SpriteTouchLock, which report touches on their own collider. The later ones cover
 * SpriteLayerInputManager, which sends messages to the objects under the finger or, when
 * messageReceiver is set, to that one object instead. Input is queued first and takes effect when
 * Run() plays it, so each check has to come after a Run().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "src/core/input_util.h"
#include "src/tools/sprite/sprite_layer_input_manager.h"
#include "src/tools/sprite/sprite_touch.h"
#include "src/tools/sprite/sprite_touch_lock.h"
#include "test_support.h"

using engine::ScriptedInput;
using engine::Vec2;

namespace {

constexpr Vec2 kCentre{384, 568};  // world origin on the 768 x 1136 screen; 100 px per unit

class SpriteTouchTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::SetScreenSize({768, 1136});
        auto& cam = engine::SceneObject::Create("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();
    }
    void TearDown() override {
        // isOnUI is static and would carry over into the next test, whose presses would then count
        // as being on the UI.
        InputUtil::isOnUI = false;
        EngineTest::TearDown();
    }
    static engine::SceneObject& Box(const char* name, engine::Vec3 pos, int layer = 0) {
        auto& o = engine::SceneObject::Create(name);
        o.transform().setPosition(pos);
        o.setLayer(layer);
        o.AddComponent<engine::BoxCollider2D>();
        return o;
    }
    // Serves both touch components, since it needs no more than the three events. The lambdas keep
    // a reference to log, so log has to outlive the events they may receive.
    template <class T>
    static void Record(T& t, std::vector<std::string>& log) {
        t.onDown().AddListener([&log] { log.push_back("down"); });
        t.onClick().AddListener([&log] { log.push_back("click"); });
        t.onUp().AddListener([&log] { log.push_back("up"); });
    }
    static void Run() { ScriptedInput::RunUntilIdle(); Frames(2); }
};

using Log = std::vector<std::string>;

TEST_F(SpriteTouchTest, PressClickRelease) {
    auto& o = Box("cup", {0, 0, 0});
    auto& t = o.AddComponent<SpriteTouch>();
    t.layerMask = engine::LayerMask::Of(0);
    Log log;
    Record(t, log);

    ScriptedInput::Tap(kCentre);
    Run();
    // The click comes before the up, although it takes the release to decide whether there is a
    // click.
    EXPECT_EQ(log, (Log{"down", "click", "up"}));

    log.clear();  // held past the click window
    ScriptedInput::Press(kCentre);
    ScriptedInput::WaitSeconds(0.6f);
    ScriptedInput::Release(kCentre);
    Run();
    EXPECT_EQ(log, (Log{"down", "up"}));

    log.clear();  // released off the collider
    ScriptedInput::Press(kCentre);
    ScriptedInput::WaitFrames(1);
    // 300 pixels are 3 units, well clear of the cup; the up still arrives because the press began
    // on it.
    ScriptedInput::Release(kCentre + Vec2{300, 0});
    Run();
    EXPECT_EQ(log, (Log{"down", "up"}));

    log.clear();  // collider off: inert
    t.setTouchEnable(false);
    ScriptedInput::Tap(kCentre);
    Run();
    EXPECT_TRUE(log.empty());
}

TEST_F(SpriteTouchTest, PressesThatAreNotTheObjects) {
    struct Case {
        const char* what;
        bool maskNothing, onUI, otherOnTop;
    };
    for (Case c : {Case{"default mask matches nothing", true, false, false},
                   Case{"press on the UI", false, true, false},
                   Case{"another collider comes first", false, false, true}}) {
        // The fixture sets up the scene once per test, so each case rebuilds it by hand; otherwise
        // the cups and lids of earlier cases would lie at the same spot.
        engine::Engine::Reset();
        SetUp();
        auto& o = Box("cup", {0, 0, 0});
        auto& t = o.AddComponent<SpriteTouch>();
        if (!c.maskNothing) t.layerMask = engine::LayerMask::Everything();
        // lid has a collider but no SpriteTouch: merely lying in front is enough to keep the press
        // from the cup.
        if (c.otherOnTop) Box("lid", {0, 0, -1});  // nearer the camera
        InputUtil::isOnUI = c.onUI;
        Log log;
        Record(t, log);
        ScriptedInput::Tap(kCentre);
        Run();
        EXPECT_TRUE(log.empty()) << c.what;
        InputUtil::isOnUI = false;
    }
}

TEST_F(SpriteTouchTest, LockTakesItsColliderAtStartAndEndsEveryPress) {
    auto& o = Box("lock", {0, 0, 0});
    auto& t = o.AddComponent<SpriteTouchLock>();
    t.layerMask = engine::LayerMask::Everything();
    Log log;
    Record(t, log);
    ScriptedInput::Press(kCentre);
    ScriptedInput::WaitSeconds(1.f);
    ScriptedInput::Release(kCentre);
    Run();
    EXPECT_EQ(log, (Log{"down", "up"}));
    EXPECT_FALSE(t.m_isDown);
}

// Records every router message with the record's state at that moment.
class Receiver : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    bool moves = true;  // record "OnMove" (consecutive ones collapsed)
    SpriteLayerInputManager::TouchEventPtr last;
    // Name and message go into one entry, so a log shared by several receivers shows who heard
    // what, and in which order.
    void Note(const char* m, const SpriteLayerInputManager::TouchEventPtr& e) {
        log->push_back(gameObject().name() + ":" + m);
        last = e;
    }
    void Down(SpriteLayerInputManager::TouchEventPtr e) { Note("down", e); }
    // A finger that stays down can bring a move in frame after frame, so a move is dropped when
    // the latest entry is already this object's move. A dropped move also leaves last as it was,
    // because Note() is not called.
    void Move(SpriteLayerInputManager::TouchEventPtr e) { if (moves && (log->empty() || log->back() != gameObject().name() + ":move")) Note("move", e); }
    void Up(SpriteLayerInputManager::TouchEventPtr e) { Note("up", e); }
    void Click(SpriteLayerInputManager::TouchEventPtr e) { Note("click", e); }
    void ClickNone(SpriteLayerInputManager::TouchEventPtr e) { Note("none", e); }
    static void Messages(engine::MessageTable& t) {
        t.on("OnDown", &Receiver::Down);
        t.on("OnMove", &Receiver::Move);
        t.on("OnUp", &Receiver::Up);
        t.on("OnClick", &Receiver::Click);
        t.on("OnClickNone", &Receiver::ClickNone);
    }
};

class RouterTest : public SpriteTouchTest {
protected:
    void SetUp() override {
        SpriteTouchTest::SetUp();
        router = &engine::SceneObject::Create("Router").AddComponent<SpriteLayerInputManager>();
        // With moves off, the entries of A and B do not depend on how many frames a press lasts.
        Listen(Box("A", {0, 0, 0})).moves = false;
        Listen(Box("B", {2, 0, 0})).moves = false;
    }
    Receiver& Listen(engine::SceneObject& o) {
        auto& r = o.AddComponent<Receiver>();
        r.log = &log;
        return r;
    }
    static void PressRelease(Vec2 a, Vec2 b) {
        ScriptedInput::Press(a);
        // The waits put press, move and release into different frames, so the router sees the
        // finger at a before it is at b.
        ScriptedInput::WaitFrames(1);
        ScriptedInput::Move(b);
        ScriptedInput::WaitFrames(1);
        ScriptedInput::Release(b);
        Run();
    }
    SpriteLayerInputManager* router = nullptr;
    Log log;
};

TEST_F(RouterTest, DeliveryWithoutAReceiver) {
    // b is 2 units to the right, on box B; none is 3 units up, above both boxes.
    const Vec2 a = kCentre, b = kCentre + Vec2{200, 0}, none = kCentre + Vec2{0, 300};
    ScriptedInput::Tap(a);
    Run();
    EXPECT_EQ(log, (Log{"A:down", "A:click", "A:up"}));

    log.clear();  // A released over B: B first, then A; no click
    PressRelease(a, b);
    EXPECT_EQ(log, (Log{"A:down", "B:up", "A:up"}));

    log.clear();  // A released over nothing
    PressRelease(a, none);
    EXPECT_EQ(log, (Log{"A:down", "A:up"}));

    log.clear();  // empty space reaches nobody
    ScriptedInput::Tap(none);
    Run();
    EXPECT_TRUE(log.empty());
}

TEST_F(RouterTest, ReceiverGetsEverythingAndKeepsTheRecord) {
    auto& rx = engine::SceneObject::Create("R");
    Receiver& r = Listen(rx);
    router->messageReceiver = &rx;
    const Vec2 none = kCentre + Vec2{0, 300};

    ScriptedInput::Tap(none);
    Run();
    // A press on nothing gives the receiver no down, and its tap ends in a none instead of a
    // click.
    EXPECT_EQ(log, (Log{"R:move", "R:none", "R:up"}));

    log.clear();  // press on nothing, release over A: no click
    PressRelease(none, kCentre);
    // A carries a Receiver too, yet logs nothing here: with messageReceiver set, the object under
    // the finger is not told.
    EXPECT_EQ(log, (Log{"R:move", "R:up"}));
    ASSERT_TRUE(r.last);
    EXPECT_EQ(r.last->pointerOnObject.get()->name(), "A");
    EXPECT_FALSE(r.last->pressObject);
    // 300 pixels above the centre are 3 units. pressPosition keeps the starting point, while
    // position has followed the finger to the release over A.
    EXPECT_NEAR(r.last->pressPosition.y, 3.f, 1e-4);
    EXPECT_NEAR(r.last->position.x, 0.f, 1e-4);
    EXPECT_FALSE(router->m_event);
}

TEST_F(RouterTest, UIAndMultiTouchFrames) {
    // A press that moves over the UI is still completed while isCheckMoveOnPGUI is set.
    ScriptedInput::Press(kCentre);
    Run();
    InputUtil::isOnUI = true;
    ScriptedInput::Release(kCentre);
    Run();
    EXPECT_EQ(log.back(), "A:up");

    // Cleared: the release over the UI is never seen, and the next press starts afresh.
    router->isCheckMoveOnPGUI = false;
    InputUtil::isOnUI = false;
    log.clear();
    ScriptedInput::Press(kCentre);
    Run();
    // The unfinished record is kept so that the check below can tell whether the router has
    // carried it on.
    auto first = router->m_event;
    InputUtil::isOnUI = true;
    ScriptedInput::Release(kCentre);
    Run();
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:up"), 0);
    InputUtil::isOnUI = false;
    ScriptedInput::Tap(kCentre);
    Run();
    EXPECT_NE(router->m_event, first);
    EXPECT_EQ(log.back(), "A:up");

    // Two fingers: the frame is skipped whole.
    log.clear();
    ScriptedInput::Press(kCentre, 0);
    // The first finger is on A and the second on empty space. Both presses are queued before one
    // Run() and both releases before the next, so that neither finger is handled as a single
    // touch.
    ScriptedInput::Press(kCentre + Vec2{0, 300}, 1);
    Run();
    ScriptedInput::Release(0);
    ScriptedInput::Release(1);
    Run();
    EXPECT_TRUE(log.empty());
}

}  // namespace
