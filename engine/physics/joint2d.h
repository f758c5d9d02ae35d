// 2D joints between the Rigidbody2D of their own object and `connectedBody` (or a fixed
// point of the world when that is empty). Anchors are in the local space of each body's
// object; with `autoConfigureConnectedAnchor` the connected anchor is computed when the
// joint is made so that both anchors meet where the joint stands.
//
// The joint is made at the next physics step once both bodies exist, and made again
// when a body comes back after being disabled.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class b2Joint;
class b2Body;
struct b2JointDef;

namespace engine {

class Rigidbody2D;
struct PhysicsWorld;

class Joint2D : public Component {
public:
    Ref<Rigidbody2D> connectedBody;
    Vec2 anchor{};
    Vec2 connectedAnchor{};
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;

    Rigidbody2D* attachedRigidbody() const;
    // Whether the joint is currently part of the simulation.
    bool isConnected() const { return sim_.joint != nullptr; }
    // Makes the joint again from the current fields at the next physics step.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    friend struct PhysicsWorld;
    // Builds the joint between the two bodies (b may be the world's ground body).
    virtual b2Joint* Create(b2Body* a, b2Body* b, Vec2 worldAnchorA, Vec2 worldAnchorB) = 0;

    struct Sim {
        Sim() = default;
        Sim(const Sim&) {}
        Sim& operator=(const Sim&) { return *this; }
        Sim& operator=(Sim&&) = default;  // `sim_ = {}` resets the state
        b2Joint* joint = nullptr;
        b2Body* a = nullptr;
        b2Body* b = nullptr;
        unsigned generation = 0;
        bool registered = false;
        bool refresh = false;
    } sim_;
};

// Lets the two bodies turn freely about a shared point.
class HingeJoint2D : public Joint2D {
public:
    bool useLimits = false;
    float lowerAngle = 0, upperAngle = 0;  // degrees
    bool useMotor = false;
    float motorSpeed = 0;  // degrees per second
    float maxMotorTorque = 10000;
    // The current angle between the bodies in degrees.
    float jointAngle() const;

protected:
    b2Joint* Create(b2Body* a, b2Body* b, Vec2 wa, Vec2 wb) override;
};

// Keeps the two anchors at `distance` (a rigid rod; with maxDistanceOnly, a rope).
class DistanceJoint2D : public Joint2D {
public:
    float distance = 1;
    bool autoConfigureDistance = true;
    bool maxDistanceOnly = false;

protected:
    b2Joint* Create(b2Body* a, b2Body* b, Vec2 wa, Vec2 wb) override;
};

// Pulls the anchors toward `distance` like a spring.
class SpringJoint2D : public Joint2D {
public:
    float distance = 1;
    bool autoConfigureDistance = true;
    float frequency = 1;  // hertz
    float dampingRatio = 0;

protected:
    b2Joint* Create(b2Body* a, b2Body* b, Vec2 wa, Vec2 wb) override;
};

// Holds the two bodies at their relative pose.
class FixedJoint2D : public Joint2D {
public:
    float frequency = 0;
    float dampingRatio = 0;

protected:
    b2Joint* Create(b2Body* a, b2Body* b, Vec2 wa, Vec2 wb) override;
};

}  // namespace engine
