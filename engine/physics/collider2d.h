// Collider2D: the base of the 2D shapes that physics queries, triggers and rigid bodies
// work with. A collider follows its object's transform (position, rotation and scale,
// also on UI objects) every frame; its geometry is kept in world units by the physics
// world, rebuilt only when the transform or a parameter changed.
//
// A collider belongs to the nearest Rigidbody2D on its object or an ancestor (its
// attached body); without one it is static. Disabled colliders (or colliders on
// inactive objects) take part in nothing: queries, contacts and triggers ignore them.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"

class b2Fixture;
class b2Body;

namespace engine {

class Rigidbody2D;
struct PhysicsWorld;

// One convex piece of a collider's geometry in its object's local space.
struct ColliderShape2D {
    enum class Kind { Circle, Polygon, Edge };
    Kind kind = Kind::Polygon;
    Vec2 center;               // circle
    float radius = 0;          // circle
    std::vector<Vec2> points;  // polygon (convex, counter-clockwise or not) or edge (2 points)
};

class Collider2D : public Component {
public:
    Collider2D();
    Collider2D(const Collider2D& o)
        : Component(o), offset_(o.offset_), isTrigger_(o.isTrigger_), friction_(o.friction_),
          bounciness_(o.bounciness_), fitted_(o.fitted_) {}
    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o) { offset_ = o; Changed(); }
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool t) { isTrigger_ = t; Changed(); }
    float friction() const { return friction_; }
    void setFriction(float f) { friction_ = f; Changed(); }
    float bounciness() const { return bounciness_; }
    void setBounciness(float b) { bounciness_ = b; Changed(); }

    // The nearest enabled Rigidbody2D on this object or an ancestor, or nullptr.
    Rigidbody2D* attachedRigidbody() const;
    // World-space bounding box of the geometry as it is now (empty at the object's
    // position when the collider has no geometry).
    Bounds bounds() const;
    // Whether the world point lies inside the collider (false when disabled).
    bool OverlapPoint(Vec2 worldPoint) const;
    // Whether the two colliders' shapes overlap now (false when either is disabled).
    bool IsTouching(const Collider2D& other) const;
    // Enabled colliders of the layers in `mask` overlapping this one, top-most first.
    std::vector<Collider2D*> OverlapCollider(LayerMask mask = LayerMask::Everything()) const;

    // The geometry in the object's local space (offset applied). Subclasses describe it.
    virtual void GetShapes(std::vector<ColliderShape2D>& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Subclasses call this when a parameter of their geometry changed.
    void Changed();
    // True once: the first Awake of a new collider (not of a copy) fits it to what
    // its object shows.
    bool TakeFirstFit() {
        bool first = !fitted_;
        fitted_ = true;
        return first;
    }

private:
    friend struct PhysicsWorld;
    Vec2 offset_{};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.f;
    unsigned paramsVersion_ = 1;
    bool fitted_ = false;

    // State of the physics world; never copied with the component.
    struct Sim {
        Sim() = default;
        Sim(const Sim&) {}
        Sim& operator=(const Sim&) { return *this; }
        Sim& operator=(Sim&&) = default;  // `sim_ = {}` resets the state
        std::vector<b2Fixture*> fixtures;
        b2Body* body = nullptr;
        unsigned generation = 0;
        bool registered = false;
        unsigned builtParams = 0;
        Mat4 builtMatrix;
        bool builtValid = false;
        bool sensor = false;            // listed among the world's triggers
        uint64_t chainSig = 0;          // transforms from this one to the root, when last synced
        unsigned long long rebuiltStep = 0;  // the step the fixtures were last built for
        unsigned long long receiverEpoch = ~0ull;  // when `listened` was worked out
        bool listened = false;
        float depth = 0;  // world z
    } sim_;
};

}  // namespace engine
