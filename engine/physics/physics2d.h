// Physics2D: world settings and queries over the enabled colliders.
//
// Every query takes a layer mask (the collider's object layer must be in it) and a
// depth range (the collider's world z must lie within [minDepth, maxDepth]). Disabled
// colliders, colliders of inactive objects and colliders of non-simulated bodies are
// never found. Triggers are found like solid colliders.
//
// Order of results: the *All queries list colliders top-most first, as they are drawn
// (the draw-order comparator below: by default smaller z first, then later in the
// hierarchy first, so a child before its parent and a later sibling before an earlier
// one). The single-result forms return the first of that list. Ray casts list hits
// by distance, nearest first; a ray starting inside a collider hits it at distance 0;
// hits at equal distance follow the draw order. A ray of zero length (or zero
// direction) is a point query at its origin.
//
// Colliders follow their transforms: a query sees every move made before it, also
// within the same frame.
#pragma once
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return static_cast<bool>(collider); }
    Transform* transform() const;
    Rigidbody2D* rigidbody() const;
};

namespace Physics2D {
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// Every layer but "Ignore Raycast" (2): the default mask of queries.
inline constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);
inline constexpr uint32_t AllLayers = 0xFFFFFFFFu;

Vec2 gravity();
void setGravity(Vec2 g);
// When true (default) the world steps at every fixed step of the engine clock.
bool autoSimulation();
void setAutoSimulation(bool on);
// Steps the world by `dt` now (syncs transforms, steps, writes poses back, reports contacts).
void Simulate(float dt);
// Layers whose colliders never touch each other (contacts and triggers).
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

// Whether `a` is drawn above `b`. The default compares world z (smaller is nearer the
// camera), then hierarchy order. The renderer installs its own, returning <0 when a is
// above b, >0 when below, 0 to fall back to the default.
using DrawOrderFn = std::function<int(const Collider2D& a, const Collider2D& b)>;
void SetDrawOrder(DrawOrderFn fn);
bool DrawnAbove(const Collider2D& a, const Collider2D& b);

Collider2D* OverlapPoint(Vec2 point, LayerMask mask = DefaultRaycastLayers, float minDepth = -Infinity,
                         float maxDepth = Infinity);
std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = DefaultRaycastLayers,
                                         float minDepth = -Infinity, float maxDepth = Infinity);
Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = DefaultRaycastLayers,
                          float minDepth = -Infinity, float maxDepth = Infinity);
std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = DefaultRaycastLayers,
                                          float minDepth = -Infinity, float maxDepth = Infinity);
// A box of `size` centred on `center`, turned by `angle` degrees.
Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask = DefaultRaycastLayers,
                       float minDepth = -Infinity, float maxDepth = Infinity);
std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask = DefaultRaycastLayers,
                                       float minDepth = -Infinity, float maxDepth = Infinity);
// Colliders other than `collider` overlapping it.
std::vector<Collider2D*> OverlapCollider(const Collider2D& collider, LayerMask mask = AllLayers,
                                         float minDepth = -Infinity, float maxDepth = Infinity);
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = Infinity, LayerMask mask = DefaultRaycastLayers,
                     float minDepth = -Infinity, float maxDepth = Infinity);
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = Infinity,
                                     LayerMask mask = DefaultRaycastLayers, float minDepth = -Infinity,
                                     float maxDepth = Infinity);
// Brings every collider and body up to date with its transform now (queries do this
// themselves; exposed for tools that read Box2D state directly).
void SyncTransforms();
}  // namespace Physics2D

}  // namespace engine
