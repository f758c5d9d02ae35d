/*
 * Tests of 2D colliders, bodies, contact calls, spatial queries and joints. Most tests build a few
 * objects with Make, advance the engine by Frames or by single 0.02 s steps, and compare positions
 * or the log of a Recorder. Motion and contact calls need steps, except that disabling a collider
 * reports its exits at once. Queries need none: they see a moved, disabled or newly added collider
 * straight away. Expected values follow from the shapes' sizes, with small margins for the solver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/contact_receiver2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "test_support.h"

using namespace engine;

namespace {

class PhysicsTest : public testing_support::EngineTest {};

// Records every contact call it gets as "Kind:otherName".
class Recorder : public Component, public Contact2DReceiver {
public:
    std::vector<std::string> log;
    // Enter and exit calls are logged every time, so a duplicate would show up in the comparison.
    void OnTriggerEnter2D(Collider2D& o) override { log.push_back("TriggerEnter:" + o.gameObject().name()); }
    void OnTriggerStay2D(Collider2D& o) override { Note("TriggerStay:" + o.gameObject().name()); }
    void OnTriggerExit2D(Collider2D& o) override { log.push_back("TriggerExit:" + o.gameObject().name()); }
    void OnCollisionEnter2D(Collision2D& c) override { log.push_back("CollisionEnter:" + c.gameObject()->name()); }
    void OnCollisionStay2D(Collision2D& c) override { Note("CollisionStay:" + c.gameObject()->name()); }
    void OnCollisionExit2D(Collision2D& c) override { log.push_back("CollisionExit:" + c.gameObject()->name()); }

private:
    // Stays are collapsed so the log reads as a sequence of phases.
    void Note(const std::string& s) {
        // Only a repeat of the last entry is dropped: Enter, Stay, Stay, Exit is logged as three
        // entries. Stays that alternate between two partners would all be kept.
        if (log.empty() || log.back() != s) log.push_back(s);
    }
};

// Creates an object with one component of type C. The position is a world position even under a
// parent, and it is set before the component is added, so a collider starts out in its place.
template <class C>
C& Make(const std::string& name, Vec3 pos, Transform* parent = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.transform().setPosition(pos);
    return o.AddComponent<C>();
}

TEST_F(PhysicsTest, DroppedPieceComesToRestOnStaticFloor) {
    // The floor gets no Rigidbody2D, which is what makes it static.
    auto& floor = Make<BoxCollider2D>("Floor", {0, 0, 0});
    floor.setSize({10, 1});
    auto& piece = Make<BoxCollider2D>("Piece", {0.3f, 3, 0});
    piece.setSize({0.5f, 0.5f});
    auto& rb = piece.gameObject().AddComponent<Rigidbody2D>();
    auto& rec = piece.gameObject().AddComponent<Recorder>();

    Frames(60);
    EXPECT_LT(piece.transform().position().y, 2.0f) << "falls under gravity";
    Frames(180);
    // Floor top at 0.5, piece half height 0.25 (Box2D keeps a small skin between them).
    EXPECT_NEAR(piece.transform().position().y, 0.75f, 0.03f);
    EXPECT_NEAR(piece.transform().position().x, 0.3f, 0.01f);
    EXPECT_NEAR(rb.velocity().magnitude(), 0.f, 0.05f);
    ASSERT_FALSE(rec.log.empty());
    EXPECT_EQ(rec.log.front(), "CollisionEnter:Floor");
    // A last entry of Stay means that the piece is still in contact. A bounce at the end would
    // have left an Exit there.
    EXPECT_EQ(rec.log.back(), "CollisionStay:Floor");
}

TEST_F(PhysicsTest, PiecesPileUpInsideEdgeBowl) {
    auto& bowl = Make<EdgeCollider2D>("Bowl", {0, 0, 0});
    // An open line of four points: a flat bottom at y = 0 from -1.5 to 1.5, with sloping sides
    // that rise to y = 2.
    bowl.setPoints({{-2, 2}, {-1.5f, 0}, {1.5f, 0}, {2, 2}});
    std::vector<Transform*> pieces;
    for (int i = 0; i < 6; ++i) {
        // The starts are 0.4 apart in x, wider than a piece at 0.37, and 0.6 apart in height. No
        // two pieces overlap at first, and they land one after another.
        auto& c = Make<BoxCollider2D>("P" + std::to_string(i), {-1.f + 0.4f * i, 3.f + i * 0.6f, 0});
        c.setSize({0.37f, 0.39f});
        c.gameObject().AddComponent<Rigidbody2D>();
        pieces.push_back(&c.transform());
    }
    Frames(400);
    for (Transform* t : pieces) {
        Vec3 p = t->position();
        EXPECT_GT(p.y, 0.f) << t->gameObject().name();
        // The rim is at y = 2, so a piece below it and above 0 has neither jumped out nor fallen
        // through the line.
        EXPECT_LT(p.y, 2.f) << t->gameObject().name();
        EXPECT_LT(std::fabs(p.x), 2.f) << t->gameObject().name();
    }
}

TEST_F(PhysicsTest, TriggerEnterStayExitAsKinematicMoverPassesThrough) {
    auto& zone = Make<BoxCollider2D>("Zone", {0, 0, 0});
    zone.setSize({2, 2});
    zone.setIsTrigger(true);
    auto& zoneRec = zone.gameObject().AddComponent<Recorder>();
    auto& mover = Make<CircleCollider2D>("Mover", {-3, 0, 0});
    mover.setRadius(0.25f);
    // A kinematic body ignores gravity, so the mover is only ever where the loop puts it.
    mover.gameObject().AddComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
    auto& moverRec = mover.gameObject().AddComponent<Recorder>();

    for (int i = 0; i <= 60; ++i) {  // -3 .. +3 by 0.1, one fixed step per position
        // The zone reaches from -1 to 1 and the circle has a radius of 0.25, so they touch while x
        // lies roughly between -1.25 and 1.25. The path starts and ends well outside that, which
        // gives one enter and one exit.
        mover.transform().setPosition({-3.f + 0.1f * i, 0, 0});
        Engine::Step(0.02f);
    }
    std::vector<std::string> zoneWant{"TriggerEnter:Mover", "TriggerStay:Mover", "TriggerExit:Mover"};
    std::vector<std::string> moverWant{"TriggerEnter:Zone", "TriggerStay:Zone", "TriggerExit:Zone"};
    EXPECT_EQ(zoneRec.log, zoneWant);
    EXPECT_EQ(moverRec.log, moverWant);
}

TEST_F(PhysicsTest, TriggerPairsNeedABodyAndDisablingExitsAtOnce) {
    auto& zone = Make<BoxCollider2D>("Zone", {0, 0, 0});
    zone.setIsTrigger(true);
    auto& zoneRec = zone.gameObject().AddComponent<Recorder>();
    Make<BoxCollider2D>("StaticNeighbour", {0.2f, 0, 0});  // no body on either side: silent
    // A child collider of a body: the body's object hears its contacts too.
    auto& holder = SceneObject::Create("Holder");
    holder.transform().setPosition({5, 0, 0});
    holder.AddComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
    auto& holderRec = holder.AddComponent<Recorder>();
    auto& tip = Make<CircleCollider2D>("Tip", {5, 0, 0}, &holder.transform());

    Engine::Step(0.02f);
    EXPECT_TRUE(zoneRec.log.empty());
    // Moving the holder carries Tip along from x = 5 to the centre of the zone.
    holder.transform().setPosition({0, 0, 0});
    Engine::Step(0.02f);
    // The zone is told of the collider's own object, Tip, and not of Holder, whose body it belongs
    // to.
    EXPECT_EQ(zoneRec.log, std::vector<std::string>{"TriggerEnter:Tip"});
    EXPECT_EQ(holderRec.log, std::vector<std::string>{"TriggerEnter:Zone"});

    tip.setEnabled(false);
    // The exit is already in the log with no step in between, so it was sent from within
    // setEnabled.
    EXPECT_EQ(zoneRec.log.back(), "TriggerExit:Tip");
    Engine::Step(0.02f);
    EXPECT_EQ(zoneRec.log.size(), 2u) << "no further calls once the collider is gone";
}

TEST_F(PhysicsTest, PointQueryTopMostFirstSkippingDisabledMaskedAndOutOfDepth) {
    auto& back = Make<BoxCollider2D>("Back", {0, 0, 5});
    // A smaller z is nearer, so Front at -1 comes before the objects at 0, and Back at 5 comes
    // last.
    auto& front = Make<BoxCollider2D>("Front", {0, 0, -1});
    auto& sameZEarly = Make<BoxCollider2D>("Early", {0, 0, 0});
    auto& child = Make<BoxCollider2D>("Child", {0, 0, 0}, &sameZEarly.transform());
    auto& late = Make<BoxCollider2D>("Late", {0, 0, 0});
    auto& off = Make<BoxCollider2D>("Off", {0, 0, -3});
    // Off and Inactive lie at z = -3, in front of Front, so they would head the list if they were
    // not skipped.
    off.setEnabled(false);
    auto& inactive = Make<BoxCollider2D>("Inactive", {0, 0, -3});
    inactive.gameObject().SetActive(false);
    auto& masked = Make<BoxCollider2D>("Masked", {0, 0, -4});
    masked.gameObject().setLayer(9);

    auto names = [](const std::vector<Collider2D*>& v) {
        std::vector<std::string> n;
        for (auto* c : v) n.push_back(c->gameObject().name());
        return n;
    };
    // All layers except 9, which hides Masked although it is the nearest of all at z = -4.
    LayerMask noNine(~(1u << 9));
    // At equal z the later one in the hierarchy comes first: Late, then Child, then its parent
    // Early.
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0.1f, 0.1f}, noNine)),
              (std::vector<std::string>{"Front", "Late", "Child", "Early", "Back"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}, noNine), &front);
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), &masked) << "layer 9 is in the default mask";
    // The depth range from -0.5 to 0.5 keeps only the three objects at z = 0, in the same order as
    // before.
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0, 0}, noNine, -0.5f, 0.5f)),
              (std::vector<std::string>{"Late", "Child", "Early"}));
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
    // A zero-length ray at a point is the same point query.
    RaycastHit2D hit = Physics2D::Raycast({0.1f, 0.1f}, {0, 0}, 0, noNine);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), &front);
    EXPECT_EQ(Physics2D::RaycastAll({0.1f, 0.1f}, {0, 0}, 0, noNine).size(), 5u);
    (void)back;
    (void)child;
    (void)late;
}

TEST_F(PhysicsTest, TopMostFollowsTheRenderersDrawOrderAndBoxFitsSprite) {
    auto sprite = Sprite::Create(Texture2D::Create(200, 100), "pic");  // 2 x 1 units
    auto make = [&](const char* name, int order, float z) -> BoxCollider2D& {
        auto& o = SceneObject::Create(name);
        o.transform().setPosition({0, 0, z});
        auto& sr = o.AddComponent<SpriteRenderer>();
        // The picture has to be set before the collider is added, because the box takes its size
        // from it at that point.
        sr.sprite = sprite;
        sr.setSortingOrder(order);
        return o.AddComponent<BoxCollider2D>();
    };
    auto& high = make("High", 5, 0);
    auto& low = make("Low", 0, -2);  // nearer, but a lower order in layer draws under
    EXPECT_EQ(high.size(), Vec2(2, 1));
    // The point lies inside the half size of 1 by 0.5 of both boxes, so the order of the two is
    // decided by drawing alone.
    auto all = Physics2D::OverlapPointAll({0.9f, 0.4f});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &high);
    EXPECT_EQ(all[1], &low);
    EXPECT_TRUE(Physics2D::OverlapPointAll({1.1f, 0}).empty());

    // A copy keeps the size it was given instead of fitting the picture again.
    high.setSize({0.5f, 0.5f});
    SceneObject& copy = Instantiate(high.gameObject());
    copy.transform().setPosition({10, 0, 0});
    EXPECT_EQ(copy.GetComponent<BoxCollider2D>()->size(), Vec2(0.5f, 0.5f));
    // The copy's box reaches 0.25 from its centre at x = 10, so (10.2, 0.2) is just inside it.
    EXPECT_EQ(Physics2D::OverlapPoint({10.2f, 0.2f}), copy.GetComponent<BoxCollider2D>());
}

TEST_F(PhysicsTest, ColliderOnScaledRotatedChildIsHitWhereDrawn) {
    // Parent scaled x2 and turned 90 degrees; the child box (1 x 0.5, offset (1, 0)) covers
    // world x in [-0.5, 0.5] and y in [1, 3] once both are applied.
    auto& parent = SceneObject::Create("Parent");
    parent.transform().setLocalScale({2, 2, 1});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    auto& box = Make<BoxCollider2D>("Box", {0, 0, 0}, &parent.transform());
    // Traced through: the offset (1, 0) doubles to (2, 0) and turns to (0, 2), the centre in world
    // space. The size 1 x 0.5 doubles to 2 x 1 and turns to 1 wide and 2 high.
    box.setSize({1, 0.5f});
    box.setOffset({1, 0});
    struct Case { Vec2 p; bool inside; };
    for (Case c : {Case{{0, 2}, true}, Case{{0.45f, 1.05f}, true}, Case{{-0.45f, 2.95f}, true},
                   Case{{0.6f, 2}, false}, Case{{0, 0.9f}, false}, Case{{2, 0}, false}, Case{{0, 3.1f}, false}}) {
        EXPECT_EQ(box.OverlapPoint(c.p), c.inside) << c.p;
        // The collider's own test and the query over all colliders must agree on each point.
        EXPECT_EQ(Physics2D::OverlapPoint(c.p) == &box, c.inside) << c.p;
    }
    Bounds b = box.bounds();
    EXPECT_NEAR(b.min().x, -0.5f, 1e-4f);
    EXPECT_NEAR(b.max().y, 3.f, 1e-4f);
    // Moving the parent moves the collider before the next frame.
    parent.transform().setPosition({10, 0, 0});
    EXPECT_TRUE(box.OverlapPoint({10, 2}));
    EXPECT_FALSE(box.OverlapPoint({0, 2}));
}

TEST_F(PhysicsTest, CircleBoxAndRayQueries) {
    auto& a = Make<CircleCollider2D>("A", {0, 0, 0});
    a.setRadius(0.5f);
    auto& b = Make<BoxCollider2D>("B", {3, 0, 0});
    // Circle query touches A only; a box query turned 45 degrees reaches B's corner.
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.2f, 0}, 0.75f).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapCircle({1.2f, 0}, 0.6f), nullptr);
    // Unturned, the box reaches 0.45 to the right, to x = 2.45. Turned by 45 degrees, its corner
    // reaches about 0.64, to x = 2.64, past B's edge at 2.5.
    EXPECT_EQ(Physics2D::OverlapBox({2, 0}, {0.9f, 0.9f}, 0), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({2, 0}, {0.9f, 0.9f}, 45), &b);
    // A ray from the left hits A first, then B; one starting inside A hits it at 0.
    auto hits = Physics2D::RaycastAll({-5, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.get(), &a);
    // A's left edge is at -0.5, which is 4.5 from the start at -5. That is also why the ray
    // limited to 4 below hits nothing.
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hits[1].point.x, 2.5f, 1e-3f);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).distance, 0.f);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 4.f));
    // Overlap between colliders.
    b.transform().setPosition({0.9f, 0, 0});
    EXPECT_TRUE(a.IsTouching(b));
    EXPECT_EQ(a.OverlapCollider(), std::vector<Collider2D*>{&b});
}

TEST_F(PhysicsTest, ConcavePolygonLeavesItsNotchEmpty) {
    auto& poly = Make<PolygonCollider2D>("U", {0, 0, 0});
    // A U shape whose notch spans x from -0.5 to 0.5 above y = -0.5. Treated as its convex hull,
    // it would wrongly contain (0, 0.5).
    poly.setPoints({{-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}});
    EXPECT_TRUE(poly.OverlapPoint({-0.75f, 0.5f}));
    EXPECT_TRUE(poly.OverlapPoint({0, -0.75f}));
    EXPECT_FALSE(poly.OverlapPoint({0, 0.5f})) << "inside the notch";
    poly.setEnabled(false);
    EXPECT_FALSE(poly.OverlapPoint({0, -0.75f}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, -0.75f}), nullptr);
}

TEST_F(PhysicsTest, KinematicPieceFallsOnceMadeDynamicAndReparentingKeepsPose) {
    auto& box = Make<BoxCollider2D>("Bark", {1, 5, 0});
    auto& rb = box.gameObject().AddComponent<Rigidbody2D>();
    rb.setBodyType(RigidbodyType2D::Kinematic);
    // Gravity would have pulled a dynamic body down by now. The unchanged height shows that the
    // kinematic one is left alone.
    Frames(30);
    EXPECT_FLOAT_EQ(box.transform().position().y, 5.f);

    auto& holder = SceneObject::Create("Holder");
    holder.transform().setPosition({-3, 2, 0});
    // Changing the parent keeps the world pose, so the box must still be at (1, 5) and the body
    // must not jump.
    box.transform().SetParent(&holder.transform());
    Frames(5);
    EXPECT_NEAR(box.transform().position().x, 1.f, 1e-4f);
    EXPECT_NEAR(box.transform().position().y, 5.f, 1e-4f);
    holder.transform().setPosition({-2, 2, 0});  // the body follows its new parent
    Frames(1);
    // The box sits 4 to the right of the holder (1 - -3), so with the holder at -2 the body
    // belongs at x = 2.
    EXPECT_NEAR(rb.position().x, 2.f, 1e-4f);

    rb.setBodyType(RigidbodyType2D::Dynamic);
    Frames(30);
    EXPECT_LT(box.transform().position().y, 4.f);
}

TEST_F(PhysicsTest, NoStepsAtTimeScaleZero) {
    auto& box = Make<BoxCollider2D>("Box", {0, 5, 0});
    box.gameObject().AddComponent<Rigidbody2D>();
    Time::setTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(box.transform().position().y, 5.f);
    // Running on at normal speed shows that the body had only stood still: it starts to fall from
    // the height it kept.
    Time::setTimeScale(1);
    Frames(30);
    EXPECT_LT(box.transform().position().y, 5.f);
}

TEST_F(PhysicsTest, HingeChainHangsFromFixedFirstLink) {
    // Links one unit apart along x; the first is kinematic, each next one hinged to the
    // previous one with the connected anchor at the previous link's centre.
    std::vector<Rigidbody2D*> links;
    for (int i = 0; i < 4; ++i) {
        auto& o = SceneObject::Create(std::to_string(i));
        o.transform().setPosition({static_cast<float>(i), 0, 0});
        auto& rb = o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>().setRadius(0.1f);
        // The kinematic first link is what the chain hangs from, since gravity does not move it.
        if (i == 0) rb.setBodyType(RigidbodyType2D::Kinematic);
        else {
            auto& j = o.AddComponent<HingeJoint2D>();
            j.autoConfigureConnectedAnchor = false;
            // The previous link, because a link is added to the list only at the end of its own
            // turn.
            j.connectedBody = links.back();
            // In the link's own space this is the centre of the link before it: for the link at x
            // = 2 it lies at x = 1. Both anchors therefore meet from the start, and the joint does
            // not have to pull them together.
            j.anchor = {-1, 0};
            j.connectedAnchor = {0, 0};
        }
        links.push_back(&rb);
    }
    float lowest = 0;
    // The lowest point is tracked frame by frame, because the chain may have swung up again by the
    // last frame. The straight chain is 3 long, so passing -2.5 means that it hung almost fully
    // down.
    for (int f = 0; f < 300; ++f) {
        Frames(1);
        lowest = std::min(lowest, links[3]->position().y);
    }
    for (int i = 1; i < 4; ++i) {
        float d = Vec2::Distance(links[i]->position(), links[i - 1]->position());
        EXPECT_NEAR(d, 1.f, 0.05f) << "link " << i;
    }
    EXPECT_LT(lowest, -2.5f) << "the chain swung down";
    EXPECT_NEAR(links[0]->position().x, 0.f, 1e-4f);
}

TEST_F(PhysicsTest, DistanceSpringAndFixedJointsHoldTheirBodies) {
    // Each body hangs 1.5 below a kinematic anchor body; after 3 s of gravity the
    // distance joint keeps 1.5 exactly, the spring stretches a little, the fixed joint
    // keeps the pose.
    auto hang = [&](auto tag, float x) {
        using J = decltype(tag);
        auto& top = SceneObject::Create("Top");
        top.transform().setPosition({x, 0, 0});
        auto& anchorBody = top.AddComponent<Rigidbody2D>();
        anchorBody.setBodyType(RigidbodyType2D::Kinematic);
        auto& weight = SceneObject::Create("Weight");
        weight.transform().setPosition({x, -1.5f, 0});
        weight.AddComponent<CircleCollider2D>().setRadius(0.2f);
        auto& j = weight.AddComponent<J>();
        j.connectedBody = &anchorBody;
        // No body is added to the weight by hand. Adding the joint has to bring one, or this would
        // return null.
        return weight.GetComponent<Rigidbody2D>();
    };
    Rigidbody2D* rod = hang(DistanceJoint2D{}, 0);
    Rigidbody2D* spring = hang(SpringJoint2D{}, 5);
    Rigidbody2D* weld = hang(FixedJoint2D{}, 10);
    spring->gameObject().GetComponent<SpringJoint2D>()->frequency = 2;
    // A damping ratio of 1 is critical damping, so the spring settles instead of bouncing, and its
    // length can be checked at a fixed time.
    spring->gameObject().GetComponent<SpringJoint2D>()->dampingRatio = 1;
    rod->setVelocity({3, 0});  // swings, but stays at its length
    Frames(180);
    // Only the distance from the anchor at (0, 0) is checked, because the sideways push leaves the
    // weight at an unknown point of its swing.
    EXPECT_NEAR(Vec2::Distance(rod->position(), {0, 0}), 1.5f, 0.02f);
    float stretch = Vec2::Distance(spring->position(), {5, 0});
    EXPECT_GT(stretch, 1.52f);
    EXPECT_LT(stretch, 1.8f);
    EXPECT_NEAR(weld->position().x, 10.f, 0.05f);
    EXPECT_NEAR(weld->position().y, -1.5f, 0.05f);
}

TEST_F(PhysicsTest, DestroyedObjectsLeaveQueriesAndContacts) {
    auto& zone = Make<BoxCollider2D>("Zone", {0, 0, 0});
    zone.setIsTrigger(true);
    auto& rec = zone.gameObject().AddComponent<Recorder>();
    auto& piece = Make<BoxCollider2D>("Piece", {0, 0, 0});
    // Without gravity the piece stays inside the zone, so the exit can only come from its being
    // destroyed.
    piece.gameObject().AddComponent<Rigidbody2D>().setGravityScale(0);
    Engine::Step(0.02f);
    ASSERT_EQ(rec.log, std::vector<std::string>{"TriggerEnter:Piece"});
    Destroy(piece.gameObject());
    Engine::Step(0.02f);
    EXPECT_EQ(rec.log.back(), "TriggerExit:Piece");
    // Only the zone itself is still found at this point.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);
    // These frames have no check of their own; they run the simulation on after the piece is gone.
    Frames(3);
}

}  // namespace
