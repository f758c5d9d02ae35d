/*
 * Lets two boxes drop onto a floor until they sleep, then checks what wakes them and which contact
 * calls a sleeping or woken body causes. Build lays out the same scene for each test, and a Log
 * component added to one object records the calls it receives in order. Tests first run 240 frames
 * to reach the sleeping state and clear the log where earlier calls would blur the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/contact_receiver2d.h"
#include "engine/physics/rigidbody2d.h"
#include "test_support.h"

using namespace engine;

namespace {

class SleepingTest : public testing_support::EngineTest {};

// Each entry is the call's name and the other object's name, such as "CollisionEnter:Floor", so
// one string comparison checks both.
class Log : public Component, public Contact2DReceiver {
public:
    std::vector<std::string> calls;
    void OnTriggerEnter2D(Collider2D& o) override { calls.push_back("TriggerEnter:" + o.gameObject().name()); }
    void OnTriggerStay2D(Collider2D& o) override { calls.push_back("TriggerStay:" + o.gameObject().name()); }
    void OnTriggerExit2D(Collider2D& o) override { calls.push_back("TriggerExit:" + o.gameObject().name()); }
    void OnCollisionEnter2D(Collision2D& c) override { calls.push_back("CollisionEnter:" + c.gameObject()->name()); }
    void OnCollisionStay2D(Collision2D& c) override { calls.push_back("CollisionStay:" + c.gameObject()->name()); }
    void OnCollisionExit2D(Collision2D& c) override { calls.push_back("CollisionExit:" + c.gameObject()->name()); }
    bool Has(const std::string& s) const { return std::find(calls.begin(), calls.end(), s) != calls.end(); }
};

// Plain pointers into the engine's scene, which owns the objects. They are good until
// Engine::Reset, so a new Scene has to be built after each reset.
struct Scene {
    BoxCollider2D* floor = nullptr;
    Rigidbody2D* a = nullptr;  // under a holder object, so a parent move can be tried
    Rigidbody2D* b = nullptr;
    Transform* holder = nullptr;
    Transform* bystander = nullptr;  // no physics on it
};

// The floor is 1 high and centred on y = 0, so its top is at 0.5. The pieces are 0.5 high, so they
// come to rest with their centres at 0.5 + 0.25 = 0.75, the height the tests expect. They start at
// y = 2 and are 6 apart, so they don't touch each other.
Scene Build() {
    Scene s;
    auto& floor = SceneObject::Create("Floor");
    floor.transform().setPosition({0, 0, 0});
    s.floor = &floor.AddComponent<BoxCollider2D>();
    s.floor->setSize({20, 1});
    auto& holder = SceneObject::Create("Holder");
    s.holder = &holder.transform();
    auto piece = [](const std::string& name, Vec3 at, Transform* parent) -> Rigidbody2D& {
        auto& o = SceneObject::Create(name, parent);
        o.transform().setPosition(at);
        o.AddComponent<BoxCollider2D>().setSize({0.5f, 0.5f});
        return o.AddComponent<Rigidbody2D>();
    };
    s.a = &piece("A", {-3, 2, 0}, s.holder);
    s.b = &piece("B", {3, 2, 0}, nullptr);
    s.bystander = &SceneObject::Create("Bystander").transform();
    return s;
}

TEST_F(SleepingTest, RestingBodiesFallAsleepAndStayQuiet) {
    Scene s = Build();
    auto& log = s.a->gameObject().AddComponent<Log>();
    // A check early in the fall shows that the later sleep comes from resting and isn't the state
    // a body starts in.
    Frames(15);
    EXPECT_TRUE(s.a->IsAwake()) << "still falling";
    Frames(225);
    EXPECT_TRUE(s.a->IsSleeping());
    EXPECT_TRUE(s.b->IsSleeping());
    EXPECT_NEAR(s.a->transform().position().y, 0.75f, 0.03f);
    ASSERT_FALSE(log.calls.empty());
    // The landing has to be the first thing reported; stays may follow until the pair sleeps.
    EXPECT_EQ(log.calls.front(), "CollisionEnter:Floor");
    log.calls.clear();
    Frames(30);
    EXPECT_TRUE(log.calls.empty()) << "a sleeping pair sends no stays";
    EXPECT_TRUE(s.a->IsSleeping());
}

TEST_F(SleepingTest, OnlyARealMoveOfItsTransformWakesABody) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> act;
        bool wakesA;
    };
    // Each case changes the settled scene once and says whether A must wake. The cases that must
    // not wake it include writes that leave its pose as it was and moves of unrelated objects.
    const std::vector<Case> cases{
        {"nothing", [](Scene&) {}, false},
        {"the same position and rotation set again",
         [](Scene& s) {
             Transform& t = s.a->transform();
             t.setPosition(t.position());
             t.setEulerAngles(t.eulerAngles());
         },
         false},
        {"an object without physics moved", [](Scene& s) { s.bystander->setPosition({1, 1, 0}); }, false},
        {"another body moved", [](Scene& s) { s.b->transform().setPosition({3, 3, 0}); }, false},
        {"moved up", [](Scene& s) { s.a->transform().setPosition({-3, 3, 0}); }, true},
        {"rotated", [](Scene& s) { s.a->transform().setEulerAngles({0, 0, 30}); }, true},
        {"its parent moved", [](Scene& s) { s.holder->setPosition({0, 1, 0}); }, true},
        {"its parent put under a moved object",
         [](Scene& s) {
             // The holder keeps its local position under the new parent, so the parent's height of
             // 1 lifts the holder and A with it.
             s.bystander->setPosition({0, 1, 0});
             s.holder->SetParent(s.bystander, false);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh world, so a body woken by one case can't affect the next.
        Engine::Reset();
        Scene s = Build();
        Frames(240);
        ASSERT_TRUE(s.a->IsSleeping());
        ASSERT_TRUE(s.b->IsSleeping());
        Vec3 before = s.a->transform().position();
        c.act(s);
        Frames(3);  // a fixed step or two
        EXPECT_EQ(s.a->IsAwake(), c.wakesA);
        if (!c.wakesA) {
            // A few more frames catch a late wake or a slow drift that the first check would miss.
            Frames(10);
            EXPECT_TRUE(s.a->IsSleeping());
            EXPECT_NEAR(s.a->transform().position().y, before.y, 1e-5f);
        } else {
            Frames(120);  // falls back onto the floor
            EXPECT_NEAR(s.a->transform().position().y, 0.75f, 0.05f);
        }
    }
}

TEST_F(SleepingTest, WokenBodyReportsItsContactsAgain) {
    Scene s = Build();
    auto& log = s.a->gameObject().AddComponent<Log>();
    Frames(240);
    ASSERT_TRUE(s.a->IsSleeping());
    log.calls.clear();
    // Lifting A from 0.75 back to 2 breaks the contact, and the fall then makes it anew. The log
    // was cleared just before, so the exit, enter and stay must all come from this move.
    s.a->transform().setPosition({-3, 2, 0});
    Frames(90);
    EXPECT_TRUE(log.Has("CollisionExit:Floor"));
    EXPECT_TRUE(log.Has("CollisionEnter:Floor"));
    EXPECT_TRUE(log.Has("CollisionStay:Floor"));
}

TEST_F(SleepingTest, TriggerMovedOverASleepingBodyReportsItWithoutWakingIt) {
    Scene s = Build();
    Frames(240);
    ASSERT_TRUE(s.b->IsSleeping());
    auto& zoneObj = SceneObject::Create("Zone");
    // The circle reaches 0.5 from its centre, far from both boxes at y = 0.75, so the log must
    // still be empty after the first frames.
    zoneObj.transform().setPosition({0, 5, 0});
    auto& zone = zoneObj.AddComponent<CircleCollider2D>();
    zone.setRadius(0.5f);
    zone.setIsTrigger(true);
    auto& log = zoneObj.AddComponent<Log>();
    Frames(2);
    EXPECT_TRUE(log.calls.empty());
    zoneObj.transform().setPosition(s.b->transform().position());
    Frames(3);  // a fixed step or two
    // Comparing the whole log also rules out a TriggerStay while B sleeps.
    EXPECT_EQ(log.calls, std::vector<std::string>{"TriggerEnter:B"});
    EXPECT_TRUE(s.b->IsSleeping()) << "a trigger pushes nothing";
    zoneObj.transform().setPosition({0, 5, 0});
    Frames(3);  // a fixed step or two
    EXPECT_EQ(log.calls.back(), "TriggerExit:B");
}

}  // namespace
