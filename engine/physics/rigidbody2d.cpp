/*
 * Each setting is kept in a field and, once sim_.body exists, in the Box2D body too, so a
 * component can be configured before it has a body. Setters store the field first and then forward
 * it, or leave it to a collider rebuild in the case of mass. Enabling and disabling hand the
 * component to PhysicsWorld, and Apply pushes the stored state into the body. Pose reads and
 * forces run Sync first, while moves only queue a target for the step. Angles are degrees here and
 * radians in Box2D.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/core/core.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        default: return b2_staticBody;
    }
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (sim_.registered) PhysicsWorld::Get().RemoveBody(*this);
}
void Rigidbody2D::OnEnable() { PhysicsWorld::Get().AddBody(*this); }
void Rigidbody2D::OnDisable() { PhysicsWorld::Get().RemoveBody(*this); }
void Rigidbody2D::OnDestroy() { PhysicsWorld::Get().RemoveBody(*this); }

// Overwrites the body's live velocity with the stored one, which setVelocity and setBodyType
// refresh but the force calls do not.
void Rigidbody2D::Apply() {
    b2Body* b = sim_.body;
    if (!b) return;
    if (b->GetType() != ToB2(type_)) b->SetType(ToB2(type_));
    b->SetGravityScale(gravityScale_);
    b->SetLinearDamping(drag_);
    b->SetAngularDamping(angularDrag_);
    // Only bit 4 counts here: FreezeAll (7) fixes the rotation, FreezePosition (3) does not.
    // Changing this flag zeroes the spin in Box2D, so velocities are set further down.
    b->SetFixedRotation(constraints_ & RigidbodyConstraints2D::FreezeRotation);
    if (b->IsEnabled() != simulated_) b->SetEnabled(simulated_);
    if (type_ != RigidbodyType2D::Static) {
        b->SetLinearVelocity(b2Vec2(velocity_.x, velocity_.y));
        b->SetAngularVelocity(angularVelocity_ * Mathf::Deg2Rad);
    }
    PhysicsWorld::Get().dirty = true;
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    if (t == type_) return;
    type_ = t;
    if (b2Body* b = sim_.body) {
        // Read before SetType, because Box2D clears the velocities of a body that turns static. A
        // spin of pi rad/s is stored as 180.
        b2Vec2 v = b->GetLinearVelocity();
        velocity_ = t == RigidbodyType2D::Static ? Vec2{} : Vec2{v.x, v.y};
        angularVelocity_ = t == RigidbodyType2D::Static ? 0.f : b->GetAngularVelocity() * Mathf::Rad2Deg;
        b->SetType(ToB2(t));
        b->SetAwake(true);
        // Mass comes back with the fixtures' next build.
        PhysicsWorld::Get().InvalidateColliders(nullptr);
    }
}

void Rigidbody2D::setSimulated(bool s) {
    simulated_ = s;
    if (sim_.body) sim_.body->SetEnabled(s);
    PhysicsWorld::Get().dirty = true;
    PhysicsWorld::Get().fullContactPass = true;
}

// The new mass is not written to the body here; it takes effect through the rebuild of this body's
// colliders.
void Rigidbody2D::setMass(float m) {
    mass_ = m;
    if (sim_.body) PhysicsWorld::Get().InvalidateColliders(sim_.body);
}
void Rigidbody2D::setUseAutoMass(bool a) { useAutoMass_ = a; setMass(mass_); }
void Rigidbody2D::setGravityScale(float g) { gravityScale_ = g; if (sim_.body) sim_.body->SetGravityScale(g); }
void Rigidbody2D::setDrag(float d) { drag_ = d; if (sim_.body) sim_.body->SetLinearDamping(d); }
void Rigidbody2D::setAngularDrag(float d) { angularDrag_ = d; if (sim_.body) sim_.body->SetAngularDamping(d); }
void Rigidbody2D::setConstraints(int c) {
    constraints_ = c;
    if (sim_.body) sim_.body->SetFixedRotation(c & RigidbodyConstraints2D::FreezeRotation);
}
void Rigidbody2D::setFreezeRotation(bool f) {
    // The other bits survive: 3 becomes 7 when freezing and 3 again when released.
    setConstraints(f ? (constraints_ | RigidbodyConstraints2D::FreezeRotation)
                     : (constraints_ & ~RigidbodyConstraints2D::FreezeRotation));
}

Vec2 Rigidbody2D::velocity() const {
    if (!sim_.body) return velocity_;
    b2Vec2 v = sim_.body->GetLinearVelocity();
    return {v.x, v.y};
}
void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (sim_.body && type_ != RigidbodyType2D::Static) {
        sim_.body->SetLinearVelocity(b2Vec2(v.x, v.y));
        // A zero velocity leaves a sleeping body asleep.
        if (v.sqrMagnitude() > 0) sim_.body->SetAwake(true);
    }
}
float Rigidbody2D::angularVelocity() const {
    return sim_.body ? sim_.body->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}
void Rigidbody2D::setAngularVelocity(float w) {
    angularVelocity_ = w;
    if (sim_.body && type_ != RigidbodyType2D::Static) {
        sim_.body->SetAngularVelocity(w * Mathf::Deg2Rad);
        if (w != 0) sim_.body->SetAwake(true);
    }
}

Vec2 Rigidbody2D::position() const {
    if (!sim_.body) return transform().position();
    PhysicsWorld::Get().Sync();
    b2Vec2 p = sim_.body->GetPosition();
    return {p.x, p.y};
}
float Rigidbody2D::rotation() const {
    if (!sim_.body) return transform().eulerAngles().z;
    PhysicsWorld::Get().Sync();
    return sim_.body->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::MovePosition(Vec2 p) {
    if (!sim_.body) return;  // not in the world: nothing to move
    // Queued once however many moves are requested: a MoveRotation after a MovePosition sees
    // hasMove and skips the push. The test must precede setting the flag, and a repeated call just
    // replaces the target.
    if (!sim_.hasMove && !sim_.hasMoveRot) PhysicsWorld::Get().movers.push_back(this);
    sim_.hasMove = true;
    sim_.movePos = p;
}
void Rigidbody2D::MoveRotation(float deg) {
    if (!sim_.body) return;
    if (!sim_.hasMove && !sim_.hasMoveRot) PhysicsWorld::Get().movers.push_back(this);
    sim_.hasMoveRot = true;
    sim_.moveRot = deg;
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    PhysicsWorld::Get().Sync();
    // Tested after Sync, so a body that appears during the sync still receives the force.
    if (!sim_.body) return;
    if (mode == ForceMode2D::Force) sim_.body->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
    else sim_.body->ApplyLinearImpulseToCenter(b2Vec2(f.x, f.y), true);
}
void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
    PhysicsWorld::Get().Sync();
    if (!sim_.body) return;
    if (mode == ForceMode2D::Force) sim_.body->ApplyForce(b2Vec2(f.x, f.y), b2Vec2(p.x, p.y), true);
    else sim_.body->ApplyLinearImpulse(b2Vec2(f.x, f.y), b2Vec2(p.x, p.y), true);
}
// Unlike angular velocity, the torque is passed on without degree conversion.
void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
    PhysicsWorld::Get().Sync();
    if (!sim_.body) return;
    if (mode == ForceMode2D::Force) sim_.body->ApplyTorque(t, true);
    else sim_.body->ApplyAngularImpulse(t, true);
}

bool Rigidbody2D::IsAwake() const { return sim_.body && sim_.body->IsAwake(); }
void Rigidbody2D::WakeUp() { if (sim_.body) sim_.body->SetAwake(true); }
// Box2D also zeroes the body's velocities and pending forces here, while velocity_ keeps its old
// value.
void Rigidbody2D::Sleep() { if (sim_.body) sim_.body->SetAwake(false); }

}  // namespace engine
