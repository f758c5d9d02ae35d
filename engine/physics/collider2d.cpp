/*
 * Ties a collider component to the shared physics world: enabling registers it, disabling or
 * destroying removes it, and a changed parameter marks the world dirty. The geometry questions are
 * answered from the Box2D fixtures that the world holds for this collider, not from the
 * component's own fields. Each of them therefore syncs the world before it reads fixtures, either
 * directly or through Physics2D.
 */
#include "engine/physics/collider2d.h"

#include <limits>

#include "engine/core/core.h"
#include "engine/physics/physics_world.h"

namespace engine {

Collider2D::Collider2D() { AddKindBits(PhysicsKind::Collider); }

Collider2D::~Collider2D() { PhysicsWorld::Get().Forget(*this); }

void Collider2D::Changed() {
    ++paramsVersion_;
    PhysicsWorld::Get().dirty = true;
}

void Collider2D::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }
void Collider2D::OnDisable() { PhysicsWorld::Get().RemoveCollider(*this); }
void Collider2D::OnDestroy() { PhysicsWorld::Get().RemoveCollider(*this); }

// The search starts at the collider's own object, so a body there wins over one on an ancestor. A
// disabled body is passed over and the walk goes on upward. The kind bit is what makes the
// static_cast valid.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const SceneObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (c->alive() && c->enabled())
                if (c->kindBits() & PhysicsKind::Body) return static_cast<Rigidbody2D*>(c.get());
    return nullptr;
}

Bounds Collider2D::bounds() const {
    auto& w = PhysicsWorld::Get();
    w.Sync();
    const auto& fx = PhysicsWorld::Fixtures(*this);
    // Without this exit the untouched infinities below would add up to a NaN centre.
    if (fx.empty()) return Bounds(transform().position(), Vec3::zero());
    float inf = std::numeric_limits<float>::infinity();
    Vec2 lo{inf, inf}, hi{-inf, -inf};
    auto add = [&](b2Vec2 p, float r) {
        lo.x = std::min(lo.x, p.x - r);
        lo.y = std::min(lo.y, p.y - r);
        hi.x = std::max(hi.x, p.x + r);
        hi.y = std::max(hi.y, p.y + r);
    };
    for (b2Fixture* f : fx) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Shape* s = f->GetShape();
        switch (s->GetType()) {
            case b2Shape::e_circle: {
                auto* c = static_cast<const b2CircleShape*>(s);
                // The centre is moved to world space first, then widened by the radius: centre (2,
                // 1) with radius 0.5 spans (1.5, 0.5) to (2.5, 1.5).
                add(b2Mul(xf, c->m_p), c->m_radius);
                break;
            }
            case b2Shape::e_polygon: {
                auto* p = static_cast<const b2PolygonShape*>(s);
                for (int i = 0; i < p->m_count; ++i) add(b2Mul(xf, p->m_vertices[i]), 0);
                break;
            }
            case b2Shape::e_edge: {
                auto* e = static_cast<const b2EdgeShape*>(s);
                add(b2Mul(xf, e->m_vertex1), 0);
                add(b2Mul(xf, e->m_vertex2), 0);
                break;
            }
            default: break;
        }
    }
    float z = PhysicsWorld::Depth(*this);
    Vec3 c{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, z};
    return Bounds(c, Vec3{hi.x - lo.x, hi.y - lo.y, 0});
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    PhysicsWorld::Get().Sync();
    if (!PhysicsWorld::Usable(*this)) return false;
    // One fixture holding the point is enough. Box2D's edge shapes contain no points, so an edge
    // fixture cannot make this true.
    for (b2Fixture* f : PhysicsWorld::Fixtures(*this))
        if (f->GetBody()->IsEnabled() && f->TestPoint(b2Vec2(p.x, p.y))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    PhysicsWorld::Get().Sync();
    if (!PhysicsWorld::Usable(*this) || !PhysicsWorld::Usable(other) || &other == this) return false;
    for (b2Fixture* a : PhysicsWorld::Fixtures(*this))
        for (b2Fixture* b : PhysicsWorld::Fixtures(other))
            if (a->GetBody()->IsEnabled() && b->GetBody()->IsEnabled() && PhysicsWorld::FixturesOverlap(a, b))
                return true;
    return false;
}

std::vector<Collider2D*> Collider2D::OverlapCollider(LayerMask mask) const {
    return Physics2D::OverlapCollider(*this, mask);
}

}  // namespace engine
