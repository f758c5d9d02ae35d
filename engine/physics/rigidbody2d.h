// Rigidbody2D: puts its object (and the colliders on it and below it) under the 2D
// simulation. The body and its transform stay in step: a transform moved, rotated or
// re-parented by code teleports the body at the next physics step (the world pose is
// what counts); after every step the simulated pose is written back to the transform.
// Bodies at rest fall asleep as in Box2D and then cost next to nothing: only a real
// change of the transform's world pose by game code wakes one (setting the same pose
// again, or moving other objects, does not), as do forces, velocities and contacts.
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace engine {

struct PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
namespace RigidbodyConstraints2D {
enum : int { None = 0, FreezePositionX = 1, FreezePositionY = 2, FreezeRotation = 4, FreezePosition = 3, FreezeAll = 7 };
}

// Kind bits of the physics components (Component::kindBits), read by the sync in place
// of RTTI.
namespace PhysicsKind {
constexpr uint32_t Body = 1u << 16;
constexpr uint32_t Collider = 1u << 17;
}  // namespace PhysicsKind

class Rigidbody2D : public Component {
public:
    Rigidbody2D() { AddKindBits(PhysicsKind::Body); }
    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D t);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool k) { setBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    // A body that is not simulated keeps its colliders out of contacts and queries.
    bool simulated() const { return simulated_; }
    void setSimulated(bool s);

    float mass() const { return mass_; }
    void setMass(float m);
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool a);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float g);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    int constraints() const { return constraints_; }
    void setConstraints(int c);
    bool freezeRotation() const { return constraints_ & RigidbodyConstraints2D::FreezeRotation; }
    void setFreezeRotation(bool f);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degPerSec);
    // World pose of the body (degrees about z).
    Vec2 position() const;
    float rotation() const;
    // Moves the body to the point over the next physics step (kinematic bodies sweep).
    void MovePosition(Vec2 p);
    void MoveRotation(float deg);

    void AddForce(Vec2 f, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 f, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float t, ForceMode2D mode = ForceMode2D::Force);
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    ~Rigidbody2D() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct PhysicsWorld;
    void Apply();
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1.f;
    bool useAutoMass_ = false;
    float gravityScale_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    int constraints_ = 0;
    Vec2 velocity_{};
    float angularVelocity_ = 0;

    struct Sim {
        Sim() = default;
        Sim(const Sim&) {}
        Sim& operator=(const Sim&) { return *this; }
        Sim& operator=(Sim&&) = default;  // `sim_ = {}` resets the state
        b2Body* body = nullptr;
        unsigned generation = 0;
        bool registered = false;
        Vec2 writtenPos{};
        float writtenAngle = 0;  // degrees
        bool written = false;
        uint64_t chainSig = 0;  // transforms from this one to the root, when last synced
        bool hasMove = false, hasMoveRot = false;
        Vec2 movePos{};
        float moveRot = 0;
        unsigned long long stepMoved = 0;    // the last step that moved (or woke) the body
        unsigned long long stepWritten = 0;  // the last step that wrote its pose back
        Vec2 preVel{};
        float preAngVel = 0;
    } sim_;
};

}  // namespace engine
