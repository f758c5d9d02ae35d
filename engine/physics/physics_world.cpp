/*
 * Mirrors the engine's 2D colliders, rigidbodies and joints into a Box2D world and turns its
 * contacts into callbacks. Registration mostly lists a component and marks the world dirty; Sync
 * later builds or moves the Box2D side, bodies first, then colliders, then joints. Step syncs,
 * advances the world, writes poses back to the transforms and compares touching pairs with those
 * known before, queueing enter, stay and exit events that Deliver sends after the fixed step.
 * Records left from an earlier world are recognised by their generation number, while stepCount
 * stamps tell what moved, was rebuilt or was seen in the current step.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/core.h"

namespace engine {

namespace {

// Allowed difference per matrix element when SyncCollider compares a collider's placement with the
// one its fixtures were built from. That placement goes through an inverse and a product in
// floats, so a collider riding on its body comes out slightly different; an exact comparison would
// rebuild its fixtures for rounding noise.
constexpr float kMatrixTolerance = 1e-5f;

// Keeps the layer-ignore table out of Box2D's own contacts.
class LayerFilter : public b2ContactFilter {
public:
    // SyncCollider stores the Collider2D pointer in the fixture's user data, which is how the
    // layers are found here. For such fixtures the layer table alone decides; Box2D's category and
    // mask bits count only when a fixture has no collider behind it.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        auto* ca = reinterpret_cast<Collider2D*>(a->GetUserData().pointer);
        auto* cb = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
        if (!ca || !cb) return b2ContactFilter::ShouldCollide(a, b);
        auto& w = PhysicsWorld::Get();
        if (!w.LayersCollide(ca->gameObject().layer(), cb->gameObject().layer())) return false;
        return true;
    }
};
LayerFilter g_filter;

// Puts the smaller instance id first, so colliders 7 and 3 give {3, 7} in either order. The map of
// current pairs depends on this: Box2D may report the same two fixtures either way round.
PhysicsWorld::Key PairKey(const Collider2D* a, const Collider2D* b) {
    int ia = a->GetInstanceID(), ib = b->GetInstanceID();
    return ia < ib ? PhysicsWorld::Key{ia, ib} : PhysicsWorld::Key{ib, ia};
}

// Notes the pairs whose contacts stop touching, so the contact pass looks at them.
class EndListener : public b2ContactListener {
public:
    // Box2D calls this in the middle of its own work, during a step or while a fixture is
    // destroyed, so it just records the key and leaves the decision to ComputeContacts. A key can
    // be recorded more than once, since two colliders may touch through several fixtures. Sensors
    // are left out because trigger pairs have their own overlap test.
    void EndContact(b2Contact* ct) override {
        b2Fixture* fa = ct->GetFixtureA();
        b2Fixture* fb = ct->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) return;
        auto* a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
        if (!a || !b || a == b) return;
        PhysicsWorld::Get().ended.push_back(PairKey(a, b));
    }
};
EndListener g_listener;

// Gives null for the ground body, whose user data is left unset in Ensure. Callers use that to
// tell it from bodies that belong to a Rigidbody2D.
Rigidbody2D* BodyOwner(const b2Body* b) {
    return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer);
}

// Bodies whose contacts the simulation updated in the step just taken.
bool Active(const b2Body* b) { return b->IsAwake() && b->IsEnabled() && b->GetType() != b2_staticBody; }

bool NearlyEqual(const Mat4& a, const Mat4& b) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > kMatrixTolerance) return false;
    return true;
}

// Shoelace formula; the sign gives the winding, positive for counter-clockwise. The square (0,0),
// (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, halved to 1. An empty list gives 0, as the loop with
// the modulo is not entered.
float PolygonArea(const std::vector<b2Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const b2Vec2& u = p[i];
        const b2Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

// Removes points closer than Box2D's weld distance; true when a usable polygon remains.
bool CleanPolygon(std::vector<b2Vec2>& pts) {
    // Compared with squared distances, so the limit is two linear slops: with a slop of 0.005,
    // points less than 0.01 apart merge into the first of them.
    const float weld = 4.f * b2_linearSlop * b2_linearSlop;
    std::vector<b2Vec2> out;
    for (auto& p : pts) {
        bool dup = false;
        for (auto& q : out)
            if (b2DistanceSquared(p, q) < weld) { dup = true; break; }
        if (!dup) out.push_back(p);
    }
    pts.swap(out);
    // The count is taken after merging, so a quad with two coinciding corners passes as a
    // triangle. The area test then rejects points lying on one line, and its absolute value
    // accepts both windings, which matters because a mirroring scale reverses the order.
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    return std::fabs(PolygonArea(pts)) > 1e-6f;
}

// Calls the receivers on the collider's own object first, then those on its rigidbody's object
// when that is a different one. Callbacks are game code that may destroy the collider, its object
// or other components, so everything is held by Ref and tested again before each call.
void Dispatch(Collider2D& self, const std::function<void(Contact2DReceiver&)>& call) {
    Ref<Collider2D> keep(self);
    std::vector<SceneObject*> targets{&self.gameObject()};
    if (Rigidbody2D* rb = self.attachedRigidbody())
        if (&rb->gameObject() != &self.gameObject()) targets.push_back(&rb->gameObject());
    for (SceneObject* o : targets) {
        Ref<SceneObject> obj(o);
        std::vector<Ref<Component>> cs;
        // The loop below works on this snapshot, because a callback may add or remove components
        // and so change the live list during iteration.
        for (auto& c : o->components()) cs.emplace_back(c.get());
        for (auto& cr : cs) {
            // Returning here, not just skipping, also spares the rigidbody's object once the
            // collider is gone: the remaining callbacks would be about a collider that no longer
            // exists.
            if (!keep || !obj) return;
            Component* c = cr.get();
            if (!c) continue;
            if (auto* r = dynamic_cast<Contact2DReceiver*>(c)) Engine::SafeCall("contact callback", [&] { call(*r); });
        }
    }
}

// Gives the same collision as seen from the other side: the colliders and bodies trade places, and
// velocity and normals change sign. A normal of (0, 1) becomes (0, -1), while points and
// separations hold for both sides.
Collision2D Mirror(const Collision2D& c) {
    Collision2D m;
    m.collider = c.otherCollider;
    m.otherCollider = c.collider;
    m.rigidbody = c.otherRigidbody;
    m.otherRigidbody = c.rigidbody;
    m.relativeVelocity = -c.relativeVelocity;
    m.contacts = c.contacts;
    for (auto& p : m.contacts) p.normal = -p.normal;
    return m;
}

// The initialiser runs at static initialisation and hooks the world into the engine clock.
// Delivery has a phase of its own and does not look at autoSimulation, so events queued by a
// manually driven step go out there as well.
const bool g_registered = [] {
    Engine::AddHook(Phase::FixedStep, [] {
        auto& w = PhysicsWorld::Get();
        if (w.autoSimulation) w.Step(Time::fixedDeltaTime());
    });
    Engine::AddHook(Phase::AfterFixed, [] { PhysicsWorld::Get().Deliver(); });
    Engine::OnReset([] { PhysicsWorld::Get().Clear(); });
    return true;
}();

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders of objects that outlive main (no final reset) still
    // unregister safely during static destruction.
    static PhysicsWorld* w = new PhysicsWorld;
    (void)g_registered;
    return *w;
}

// Creates the world on first use and does nothing afterwards. The ground body stands at the origin
// without rotation, so for colliders without a rigidbody the world matrix can be used unchanged as
// the placement on their body. Joints without a connected body also attach to it.
void PhysicsWorld::Ensure() {
    if (world) return;
    world = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
    world->SetContactFilter(&g_filter);
    world->SetContactListener(&g_listener);
    b2BodyDef def;
    def.type = b2_staticBody;
    ground = world->CreateBody(&def);
}

// Blanks the records of registered components before the world is released, because they point at
// bodies, fixtures and joints that go away with it. Pairs and queued events are dropped without
// exit callbacks.
void PhysicsWorld::Clear() {
    // Components still registered (objects alive across a reset) lose their Box2D state.
    for (Collider2D* c : colliders) {
        c->transform().Unwatch();
        c->sim_ = {};
    }
    for (Rigidbody2D* b : bodies) {
        b->transform().Unwatch();
        b->sim_ = {};
    }
    for (Joint2D* j : joints) { j->sim_ = {}; }
    colliders.clear();
    bodies.clear();
    joints.clear();
    current.clear();
    pending.clear();
    triggerList.clear();
    movers.clear();
    awakeAfter.clear();
    world.reset();
    ended.clear();
    stepCount = 0;
    pendingRebuilds = 0;
    fullContactPass = true;
    ground = nullptr;
    // Any record still carrying the old number is now treated as unregistered, so its Box2D
    // pointers are not used and the component can register again in the next world.
    ++generation;
    gravity = {0, -9.81f};
    autoSimulation = true;
    std::fill(std::begin(ignoreLayers), std::end(ignoreLayers), 0u);
    dirty = true;
}

// --- registration -----------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D& c) {
    // No fixture is made here, since the rigidbody this collider belongs to may register later;
    // the dirty flag makes the next Sync visit the whole list. A second call in the same world
    // changes nothing.
    Ensure();
    if (c.sim_.registered && c.sim_.generation == generation) return;
    if (c.sim_.registered) c.transform().Unwatch();  // left over from an earlier world
    c.sim_ = {};
    c.sim_.registered = true;
    c.sim_.generation = generation;
    colliders.push_back(&c);
    c.transform().Watch();
    dirty = true;
}

// Order matters: the fixtures go while the record still knows its body, and the record is blanked
// before DropPairsOf, whose exit callbacks run game code that must find the collider already
// unregistered. With a record from an earlier world only the watch is undone, as its pointers
// belong to a world that is gone.
void PhysicsWorld::RemoveCollider(Collider2D& c) {
    if (c.sim_.registered) c.transform().Unwatch();
    if (!c.sim_.registered || c.sim_.generation != generation) { c.sim_ = {}; return; }
    DestroyFixtures(c);
    colliders.erase(std::remove(colliders.begin(), colliders.end(), &c), colliders.end());
    c.sim_ = {};
    DropPairsOf(c);
    dirty = true;
}

// Unlike RemoveCollider this sends no exit callbacks: the pairs are erased silently, along with
// entries that have already lost one of their colliders. Events still queued are left alone;
// Deliver passes over those whose references have become null.
void PhysicsWorld::Forget(Collider2D& c) {
    if (!c.sim_.registered || c.sim_.generation != generation) return;
    DestroyFixtures(c);
    colliders.erase(std::remove(colliders.begin(), colliders.end(), &c), colliders.end());
    for (auto it = current.begin(); it != current.end();)
        it = (it->second.a.get() == &c || it->second.b.get() == &c || !it->second.a || !it->second.b)
                 ? current.erase(it) : std::next(it);
    c.sim_ = {};
}

// A null body means every collider. Clearing builtValid defeats both early returns in
// SyncCollider, so the fixtures are rebuilt even where neither transform nor parameters changed.
void PhysicsWorld::InvalidateColliders(const b2Body* body) {
    for (Collider2D* c : colliders)
        if (!body || c->sim_.body == body) c->sim_.builtValid = false;
    dirty = true;
}

// Unlike colliders and joints, a body gets its Box2D object at once, from the transform's current
// pose. That pose is recorded as already written, so the first SyncBody finds no move to apply.
// All colliders are invalidated because any of them may now resolve to this rigidbody instead of
// the ground or another body.
void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    Ensure();
    if (rb.sim_.registered && rb.sim_.generation == generation) return;
    if (rb.sim_.registered) rb.transform().Unwatch();  // left over from an earlier world
    rb.sim_ = {};
    rb.sim_.registered = true;
    rb.sim_.generation = generation;
    rb.transform().Watch();
    b2BodyDef def;
    Transform& t = rb.transform();
    Vec3 p = t.position();
    def.position.Set(p.x, p.y);
    def.angle = t.eulerAngles().z * Mathf::Deg2Rad;
    def.type = rb.type_ == RigidbodyType2D::Dynamic ? b2_dynamicBody
               : rb.type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody;
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.sim_.body = world->CreateBody(&def);
    rb.sim_.writtenPos = {p.x, p.y};
    rb.sim_.writtenAngle = t.eulerAngles().z;
    rb.sim_.written = true;
    bodies.push_back(&rb);
    rb.Apply();
    // Colliders now attach to this body.
    for (Collider2D* c : colliders) c->sim_.builtValid = false;
    dirty = true;
}

// The colliders of the body lose their fixtures in DestroyBody but stay registered; the dirty flag
// lets the next Sync attach them to whatever body they then belong to. A body with a move still
// waiting must also leave the movers list, which Step would otherwise read through a stale
// pointer.
void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    if (rb.sim_.registered) rb.transform().Unwatch();
    if (!rb.sim_.registered || rb.sim_.generation != generation) { rb.sim_ = {}; return; }
    DestroyBody(rb);
    bodies.erase(std::remove(bodies.begin(), bodies.end(), &rb), bodies.end());
    if (rb.sim_.hasMove || rb.sim_.hasMoveRot) movers.erase(std::remove(movers.begin(), movers.end(), &rb), movers.end());
    rb.sim_ = {};
    dirty = true;
}

// The Box2D joint comes later, from SyncJoint, once both of its bodies exist.
void PhysicsWorld::AddJoint(Joint2D& j) {
    Ensure();
    if (j.sim_.registered && j.sim_.generation == generation) return;
    j.sim_ = {};
    j.sim_.registered = true;
    j.sim_.generation = generation;
    joints.push_back(&j);
    dirty = true;
}

void PhysicsWorld::RemoveJoint(Joint2D& j) {
    if (!j.sim_.registered || j.sim_.generation != generation) { j.sim_ = {}; return; }
    DestroyJoint(j);
    joints.erase(std::remove(joints.begin(), joints.end(), &j), joints.end());
    j.sim_ = {};
}

// The generation test keeps a body pointer from an earlier world from being used. The record ends
// up marked as not built, so the next SyncCollider starts afresh, and a repeated call finds
// nothing left to destroy.
void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    if (c.sim_.generation == generation && c.sim_.body)
        for (b2Fixture* f : c.sim_.fixtures) c.sim_.body->DestroyFixture(f);
    if (c.sim_.sensor) {
        triggerList.erase(std::remove(triggerList.begin(), triggerList.end(), &c), triggerList.end());
        c.sim_.sensor = false;
    }
    c.sim_.fixtures.clear();
    c.sim_.body = nullptr;
    c.sim_.builtValid = false;
}

void PhysicsWorld::DestroyJoint(Joint2D& j) {
    if (j.sim_.joint && world) world->DestroyJoint(j.sim_.joint);
    j.sim_.joint = nullptr;
    j.sim_.a = j.sim_.b = nullptr;
}

// Box2D deletes a body's joints and fixtures along with it, which would leave dangling pointers in
// the joint and collider records, so those are released first. The body must also leave
// awakeAfter, because the next step walks that list as the bodies awake before it.
void PhysicsWorld::DestroyBody(Rigidbody2D& rb) {
    b2Body* body = rb.sim_.body;
    if (!body || !world) return;
    for (Joint2D* j : joints)
        if (j->sim_.a == body || j->sim_.b == body) DestroyJoint(*j);
    for (Collider2D* c : colliders)
        if (c->sim_.body == body) DestroyFixtures(*c);
    awakeAfter.erase(std::remove(awakeAfter.begin(), awakeAfter.end(), body), awakeAfter.end());
    world->DestroyBody(body);
    rb.sim_.body = nullptr;
}

// --- synchronisation ----------------------------------------------------------------

bool PhysicsWorld::Usable(const Collider2D& c) {
    // A registered collider may well have no fixtures, for instance when its shapes were too small
    // or its rigidbody had no Box2D body yet.
    return c.sim_.registered && !c.sim_.fixtures.empty() && c.alive();
}

uint64_t PhysicsWorld::ChainSignature(const Transform& t) {
    // Every change of a local pose counts up its transform's version, and a new parent
    // changes the chain itself: an unchanged signature means an unchanged world pose.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 1099511628211ull;
    };
    // Ancestors are included because a parent's move shifts the child's world pose without
    // touching the child's version. Mixing in the address as well tells a new parent from an old
    // one that has the same version number.
    for (const SceneObject* o = &t.gameObject(); o; o = o->parent()) {
        const Transform& tr = o->transform();
        mix(reinterpret_cast<uintptr_t>(&tr));
        mix(tr.version());
    }
    return h;
}

// There are two ways through: a full pass when forced or dirty, and otherwise a pass over the
// transforms reported as moved. Both take the list of moved transforms, so the next call does not
// handle them again. With nothing moved the cost is a single test, which lets callers sync freely.
void PhysicsWorld::Sync(bool force) {
    if (!world) return;
    if (force || dirty) {
        Transform::TakeMoved();  // everything is looked at below
        for (Rigidbody2D* rb : bodies) SyncBody(*rb);
        for (Collider2D* c : colliders) SyncCollider(*c);
        for (Joint2D* j : joints) SyncJoint(*j);
        dirty = false;
        return;
    }
    if (!Transform::AnyMoved()) return;
    // Only the bodies and colliders whose transforms (or an ancestor) changed: bodies
    // first, as a collider's placement is relative to its body.
    std::vector<Transform*> changed = Transform::TakeMoved();
    // Components found through a transform may be unregistered or left from an earlier world,
    // unlike those in the lists the full pass walks.
    auto registered = [this](const auto& sim) { return sim.registered && sim.generation == generation; };
    for (Transform* t : changed)
        for (auto& c : t->gameObject().components())
            if (c->kindBits() & PhysicsKind::Body)
                if (auto* rb = static_cast<Rigidbody2D*>(c.get()); registered(rb->sim_)) SyncBody(*rb);
    for (Transform* t : changed)
        for (auto& c : t->gameObject().components())
            if (c->kindBits() & PhysicsKind::Collider)
                if (auto* col = static_cast<Collider2D*>(c.get()); registered(col->sim_)) SyncCollider(*col);
    for (Joint2D* j : joints) SyncJoint(*j);
}

// Carries a pose set by the game over to Box2D. The signature is a cheap first test; since it also
// changes for a different scale or z, the pose itself is compared before the body is moved and
// woken.
void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
    b2Body* body = rb.sim_.body;
    if (!body) return;
    Transform& t = rb.transform();
    auto& s = rb.sim_;
    uint64_t sig = ChainSignature(t);
    if (s.written && sig == s.chainSig) return;
    s.chainSig = sig;
    // The transform was touched: only a real move teleports (and wakes) the body.
    Vec3 p = t.position();
    float ang = t.eulerAngles().z;
    // The comparison is with the last pose written, which stays as it is when the change is too
    // small. An x going from 2 to 2.000005 is ignored, but a slow creep keeps adding up against
    // the same 2 until it passes 1e-5 and is applied.
    if (!s.written || std::fabs(p.x - s.writtenPos.x) > 1e-5f || std::fabs(p.y - s.writtenPos.y) > 1e-5f ||
        std::fabs(Mathf::DeltaAngle(ang, s.writtenAngle)) > 1e-3f) {
        body->SetTransform(b2Vec2(p.x, p.y), ang * Mathf::Deg2Rad);
        body->SetAwake(true);
        s.writtenPos = {p.x, p.y};
        s.writtenAngle = ang;
        s.written = true;
    }
}

// Rebuilds fixtures only when it must, since rebuilding destroys their contacts. The first test
// catches an untouched transform chain. The second catches a collider carried along by its body:
// with the body at x = 5 and the collider at 6 the placement is 1, and it is still 1 after both
// move by 3.
void PhysicsWorld::SyncCollider(Collider2D& c) {
    auto& s = c.sim_;
    uint64_t sig = ChainSignature(c.transform());
    if (s.builtValid && s.builtParams == c.paramsVersion_ && sig == s.chainSig) return;
    s.chainSig = sig;
    Rigidbody2D* rb = c.attachedRigidbody();
    b2Body* target = ground;
    if (rb) {
        // Without a Box2D body there is nothing to attach to. DestroyFixtures leaves the record
        // unbuilt, so a later sync tries again.
        if (!rb->sim_.body) {
            DestroyFixtures(c);
            return;
        }
        target = rb->sim_.body;
    }
    Mat4 world = c.transform().localToWorldMatrix();
    // Matrices are stored by column, so element 14 is the z translation. It is read before the
    // early return below and stays current even when the fixtures are kept.
    s.depth = world.m[14];
    Mat4 rel = world;
    if (target != ground) {
        // The frame is taken from Box2D's pose rather than from the transform, because fixtures
        // are defined in that frame and Box2D bodies have no scale. Any scale of the rigidbody's
        // object therefore remains in the relative matrix and is baked into the shapes.
        const b2Transform& xf = target->GetTransform();
        Mat4 bodyM = Mat4::TRS({xf.p.x, xf.p.y, 0}, Quat::Euler(0, 0, xf.q.GetAngle() * Mathf::Rad2Deg), Vec3::one());
        rel = bodyM.inverse() * world;
    }
    if (s.body == target && s.builtValid && s.builtParams == c.paramsVersion_ && NearlyEqual(rel, s.builtMatrix)) return;

    DestroyFixtures(c);
    s.body = target;
    s.builtValid = true;
    s.builtParams = c.paramsVersion_;
    s.builtMatrix = rel;
    // Syncing happens before Step raises the counter, so this names the coming step: built at
    // count 41, the collider is stamped 42 and Moved reports it as changed while step 42 looks for
    // contacts.
    s.rebuiltStep = stepCount + 1;
    s.receiverEpoch = ~0ull;  // the attached body may be another one now
    ++pendingRebuilds;
    if (c.isTrigger()) {
        // This flag records membership of triggerList, which DestroyFixtures relies on to take the
        // collider out again. The two must change together.
        s.sensor = true;
        triggerList.push_back(&c);
    }

    std::vector<ColliderShape2D> shapes;
    c.GetShapes(shapes);
    b2FixtureDef fd;
    fd.isSensor = c.isTrigger();
    fd.friction = c.friction();
    fd.restitution = c.bounciness();
    // With density 1 the mass of the fixtures equals their area, so a 2 by 3 box weighs 6.
    // ApplyMass keeps that under automatic mass and otherwise rescales it, using just the
    // distribution.
    fd.density = 1.f;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // Lengths of the transformed x and y axes, that is, the scale along each whatever the
    // rotation.
    float sx = std::hypot(rel.m[0], rel.m[1]);
    float sy = std::hypot(rel.m[4], rel.m[5]);
    for (auto& sh : shapes) {
        switch (sh.kind) {
            case ColliderShape2D::Kind::Circle: {
                b2CircleShape circle;
                Vec3 ctr = rel.MultiplyPoint(sh.center);
                circle.m_p.Set(ctr.x, ctr.y);
                // Box2D has no ellipse, so the larger scale wins: a radius of 0.5 under scale (2,
                // 3) becomes 1.5.
                circle.m_radius = sh.radius * std::max(sx, sy);
                // Written as a negation so that a NaN radius is rejected too. The break leaves
                // only the switch; the collider's other shapes are still built.
                if (!(circle.m_radius > b2_linearSlop * 0.5f)) break;
                fd.shape = &circle;
                s.fixtures.push_back(target->CreateFixture(&fd));
                break;
            }
            case ColliderShape2D::Kind::Polygon: {
                std::vector<b2Vec2> pts;
                for (Vec2 p : sh.points) {
                    Vec3 q = rel.MultiplyPoint(p);
                    pts.emplace_back(q.x, q.y);
                }
                if (!CleanPolygon(pts)) break;
                b2PolygonShape poly;
                poly.Set(pts.data(), static_cast<int32>(pts.size()));
                // Pointing at a local shape is enough, since CreateFixture copies it.
                fd.shape = &poly;
                s.fixtures.push_back(target->CreateFixture(&fd));
                break;
            }
            case ColliderShape2D::Kind::Edge: {
                if (sh.points.size() < 2) break;
                Vec3 a = rel.MultiplyPoint(sh.points[0]);
                Vec3 b = rel.MultiplyPoint(sh.points[1]);
                if (Vec2::Distance(a, b) < b2_linearSlop) break;
                b2EdgeShape edge;
                edge.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
                fd.shape = &edge;
                s.fixtures.push_back(target->CreateFixture(&fd));
                break;
            }
        }
    }
    // Box2D recomputes the body's mass as fixtures come and go, so the chosen mass has to be
    // imposed again after a rebuild.
    if (rb) ApplyMass(*rb);
}

// Starts from the mass the fixtures give and, unless automatic mass is on, scales it to the
// rigidbody's own mass. Bodies that are not dynamic are skipped, as mass plays no part in their
// motion.
void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    b2Body* body = rb.sim_.body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    if (rb.useAutoMass_) return;
    b2MassData md;
    body->GetMassData(&md);
    // The floor keeps a zero or negative mass from reaching SetMassData, where Box2D would replace
    // it by 1.
    float m = std::max(rb.mass_, 1e-4f);
    if (md.mass > 0) {
        // Keep the shape's distribution, scaled to the chosen mass; inertia about the centre.
        float iCenter = md.I - md.mass * b2Dot(md.center, md.center);
        iCenter *= m / md.mass;
        md.mass = m;
        md.I = iCenter + m * b2Dot(md.center, md.center);
    } else {
        md.mass = m;
        md.center.SetZero();
        md.I = m * 0.1f;
    }
    body->SetMassData(&md);
}

// Creates the joint once both ends exist, and replaces it when an end has changed or a refresh was
// asked for. No connected rigidbody means the ground; one that is not registered in this world
// gives null, and the joint waits. Two ends on the same body give no joint.
void PhysicsWorld::SyncJoint(Joint2D& j) {
    Rigidbody2D* rbA = j.attachedRigidbody();
    b2Body* a = rbA ? rbA->sim_.body : nullptr;
    b2Body* b = ground;
    Rigidbody2D* rbB = j.connectedBody.get();
    if (rbB) b = (rbB->sim_.registered && rbB->sim_.generation == generation) ? rbB->sim_.body : nullptr;
    if (j.sim_.joint && (j.sim_.a != a || j.sim_.b != b || j.sim_.refresh)) DestroyJoint(j);
    j.sim_.refresh = false;
    if (j.sim_.joint || !a || !b || a == b) return;
    Vec2 wa = j.transform().TransformPoint(j.anchor);
    Vec2 wb;
    // In automatic mode the connected anchor is overwritten with the joint's own anchor point, in
    // the connected body's space, so the two coincide at creation and nothing is pulled. Otherwise
    // the stored anchor is used, and it is a world position when there is no connected body.
    if (j.autoConfigureConnectedAnchor) {
        wb = wa;
        j.connectedAnchor = rbB ? Vec2(rbB->transform().InverseTransformPoint(wa)) : wa;
    } else {
        wb = rbB ? Vec2(rbB->transform().TransformPoint(j.connectedAnchor)) : j.connectedAnchor;
    }
    j.sim_.joint = j.Create(a, b, wa, wb);
    j.sim_.a = a;
    j.sim_.b = b;
}

// --- stepping -----------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // A zero step must not get past this point, because the velocities for requested moves are
    // divided by dt below.
    if (!world || dt <= 0) return;
    world->SetGravity(b2Vec2(gravity.x, gravity.y));
    Sync();
    // Joints read their connected body (a plain field) at every step.
    for (Joint2D* j : joints) SyncJoint(*j);
    ++stepCount;
    moved.clear();
    // Rebuilds are counted from the end of one step's sync to the next, so those caused by queries
    // in between are included. ComputeContacts uses the count to decide whether the trigger test
    // is needed at all.
    rebuiltNow = pendingRebuilds;
    pendingRebuilds = 0;
    // A requested move is made by velocity, so that the body meets others on its way. With dt
    // 0.02, going from x = 1 to 1.5 needs a velocity of 25. Where just a position or just a
    // rotation was requested, the other keeps its present value as target and starts the step with
    // zero velocity. The previous velocities are saved first and restored after the step.
    for (Rigidbody2D* rb : movers) {
        auto& s = rb->sim_;
        b2Body* body = s.body;
        if (!body) continue;
        b2Vec2 p = body->GetPosition();
        b2Vec2 v = body->GetLinearVelocity();
        s.preVel = {v.x, v.y};
        s.preAngVel = body->GetAngularVelocity();
        b2Vec2 target = s.hasMove ? b2Vec2(s.movePos.x, s.movePos.y) : p;
        float targetAngle = s.hasMoveRot ? s.moveRot * Mathf::Deg2Rad : body->GetAngle();
        // A static body is not moved by velocity, so it is placed at its target directly.
        if (body->GetType() == b2_staticBody) {
            body->SetTransform(target, targetAngle);
        } else {
            body->SetLinearVelocity((1.f / dt) * (target - p));
            body->SetAngularVelocity((targetAngle - body->GetAngle()) / dt);
            body->SetAwake(true);
        }
    }
    // Bodies awake before the step: the step moves them even when they fall asleep in it.
    // Those awake after the last step; a body woken since cannot fall asleep in this one
    // (Box2D lets a body sleep only after half a second at rest), so the walk after the
    // step finds it.
    awakeBefore.swap(awakeAfter);
    awakeAfter.clear();
    world->Step(dt, 8, 3);
    for (Rigidbody2D* rb : movers) {
        auto& s = rb->sim_;
        if (!s.body) continue;
        s.body->SetLinearVelocity(b2Vec2(s.preVel.x, s.preVel.y));
        s.body->SetAngularVelocity(s.preAngVel);
        // The solver may have stopped the body short of its target, so the requested pose is set
        // exactly.
        if (s.hasMove) s.body->SetTransform(b2Vec2(s.movePos.x, s.movePos.y), s.body->GetAngle());
        if (s.hasMoveRot) s.body->SetTransform(s.body->GetPosition(), s.moveRot * Mathf::Deg2Rad);
        s.hasMove = s.hasMoveRot = false;
        if (s.stepMoved != stepCount) {  // also a static body moved this way
            s.stepMoved = stepCount;
            moved.push_back(s.body);
        }
    }
    movers.clear();
    // This must come before ComputeContacts, which takes the moved list and the stepMoved stamps
    // filled in here as its guide to the pairs worth looking at.
    WriteBack();
    ComputeContacts();
}

// Copies the poses of simulated bodies to their transforms. A body awake both before and after the
// step is met twice; stepWritten lets it through once, and stepMoved keeps it from being listed
// again when Step has already added it as a mover.
void PhysicsWorld::WriteBack() {
    auto visit = [this](b2Body* body) {
        Rigidbody2D* rb = BodyOwner(body);
        if (!rb || rb->sim_.body != body || rb->sim_.stepWritten == stepCount) return;
        rb->sim_.stepWritten = stepCount;
        if (rb->sim_.stepMoved != stepCount) {
            rb->sim_.stepMoved = stepCount;
            moved.push_back(body);
        }
        WriteBackBody(*rb);
    };
    // A body that fell asleep in this step still moved in it, yet the walk below passes over it,
    // so without this loop its last displacement would not reach the transform.
    for (b2Body* b : awakeBefore) visit(b);
    // Bodies woken during the step are found in the world's list.
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        if (Active(b)) {
            visit(b);
            awakeAfter.push_back(b);
        }
}

void PhysicsWorld::WriteBackBody(Rigidbody2D& rb) {
    b2Body* body = rb.sim_.body;
    if (body->GetType() == b2_staticBody || !body->IsEnabled()) return;
    auto& s = rb.sim_;
    b2Vec2 p = body->GetPosition();
    int cons = rb.constraints_;
    // Freezing an axis is done by undoing the step's motion along it. With y frozen at 2 and a
    // step ending at (3.1, 1.9), the body goes back to (3.1, 2) and loses its y velocity, which
    // would otherwise build up from step to step.
    if (cons & (RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezePositionY)) {
        // The pose written last (or set by the game) is where the body stood before the step.
        b2Vec2 v = body->GetLinearVelocity();
        if (cons & RigidbodyConstraints2D::FreezePositionX) { p.x = s.writtenPos.x; v.x = 0; }
        if (cons & RigidbodyConstraints2D::FreezePositionY) { p.y = s.writtenPos.y; v.y = 0; }
        body->SetTransform(p, body->GetAngle());
        body->SetLinearVelocity(v);
    }
    float ang = body->GetAngle() * Mathf::Rad2Deg;
    // Leaving an unchanged transform alone matters beyond the saved write: setting it would make
    // the next Sync look again at this object.
    if (std::fabs(p.x - s.writtenPos.x) <= 1e-6f && std::fabs(p.y - s.writtenPos.y) <= 1e-6f &&
        std::fabs(Mathf::DeltaAngle(ang, s.writtenAngle)) <= 1e-4f)
        return;
    Transform& t = rb.transform();
    Vec3 cur = t.position();
    t.setPosition({p.x, p.y, cur.z});
    // The rotation is written only when the angle changed, and just its z part is replaced, so a
    // tilt about x or y is kept.
    if (std::fabs(Mathf::DeltaAngle(ang, s.writtenAngle)) > 1e-4f) {
        Vec3 e = t.eulerAngles();
        e.z = ang;
        t.setEulerAngles(e);
    }
    s.writtenPos = {p.x, p.y};
    s.writtenAngle = ang;
    MarkWritten(rb);
}

// Writing the pose changed the signatures of the body and of the colliders riding on it. Storing
// the new ones lets the next sync return at its first test instead of computing matrices. This is
// sound because the colliders kept their placement on the body.
void PhysicsWorld::MarkWritten(Rigidbody2D& rb) {
    rb.sim_.chainSig = ChainSignature(rb.transform());
    const Collider2D* last = nullptr;
    for (b2Fixture* f = rb.sim_.body->GetFixtureList(); f; f = f->GetNext()) {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        // Fixtures of one collider are created in one go and so lie together in the list;
        // remembering the last one avoids hashing the same chain again.
        if (!c || c == last) continue;
        last = c;
        c->sim_.chainSig = ChainSignature(c->transform());
    }
}

// A trigger pair needs at least one rigidbody, and the two colliders must not share one, so the
// parts of a compound body do not report each other.
bool PhysicsWorld::Eligible(const Collider2D& a, const Collider2D& b) const {
    if (&a == &b) return false;
    if (!LayersCollide(a.gameObject().layer(), b.gameObject().layer())) return false;
    Rigidbody2D* ra = a.attachedRigidbody();
    Rigidbody2D* rb = b.attachedRigidbody();
    if (!ra && !rb) return false;
    if (ra && ra == rb) return false;
    return true;
}

bool PhysicsWorld::ShapeOverlapsFixture(const b2Shape& shape, const b2Transform& xf, const b2Fixture* f) {
    // Overlap of the exact outlines: Box2D's polygon skin is left out.
    const b2Shape* other = f->GetShape();
    const b2Transform& fx = f->GetBody()->GetTransform();
    for (int ci = 0; ci < other->GetChildCount(); ++ci) {
        for (int si = 0; si < shape.GetChildCount(); ++si) {
            b2DistanceInput in;
            in.proxyA.Set(&shape, si);
            in.proxyB.Set(other, ci);
            in.transformA = xf;
            in.transformB = fx;
            in.useRadii = false;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            // With the radii left out, Box2D measures to a circle's centre, so its radius is added
            // here. A circle of radius 0.5 whose centre lies 0.4 from a box overlaps it, as 0.4 <
            // 0.5. For two polygons the sum is 0, and the small epsilon is what lets a distance of
            // 0 pass the strict comparison.
            float ra = shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.f;
            float rb = other->GetType() == b2Shape::e_circle ? other->m_radius : 0.f;
            if (out.distance < ra + rb + 10.f * b2_epsilon) return true;
        }
    }
    return false;
}

bool PhysicsWorld::FixturesOverlap(const b2Fixture* fa, const b2Fixture* fb) {
    return ShapeOverlapsFixture(*fa->GetShape(), fa->GetBody()->GetTransform(), fb);
}

// Colliders on the ground body have no pose of their own in Box2D; when moved they are rebuilt, so
// the rebuiltStep stamp is what reports them.
bool PhysicsWorld::Moved(const Collider2D& c) const {
    if (fullContactPass || c.sim_.rebuiltStep == stepCount) return true;
    const b2Body* b = c.sim_.body;
    if (!b || b == ground) return false;
    const Rigidbody2D* rb = BodyOwner(b);
    return rb && rb->sim_.stepMoved == stepCount;
}

// Tells whether anyone would receive this collider's events, looking at the same two objects as
// Dispatch. The answer is kept until the receiver epoch differs or SyncCollider resets it, which
// avoids a dynamic_cast over every component for each pair and step.
bool PhysicsWorld::Listened(Collider2D& c) {
    auto& s = c.sim_;
    if (s.receiverEpoch != Contact2DReceiver::Epoch()) {
        s.receiverEpoch = Contact2DReceiver::Epoch();
        auto any = [](const SceneObject& o) {
            for (auto& comp : o.components())
                if (dynamic_cast<const Contact2DReceiver*>(comp.get())) return true;
            return false;
        };
        s.listened = any(c.gameObject());
        if (!s.listened)
            if (Rigidbody2D* rb = c.attachedRigidbody()) s.listened = any(rb->gameObject());
    }
    return s.listened;
}

// Colliders made of several fixtures can lose one contact while another still holds, so an ended
// contact alone does not prove that the pair has separated.
bool PhysicsWorld::StillTouching(const Collider2D& a, const Collider2D& b) const {
    for (b2Fixture* f : a.sim_.fixtures)
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* ct = e->contact;
            if (!ct->IsTouching() || !ct->IsEnabled()) continue;
            b2Fixture* fa = ct->GetFixtureA();
            b2Fixture* fb = ct->GetFixtureB();
            if (fa->IsSensor() || fb->IsSensor()) continue;
            if ((fa == f && fb->GetUserData().pointer == reinterpret_cast<uintptr_t>(&b)) ||
                (fb == f && fa->GetUserData().pointer == reinterpret_cast<uintptr_t>(&b)))
                return true;
        }
    return false;
}

void PhysicsWorld::ComputeContacts() {
    // Pairs are looked at only where something moved: a body awake in this step, or a
    // collider rebuilt for it. Pairs of resting colliders keep their state and are quiet.
    touched.clear();
    // Registers a sighting of a pair and returns its state. The first sighting in a step stamps
    // it, clears last step's contact points and lists it once in touched; later ones return the
    // same state, so points from several fixtures add up. The key is sorted by id but a and b keep
    // the order of the first sighting, so callers must check which side is which.
    auto see = [this](Collider2D* a, Collider2D* b, bool trigger) -> PairState* {
        Key k = PairKey(a, b);
        auto it = current.find(k);
        bool fresh = it == current.end();
        if (fresh) {
            PairState ps;
            ps.a = Ref<Collider2D>(a);
            ps.b = Ref<Collider2D>(b);
            ps.trigger = trigger;
            if (!trigger) {
                ps.fromA.collider = ps.b;
                ps.fromA.otherCollider = ps.a;
                ps.fromA.rigidbody = Ref<Rigidbody2D>(b->attachedRigidbody());
                ps.fromA.otherRigidbody = Ref<Rigidbody2D>(a->attachedRigidbody());
            }
            it = current.emplace(k, std::move(ps)).first;
        } else if (it->second.seenStep == stepCount) {
            return &it->second;
        } else if (it->second.trigger != trigger) {
            // A collider turned trigger (or back) while the pair touched: the pair carries on.
            PairState& ps = it->second;
            ps.trigger = trigger;
            ps.fromA = {};
            if (!trigger) {
                ps.fromA.collider = ps.b;
                ps.fromA.otherCollider = ps.a;
                ps.fromA.rigidbody = Ref<Rigidbody2D>(b->attachedRigidbody());
                ps.fromA.otherRigidbody = Ref<Rigidbody2D>(a->attachedRigidbody());
            }
        }
        PairState& ps = it->second;
        ps.seenStep = stepCount;
        ps.listened = Listened(*a) || Listened(*b);
        ps.fromA.contacts.clear();
        touched.push_back({k, fresh});
        return &ps;
    };

    // Collision pairs: touching contacts of the simulation between solid colliders.
    auto collision = [&](b2Contact* ct) {
        if (!ct->IsTouching() || !ct->IsEnabled()) return;
        b2Fixture* fa = ct->GetFixtureA();
        b2Fixture* fb = ct->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) return;
        auto* a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
        if (!a || !b || a == b) return;
        PairState* ps = see(a, b, false);
        // A pair nobody listens to is still tracked, so a receiver added later gets a stay rather
        // than a false enter; just the costly contact details are skipped.
        if (!ps->listened) return;
        if (ps->fromA.contacts.empty()) {
            // Velocity of b relative to a, read after the solver has run. If a rests and b moves
            // at (0, -3) it is (0, -3); when the pair is stored the other way round the sign is
            // flipped to match.
            b2Vec2 rv = fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity();
            if (ps->a.get() != a) rv = -rv;
            ps->fromA.relativeVelocity = {rv.x, rv.y};
        }
        b2WorldManifold wm;
        ct->GetWorldManifold(&wm);
        // Box2D's normal points from A to B; seen from A the normal points away from B.
        for (int i = 0; i < ct->GetManifold()->pointCount; ++i) {
            ContactPoint2D cp;
            cp.point = {wm.points[i].x, wm.points[i].y};
            cp.normal = {-wm.normal.x, -wm.normal.y};
            cp.separation = wm.separations[i];
            // The pair may be stored with a and b the other way round.
            if (ps->a.get() != a) cp.normal = -cp.normal;
            ps->fromA.contacts.push_back(cp);
        }
    };
    auto isMoved = [this](const b2Body* b) {
        const Rigidbody2D* rb = BodyOwner(b);
        return rb && rb->sim_.stepMoved == stepCount;
    };
    if (fullContactPass) {
        for (b2Contact* ct = world->GetContactList(); ct; ct = ct->GetNext()) collision(ct);
    } else {
        // A contact between two moved bodies is met from both of them; the body with the lower
        // address handles it. If the other body did not move, this is the only walk that reaches
        // the contact.
        for (b2Body* b : moved)
            for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
                if (!(isMoved(e->other) && e->other < b)) collision(e->contact);  // once per contact
    }

    // Trigger pairs: our own overlap test, so kinematic and static partners report too.
    bool anyMoved = fullContactPass || !moved.empty() || rebuiltNow > 0;
    if (anyMoved) {
        for (size_t i = 0; i < triggerList.size(); ++i) {
            Collider2D* c = triggerList[i];
            if (!Usable(*c) || !c->sim_.body->IsEnabled()) continue;
            bool cMoved = Moved(*c);
            for (b2Fixture* f : c->sim_.fixtures) {
                struct Cb : b2QueryCallback {
                    std::vector<b2Fixture*>* found;
                    bool ReportFixture(b2Fixture* g) override { found->push_back(g); return true; }
                } cb;
                queryScratch.clear();
                cb.found = &queryScratch;
                // The query compares bounding boxes and so returns mere candidates;
                // FixturesOverlap decides on the outlines. Child 0 covers the whole fixture,
                // because circles, polygons and edges have a single child.
                world->QueryAABB(&cb, f->GetAABB(0));
                for (b2Fixture* g : queryScratch) {
                    auto* o = reinterpret_cast<Collider2D*>(g->GetUserData().pointer);
                    if (!o || o == c) continue;
                    if (!cMoved && !Moved(*o)) continue;  // both at rest: the pair stands as it was
                    if (!Eligible(*c, *o) || !g->GetBody()->IsEnabled()) continue;
                    // The pair may already have been found through another fixture, or from the
                    // other side when both colliders are triggers.
                    auto it = current.find(PairKey(c, o));
                    if (it != current.end() && it->second.seenStep == stepCount) continue;
                    if (!FixturesOverlap(f, g)) continue;
                    see(c, o, true);
                }
            }
        }
    }

    // Pairs that may have ended: all of them in a full pass; else those whose contacts
    // stopped touching, and trigger pairs with a side that moved.
    gone.clear();
    // A pair not seen in this step is gone if a collider no longer exists or a full pass was made.
    // Otherwise a trigger pair ends when a side moved, since the overlap test would have found it
    // again, and a collision pair ends when no contact between the two still touches.
    auto check = [&](Key k, PairState& ps) {
        if (ps.seenStep == stepCount) return;
        Collider2D* a = ps.a.get();
        Collider2D* b = ps.b.get();
        if (a && b && !fullContactPass) {
            if (ps.trigger ? !(Moved(*a) || Moved(*b)) : StillTouching(*a, *b)) return;
        }
        gone.push_back(k);
    };
    if (fullContactPass) {
        for (auto& [k, ps] : current) check(k, ps);
    } else {
        for (Key k : ended) {
            auto it = current.find(k);
            if (it != current.end() && !it->second.trigger) check(k, it->second);
        }
        if (anyMoved && !triggerList.empty())
            for (auto& [k, ps] : current)
                if (ps.trigger) check(k, ps);
    }
    ended.clear();
    fullContactPass = false;

    // Events in a stable order: enters and stays by pair, then exits by pair.
    std::sort(touched.begin(), touched.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [k, fresh] : touched) {
        // The lookup cannot fail: pairs in touched were stored during this call, and erasing
        // starts further down.
        PairState& ps = current.at(k);
        if (ps.listened) pending.push_back({fresh ? Event::Enter : Event::Stay, ps});
    }
    std::sort(gone.begin(), gone.end());
    // A pair that lost several contacts is listed in ended once for each, so its key can appear
    // here repeatedly.
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    for (Key k : gone) {
        auto it = current.find(k);
        if (it == current.end()) continue;
        PairState& ps = it->second;
        Collider2D* a = ps.a.get();
        Collider2D* b = ps.b.get();
        // Listening is asked anew, because the stored flag dates from the last sighting and
        // receivers may have come or gone since. Without a listener the pair is erased with no
        // event.
        if (a && b && (Listened(*a) || Listened(*b))) pending.push_back({Event::Exit, std::move(ps)});
        current.erase(it);
    }
}

// Ends the pairs of a collider being removed. They are taken out of the map before any callback
// runs, because callbacks may register or remove colliders and change that map.
void PhysicsWorld::DropPairsOf(Collider2D& c) {
    std::vector<PairState> gone;
    for (auto it = current.begin(); it != current.end();) {
        if (it->second.a.get() == &c || it->second.b.get() == &c) {
            gone.push_back(it->second);
            it = current.erase(it);
        } else {
            ++it;
        }
    }
    // Clearing side a is enough to cancel an event, whichever side the collider is on: Deliver
    // skips events with a missing side.
    for (auto& e : pending)
        if (e.pair.a.get() == &c || e.pair.b.get() == &c) e.pair.a.reset();  // never delivered
    // Exit at once, to every side that is not being destroyed.
    for (auto& ps : gone) {
        Collider2D* a = ps.a.get();
        Collider2D* b = ps.b.get();
        if (!a || !b) continue;
        bool aLive = !a->gameObject().destroying();
        bool bLive = !b->gameObject().destroying();
        if (ps.trigger) {
            if (aLive) Dispatch(*a, [&](Contact2DReceiver& r) { r.OnTriggerExit2D(*b); });
            // The references are tested again because the first side's callback may have destroyed
            // either collider.
            if (bLive && ps.b && ps.a) Dispatch(*b, [&](Contact2DReceiver& r) { r.OnTriggerExit2D(*a); });
        } else {
            Collision2D fromA = ps.fromA;
            fromA.contacts.clear();
            Collision2D fromB = Mirror(fromA);
            if (aLive) Dispatch(*a, [&](Contact2DReceiver& r) { r.OnCollisionExit2D(fromA); });
            if (bLive && ps.b && ps.a) Dispatch(*b, [&](Contact2DReceiver& r) { r.OnCollisionExit2D(fromB); });
        }
    }
}

// Sends the queued events outside the Box2D step, during which the world is locked against
// creating or destroying bodies and fixtures. The queue is swapped out first, so events added by a
// callback wait for the next delivery instead of changing the list being walked.
void PhysicsWorld::Deliver() {
    std::vector<Event> events;
    events.swap(pending);
    for (auto& e : events) {
        Collider2D* a = e.pair.a.get();
        Collider2D* b = e.pair.b.get();
        if (!a || !b) continue;
        if (e.pair.trigger) {
            auto call = [&](Collider2D& self, Collider2D& other) {
                Dispatch(self, [&](Contact2DReceiver& r) {
                    if (e.kind == Event::Enter) r.OnTriggerEnter2D(other);
                    else if (e.kind == Event::Stay) r.OnTriggerStay2D(other);
                    else r.OnTriggerExit2D(other);
                });
            };
            call(*a, *b);
            // Side b is called only if both colliders survived the callbacks of side a.
            if (e.pair.a && e.pair.b) call(*b, *a);
        } else {
            Collision2D fromA = e.pair.fromA;
            Collision2D fromB = Mirror(fromA);
            auto call = [&](Collider2D& self, Collision2D& col) {
                Dispatch(self, [&](Contact2DReceiver& r) {
                    if (e.kind == Event::Enter) r.OnCollisionEnter2D(col);
                    else if (e.kind == Event::Stay) r.OnCollisionStay2D(col);
                    else r.OnCollisionExit2D(col);
                });
            };
            call(*a, fromA);
            if (e.pair.a && e.pair.b) call(*b, fromB);
        }
    }
}

}  // namespace engine
