// The physics world behind colliders, bodies and joints (internal to engine/physics).
// It owns the Box2D world, the list of enabled colliders, bodies and joints, keeps
// their Box2D state in step with the transforms, and tracks contact pairs.
#pragma once
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <map>
#include <memory>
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
    unsigned long long syncedVersion = ~0ull;
    bool dirty = true;
    Vec2 gravity{0, -9.81f};
    bool autoSimulation = true;
    uint32_t ignoreLayers[32] = {};
    Physics2D::DrawOrderFn drawOrder;

    struct PairState {
        Ref<Collider2D> a, b;
        bool trigger = false;
        Collision2D fromA;  // as seen by a (collider = b)
    };
    using Key = std::pair<int, int>;
    std::map<Key, PairState> current;
    struct Event {
        enum Kind { Enter, Stay, Exit } kind;
        PairState pair;
    };
    std::vector<Event> pending;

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
    void ComputeContacts();
    void DropPairsOf(Collider2D& c);
};

}  // namespace engine
