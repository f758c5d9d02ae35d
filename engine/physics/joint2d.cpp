/*
 * Turns joint components into Box2D joints. Enabling a component registers it with the physics
 * world, and the Create overrides build the actual joint from two bodies and two world-space
 * anchors. They store the anchors in each body's local space, so both bodies must already stand in
 * their starting pose when Create runs. Field edits do not touch an existing joint; Refresh only
 * raises flags that ask for a new one.
 */
#include "engine/physics/joint2d.h"

#include "engine/core/core.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::Refresh() {
    sim_.refresh = true;
    PhysicsWorld::Get().dirty = true;
}

void Joint2D::OnEnable() {
    // A joint always works on a body of its own object.
    if (!GetComponent<Rigidbody2D>()) gameObject().AddComponent<Rigidbody2D>();
    // Registration comes after the body is added, so the world does not receive a joint whose
    // object lacks a Rigidbody2D.
    PhysicsWorld::Get().AddJoint(*this);
}
void Joint2D::OnDisable() { PhysicsWorld::Get().RemoveJoint(*this); }
void Joint2D::OnDestroy() { PhysicsWorld::Get().RemoveJoint(*this); }

b2Joint* HingeJoint2D::Create(b2Body* a, b2Body* b, Vec2 wa, Vec2 wb) {
    b2RevoluteJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = a->GetLocalPoint(b2Vec2(wa.x, wa.y));
    d.localAnchorB = b->GetLocalPoint(b2Vec2(wb.x, wb.y));
    // The pose at creation counts as angle zero, for the limits and for jointAngle. Bodies at 10
    // and 40 degrees start at 0; turning the second to 60 reads 20.
    d.referenceAngle = b->GetAngle() - a->GetAngle();
    d.collideConnected = enableCollision;
    d.enableLimit = useLimits;
    // Limits may be given in either order: 30 and -10 become -10 to 30.
    d.lowerAngle = std::min(lowerAngle, upperAngle) * Mathf::Deg2Rad;
    d.upperAngle = std::max(lowerAngle, upperAngle) * Mathf::Deg2Rad;
    d.enableMotor = useMotor;
    d.motorSpeed = motorSpeed * Mathf::Deg2Rad;
    d.maxMotorTorque = maxMotorTorque;
    return a->GetWorld()->CreateJoint(&d);
}

float HingeJoint2D::jointAngle() const {
    if (!sim_.joint) return 0;
    return static_cast<b2RevoluteJoint*>(sim_.joint)->GetJointAngle() * Mathf::Rad2Deg;
}

b2Joint* DistanceJoint2D::Create(b2Body* a, b2Body* b, Vec2 wa, Vec2 wb) {
    b2DistanceJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = a->GetLocalPoint(b2Vec2(wa.x, wa.y));
    d.localAnchorB = b->GetLocalPoint(b2Vec2(wb.x, wb.y));
    d.collideConnected = enableCollision;
    // This overwrites the public field, so a joint made again measures its length afresh.
    if (autoConfigureDistance) distance = Vec2::Distance(wa, wb);
    float len = std::max(distance, b2_linearSlop);
    d.length = len;
    // A zero minimum lets the anchors come together like a rope's ends; equal limits make a rigid
    // rod.
    d.minLength = maxDistanceOnly ? 0.f : len;
    d.maxLength = len;
    return a->GetWorld()->CreateJoint(&d);
}

b2Joint* SpringJoint2D::Create(b2Body* a, b2Body* b, Vec2 wa, Vec2 wb) {
    b2DistanceJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = a->GetLocalPoint(b2Vec2(wa.x, wa.y));
    d.localAnchorB = b->GetLocalPoint(b2Vec2(wb.x, wb.y));
    d.collideConnected = enableCollision;
    if (autoConfigureDistance) distance = Vec2::Distance(wa, wb);
    d.length = std::max(distance, b2_linearSlop);
    d.minLength = 0;
    d.maxLength = b2_maxFloat;
    // Stiffness is derived from the frequency and the bodies' masses. With no frequency there is
    // no spring, so equal limits hold the length rigidly.
    if (frequency > 0) b2LinearStiffness(d.stiffness, d.damping, frequency, dampingRatio, a, b);
    else { d.minLength = d.maxLength = d.length; }
    return a->GetWorld()->CreateJoint(&d);
}

b2Joint* FixedJoint2D::Create(b2Body* a, b2Body* b, Vec2 wa, Vec2 wb) {
    b2WeldJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = a->GetLocalPoint(b2Vec2(wa.x, wa.y));
    d.localAnchorB = b->GetLocalPoint(b2Vec2(wb.x, wb.y));
    d.referenceAngle = b->GetAngle() - a->GetAngle();
    d.collideConnected = enableCollision;
    // Left at zero stiffness, a Box2D weld holds the angle rigidly instead of springing.
    if (frequency > 0) b2AngularStiffness(d.stiffness, d.damping, frequency, dampingRatio, a, b);
    return a->GetWorld()->CreateJoint(&d);
}

}  // namespace engine
