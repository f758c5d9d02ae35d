/*
 * Moves box colliders in and out of a kinematic trigger zone and checks what the components on
 * that zone report. The fixture builds the zone and hooks the listener's callbacks to a shared
 * string log; a test then places a piece, steps frames and compares the log. A contact reaches the
 * log only if its collider was listed with the listener, either by filling targetListenColliders
 * before the first frame or through addCollider. The last test leaves the log aside and covers two
 * other sprite components.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "src/tools/sprite/handle_target.h"
#include "src/tools/sprite/trigger_listener.h"
#include "src/tools/sprite/trigger_target.h"
#include "test_support.h"

namespace {

using Log = std::vector<std::string>;

class TriggerRelaysTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& zone = engine::SceneObject::Create("Zone");
        auto& box = zone.AddComponent<engine::BoxCollider2D>();
        box.setIsTrigger(true);
        zone.AddComponent<engine::Rigidbody2D>().setBodyType(engine::RigidbodyType2D::Kinematic);
        listener = &zone.AddComponent<TriggerListener>();
        auto& l = *listener;
        l.callBack.onContactEnter.AddListener([this] { log.push_back("enter"); });
        // Stay can be raised on many frames in a row, so repeats are folded into one entry and the
        // expected logs don't depend on how many frames were stepped.
        l.callBack.onContactStay.AddListener([this] { if (log.empty() || log.back() != "stay") log.push_back("stay"); });
        l.callBack.onContactExit.AddListener([this] { log.push_back("exit"); });
        l.callBack2O.onContactEnter.AddListener([this](engine::SceneObject& other, engine::SceneObject& own) {
            log.push_back("enter2:" + other.name() + ">" + own.name());
        });
        l.callBack2O.onContactExit.AddListener([this](engine::SceneObject&, engine::SceneObject&) { log.push_back("exit2"); });
    }
    // The zone stays where it was created, so a piece at x 0 overlaps it and one moved to x 10 has
    // left it.
    static engine::SceneObject& Piece(const char* name, float x) {
        auto& o = engine::SceneObject::Create(name);
        o.transform().setPosition({x, 0, 0});
        o.AddComponent<engine::BoxCollider2D>();
        return o;
    }
    TriggerListener* listener = nullptr;
    Log log;
};

TEST_F(TriggerRelaysTest, TriggerOnceReportsTheEntryOnlyOnce) {
    auto& piece = Piece("candy", 0);
    listener->triggerOnce = true;
    listener->targetListenColliders.emplace_back(piece.GetComponent<engine::BoxCollider2D>());
    Frames(4);
    EXPECT_EQ(log, (Log{"enter", "enter2:candy>Zone", "stay"}));
    log.clear();
    piece.transform().setPosition({10, 0, 0});
    Frames(3);
    piece.transform().setPosition({0, 0, 0});
    Frames(3);
    // The second entry still gives a stay, but neither enter nor enter2, since triggerOnce has
    // already been used up for this piece.
    EXPECT_EQ(log, (Log{"exit", "exit2", "stay"}));

    // The mark outlives removal and re-adding.
    log.clear();
    piece.transform().setPosition({10, 0, 0});
    Frames(3);
    listener->removeListenCollider(*piece.GetComponent<engine::BoxCollider2D>());
    listener->addCollider(*piece.GetComponent<engine::BoxCollider2D>());
    piece.transform().setPosition({0, 0, 0});
    Frames(3);
    EXPECT_EQ(log, (Log{"exit", "exit2", "stay"}));
}

TEST_F(TriggerRelaysTest, UnlistedContactsRaiseNothingButAreLogged) {
    Piece("stranger", 0);
    engine::LogCapture cap;
    Frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(cap.Contains("enter"));
}

TEST_F(TriggerRelaysTest, MatchingIsByObject) {
    // Two listed colliders on one object: one report each.
    auto& piece = Piece("double", 0);
    auto& second = piece.AddComponent<engine::BoxCollider2D>();
    listener->addCollider(*piece.GetComponent<engine::BoxCollider2D>());
    listener->addCollider(second);
    // Added before start: kept, and not listed twice.
    listener->targetListenColliders.emplace_back(&second);
    // The first frames start the listener, which merges the pre-filled list with the colliders
    // added by call; second came in both ways, yet the final size is 2.
    Frames(3);
    int enters = 0;
    // The comparison adds 0 or 1, and an "enter2:..." entry is a different string, so it isn't
    // counted.
    for (auto& s : log) enters += s == "enter";
    EXPECT_EQ(enters, 4);  // two colliders overlap, each matches two listened ones
    EXPECT_EQ(listener->m_targetListenColliders.size(), 2u);
}

TEST_F(TriggerRelaysTest, TriggerTargetAndHandleTarget) {
    auto& zone = *engine::SceneObject::Find("Zone");
    auto& t = zone.AddComponent<TriggerTarget>();
    std::vector<std::string> got;
    t.OnContactEnter.AddListener([&](engine::Collider2D& c) { got.push_back(c.gameObject().name()); });
    auto& h = Piece("tool", 0).AddComponent<HandleTarget>();
    // The arrow is created after HandleTarget was added, yet before the first frame, and is still
    // found.
    engine::SceneObject::Create("Arrow", &h.transform());
    Frames(2);
    EXPECT_EQ(got, (std::vector<std::string>{"tool"}));
    ASSERT_TRUE(h.arrow);
    EXPECT_EQ(h.arrow->name(), "Arrow");
    EXPECT_EQ(h.col.get(), h.GetComponent<engine::Collider2D>());
}

}  // namespace
