// The physics world behind colliders, bodies and joints (internal to engine/physics).
// It owns the Box2D world, the list of enabled colliders, bodies and joints, keeps
// their Box2D state in step with the transforms, and tracks contact pairs.
#pragma once
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/contact_receiver2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

struct PhysicsWorld {
    static PhysicsWorld& Get();

    std::unique_ptr<b2World> world;
    b2Body* ground = nullptr;
    unsigned generation = 1;
    std::vector<Collider2D*> colliders;  // enabled colliders (unregistered in OnDisable)
    std::vector<Rigidbody2D*> bodies;    // enabled bodies
    std::vector<Joint2D*> joints;        // enabled joints
    bool dirty = true;
    // Steps taken; a collider rebuilt before step N carries N, so the contact pass of
    // that step treats it as moved.
    unsigned long long stepCount = 0;
    unsigned pendingRebuilds = 0;  // colliders rebuilt since the last step
    // The next contact pass re-evaluates every pair (after a change that moves no body:
    // a body taken out of the simulation, layer rules changed).
    bool fullContactPass = true;
    std::vector<Collider2D*> triggerList;  // colliders whose fixtures are sensors
    std::vector<Rigidbody2D*> movers;      // bodies with a MovePosition or MoveRotation due
    Vec2 gravity{0, -9.81f};
    bool autoSimulation = true;
    uint32_t ignoreLayers[32] = {};
    Physics2D::DrawOrderFn drawOrder;

    struct PairState {
        Ref<Collider2D> a, b;
        bool trigger = false;
        bool listened = false;  // a receiver sits on either side
        unsigned long long seenStep = 0;  // the last step that found the pair touching
        Collision2D fromA;  // as seen by a (collider = b)
    };
    using Key = std::pair<int, int>;
    std::map<Key, PairState> current;
    struct Event {
        enum Kind { Enter, Stay, Exit } kind;
        PairState pair;
    };
    std::vector<Event> pending;
    // Pairs whose Box2D contacts stopped touching (or went away) since the last pass.
    std::vector<Key> ended;
    // Scratch lists of a step.
    unsigned rebuiltNow = 0;
    std::vector<b2Body*> awakeAfter;   // bodies awake after the last step
    std::vector<b2Body*> awakeBefore;  // bodies awake as the step began
    std::vector<b2Body*> moved;        // bodies the step moved (or may have moved)
    std::vector<std::pair<Key, bool>> touched;  // pairs found this step (true: new)
    std::vector<Key> gone;
    std::vector<b2Fixture*> queryScratch;

    void Ensure();
    void Clear();

    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddJoint(Joint2D& j);
    void RemoveJoint(Joint2D& j);

    void Sync(bool force = false);
    void Step(float dt);
    void Deliver();

    // Helpers
    static bool Usable(const Collider2D& c);
    static float Depth(const Collider2D& c) { return c.sim_.depth; }
    static const std::vector<b2Fixture*>& Fixtures(const Collider2D& c) { return c.sim_.fixtures; }
    // Drops a collider that is going away without telling anyone (destructor path).
    void Forget(Collider2D& c);
    // Makes the colliders on `body` (all colliders when null) rebuild at the next sync.
    void InvalidateColliders(const b2Body* body);
    bool LayersCollide(int a, int b) const { return !((ignoreLayers[a & 31] >> (b & 31)) & 1u); }
    bool Eligible(const Collider2D& a, const Collider2D& b) const;
    static bool FixturesOverlap(const b2Fixture* fa, const b2Fixture* fb);
    static bool ShapeOverlapsFixture(const b2Shape& shape, const b2Transform& xf, const b2Fixture* f);

private:
    void SyncBody(Rigidbody2D& rb);
    void SyncCollider(Collider2D& c);
    void SyncJoint(Joint2D& j);
    void DestroyFixtures(Collider2D& c);
    void DestroyJoint(Joint2D& j);
    void DestroyBody(Rigidbody2D& rb);
    void ApplyMass(Rigidbody2D& rb);
    void WriteBack();
    void WriteBackBody(Rigidbody2D& rb);
    // Whether a contact receiver hears the collider's contacts (cached per collider).
    static bool Listened(Collider2D& c);
    bool StillTouching(const Collider2D& a, const Collider2D& b) const;
    void ComputeContacts();
    void DropPairsOf(Collider2D& c);
    // Whether the collider may have changed its overlaps in the step just taken: its
    // body is awake, or its fixtures were rebuilt for the step.
    bool Moved(const Collider2D& c) const;
    static uint64_t ChainSignature(const Transform& t);
    // After the simulation wrote a body's pose: its own and its colliders' transforms
    // changed by the simulation only.
    void MarkWritten(Rigidbody2D& rb);
};

}  // namespace engine
