// How components hear about 2D contacts.
//
// A component that derives from Contact2DReceiver (besides engine::Component) gets
// these calls, delivered after each physics step:
//
//   class Catcher : public engine::Component, public engine::Contact2DReceiver {
//       void OnTriggerEnter2D(engine::Collider2D& other) override { ... }
//   };
//
// Which pairs report: a trigger pair when at least one of the two colliders has a
// Rigidbody2D (of any type) and at least one is a trigger; a collision pair when both
// are solid and the simulation made them touch (one body at least is dynamic). Two
// colliders of the same body never pair. Each call reaches every receiver component
// of the collider's object, and of the attached body's object when that is another
// object (an ancestor), enabled or not, so a handler can enable behaviour in reply.
// Enter comes on the first step of a contact, Stay on every later step in which either
// side moved (a pair at rest, such as a sleeping body on the floor or in a static
// trigger, stays quiet until one of them moves again), Exit on the first step without
// the contact, or at once when one collider is disabled or destroyed.
// The references are valid during the call only; keep a Ref to hold on to one.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // points away from the other collider, toward ours
    float separation = 0;
};

// A collision as seen from one side: `collider` is the other one, `otherCollider` ours.
struct Collision2D {
    Ref<Collider2D> collider;
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> rigidbody;       // the other side's body, if any
    Ref<Rigidbody2D> otherRigidbody;  // our body, if any
    Vec2 relativeVelocity;            // the other body's velocity minus ours
    std::vector<ContactPoint2D> contacts;
    SceneObject* gameObject() const;
    Transform* transform() const;
};

class Contact2DReceiver {
public:
    Contact2DReceiver() { ++epoch_; }
    Contact2DReceiver(const Contact2DReceiver&) { ++epoch_; }
    Contact2DReceiver& operator=(const Contact2DReceiver&) = default;
    virtual ~Contact2DReceiver() { ++epoch_; }
    // Counts receivers made and destroyed: the physics world's cache of which colliders
    // are heard is good while it stands still.
    static unsigned long long Epoch() { return epoch_; }
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}

private:
    static inline unsigned long long epoch_ = 0;
};

}  // namespace engine
