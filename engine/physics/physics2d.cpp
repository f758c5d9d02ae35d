/*
 * Answers point, shape and ray queries against the physics world and changes its global settings.
 * A query first syncs the world, then lets Box2D gather fixtures whose bounding boxes match, and
 * filters them by usability, layer and depth before an exact geometry test. Fixtures are mapped
 * back to colliders, and a collider made of several fixtures is reported once. Overlap results are
 * sorted top-most first, so the single-result versions simply take the front of the full list.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/core.h"
#include "engine/physics/physics_world.h"

namespace engine {

Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
SceneObject* Collision2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? &collider->transform() : nullptr; }

namespace {

// Queries take the world through here so that they see current transforms and parameters. Plain
// settings use PhysicsWorld::Get() and skip the sync.
PhysicsWorld& W() {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.Sync();
    return w;
}

// Both depth limits are inclusive, so equal limits select exactly one z.
bool Accept(const Collider2D& c, LayerMask mask, float minDepth, float maxDepth) {
    if (!PhysicsWorld::Usable(c)) return false;
    if (!mask.Contains(c.gameObject().layer())) return false;
    float z = PhysicsWorld::Depth(c);
    return z >= minDepth && z <= maxDepth;
}

// Gathers candidates only: the broad phase compares enlarged bounding boxes, so callers must still
// test the exact shape. Returning true keeps the query going.
struct Collect : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

Collider2D* Of(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Position in draw order by hierarchy: scene, then sibling indices from the root down.
std::vector<int> HierarchyPath(const Collider2D& c) {
    // Built from the leaf upward and then reversed, so the scene flag ends up first and weighs
    // most. Sibling 2 under root 4 in a non-persistent scene pushes 2, 4, 0 and yields {0, 4, 2}.
    // Persistent scenes get 1 and so rank above the others.
    std::vector<int> path;
    for (const Transform* t = &c.transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    Scene* s = c.transform().root().gameObject().scene();
    path.push_back(s && s->persistent() ? 1 : 0);
    std::reverse(path.begin(), path.end());
    return path;
}

// A negative result puts a on top. Smaller z wins; within the tolerance the paths decide by
// lexicographic order, where {0, 4, 2} beats its parent's {0, 4}, so a child lies above its
// parent. Colliders on the same object have equal paths and tie.
int DefaultOrder(const Collider2D& a, const std::vector<int>& pa, const Collider2D& b, const std::vector<int>& pb) {
    float za = PhysicsWorld::Depth(a), zb = PhysicsWorld::Depth(b);
    if (std::fabs(za - zb) > 1e-6f) return za < zb ? -1 : 1;
    if (pa == pb) return 0;
    return pa > pb ? -1 : 1;  // later in the hierarchy is drawn later, so on top
}

void SortTopMost(std::vector<Collider2D*>& v) {
    if (v.size() < 2) return;
    auto& w = PhysicsWorld::Get();
    // Each path is worked out once here rather than in every comparison.
    std::vector<std::pair<Collider2D*, std::vector<int>>> keyed;
    keyed.reserve(v.size());
    for (Collider2D* c : v) keyed.emplace_back(c, HierarchyPath(*c));
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& x, const auto& y) {
        // The registered order has the first say; its 0 means no opinion and falls through to
        // depth and hierarchy.
        if (w.drawOrder) {
            int r = w.drawOrder(*x.first, *y.first);
            if (r != 0) return r < 0;
        }
        return DefaultOrder(*x.first, x.second, *y.first, y.second) < 0;
    });
    for (size_t i = 0; i < v.size(); ++i) v[i] = keyed[i].first;
}

std::vector<Collider2D*> OverlapShape(const b2Shape& shape, const b2Transform& xf, LayerMask mask, float minD,
                                      float maxD, const Collider2D* except = nullptr) {
    auto& w = W();
    std::vector<Collider2D*> out;
    if (!w.world) return out;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    Collect cb;
    w.world->QueryAABB(&cb, box);
    std::set<Collider2D*> seen;
    for (b2Fixture* f : cb.found) {
        Collider2D* c = Of(f);
        if (!c || c == except || seen.count(c) || !Accept(*c, mask, minD, maxD)) continue;
        if (!PhysicsWorld::ShapeOverlapsFixture(shape, xf, f)) continue;
        // Only a confirmed overlap is remembered. Marking the collider before the exact test would
        // hide it when its first fixture misses but a later one overlaps.
        seen.insert(c);
        out.push_back(c);
    }
    SortTopMost(out);
    return out;
}

}  // namespace

Vec2 Physics2D::gravity() { return PhysicsWorld::Get().gravity; }
void Physics2D::setGravity(Vec2 g) {
    auto& w = PhysicsWorld::Get();
    w.gravity = g;
    if (w.world) {
        w.world->SetGravity(b2Vec2(g.x, g.y));
        // Sleeping bodies are not integrated, so without waking them they would ignore the new
        // gravity until something disturbed them.
        for (b2Body* b = w.world->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
    }
}
bool Physics2D::autoSimulation() { return PhysicsWorld::Get().autoSimulation; }
void Physics2D::setAutoSimulation(bool on) { PhysicsWorld::Get().autoSimulation = on; }
void Physics2D::Simulate(float dt) {
    auto& w = PhysicsWorld::Get();
    w.Step(dt);
    // Contacts are delivered after the step, within this same call.
    w.Deliver();
}
void Physics2D::SyncTransforms() { PhysicsWorld::Get().Sync(true); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& w = PhysicsWorld::Get();
    // Each layer has a row of 32 bits, hence the range check above. The table is kept symmetric:
    // ignoring 3 and 5 sets bit 5 in row 3 and bit 3 in row 5.
    auto set = [&](int x, int y) {
        if (ignore) w.ignoreLayers[x] |= 1u << y;
        else w.ignoreLayers[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    w.fullContactPass = true;
    // Box2D filters a pair when its contact is created. Refilter flags existing contacts to be
    // checked again, so pairs already touching also follow the new rule.
    if (w.world)
        for (b2Body* body = w.world->GetBodyList(); body; body = body->GetNext())
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !PhysicsWorld::Get().LayersCollide(a, b);
}

void Physics2D::SetDrawOrder(DrawOrderFn fn) { PhysicsWorld::Get().drawOrder = std::move(fn); }
// Uses the same rule as SortTopMost, so it agrees with the order of query results. A full tie
// returns false both ways round.
bool Physics2D::DrawnAbove(const Collider2D& a, const Collider2D& b) {
    auto& w = W();
    if (w.drawOrder) {
        int r = w.drawOrder(a, b);
        if (r != 0) return r < 0;
    }
    return DefaultOrder(a, HierarchyPath(a), b, HierarchyPath(b)) < 0;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p, LayerMask mask, float minD, float maxD) {
    auto& w = W();
    std::vector<Collider2D*> out;
    if (!w.world) return out;
    // A tiny box around the point is enough to find candidates; TestPoint below decides with the
    // exact point.
    b2AABB box;
    box.lowerBound.Set(p.x - 1e-4f, p.y - 1e-4f);
    box.upperBound.Set(p.x + 1e-4f, p.y + 1e-4f);
    Collect cb;
    w.world->QueryAABB(&cb, box);
    std::set<Collider2D*> seen;
    for (b2Fixture* f : cb.found) {
        Collider2D* c = Of(f);
        if (!c || seen.count(c) || !Accept(*c, mask, minD, maxD)) continue;
        if (!f->TestPoint(b2Vec2(p.x, p.y))) continue;
        seen.insert(c);
        out.push_back(c);
    }
    SortTopMost(out);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 p, LayerMask mask, float minD, float maxD) {
    // The whole list is needed even for one result, since the top-most collider is known only
    // after sorting.
    auto v = OverlapPointAll(p, mask, minD, maxD);
    return v.empty() ? nullptr : v.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 c, float r, LayerMask mask, float minD, float maxD) {
    // Written as a negation so that a NaN radius also falls back to the point query, along with
    // zero and negative ones.
    if (!(r > 0)) return OverlapPointAll(c, mask, minD, maxD);
    b2CircleShape s;
    s.m_radius = r;
    b2Transform xf;
    xf.Set(b2Vec2(c.x, c.y), 0);
    return OverlapShape(s, xf, mask, minD, maxD);
}

Collider2D* Physics2D::OverlapCircle(Vec2 c, float r, LayerMask mask, float minD, float maxD) {
    auto v = OverlapCircleAll(c, r, mask, minD, maxD);
    return v.empty() ? nullptr : v.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 c, Vec2 size, float angle, LayerMask mask, float minD,
                                                  float maxD) {
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    // Box2D cannot build a polygon this thin. A box thin in both directions becomes a point query;
    // one thin in a single direction is thickened, so size (2, 0) keeps its width and gets a
    // half-height of b2_linearSlop.
    if (hx < b2_linearSlop || hy < b2_linearSlop) {
        if (hx < b2_linearSlop && hy < b2_linearSlop) return OverlapPointAll(c, mask, minD, maxD);
        hx = std::max(hx, b2_linearSlop);
        hy = std::max(hy, b2_linearSlop);
    }
    b2PolygonShape s;
    s.SetAsBox(hx, hy);
    // Drops the skin radius that Box2D gives polygons, so the query box is not enlarged by it.
    s.m_radius = 0;
    b2Transform xf;
    xf.Set(b2Vec2(c.x, c.y), angle * Mathf::Deg2Rad);
    return OverlapShape(s, xf, mask, minD, maxD);
}

Collider2D* Physics2D::OverlapBox(Vec2 c, Vec2 size, float angle, LayerMask mask, float minD, float maxD) {
    auto v = OverlapBoxAll(c, size, angle, mask, minD, maxD);
    return v.empty() ? nullptr : v.front();
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& col, LayerMask mask, float minD, float maxD) {
    auto& w = W();
    std::vector<Collider2D*> out;
    if (!w.world || !PhysicsWorld::Usable(col)) return out;
    std::set<Collider2D*> seen;
    for (b2Fixture* f : PhysicsWorld::Fixtures(col)) {
        if (!f->GetBody()->IsEnabled()) continue;
        Collect cb;
        // The fixture's stored box carries a margin and may return neighbours that do not touch;
        // FixturesOverlap below rejects them.
        w.world->QueryAABB(&cb, f->GetAABB(0));
        for (b2Fixture* g : cb.found) {
            Collider2D* c = Of(g);
            if (!c || c == &col || seen.count(c) || !Accept(*c, mask, minD, maxD)) continue;
            if (!PhysicsWorld::FixturesOverlap(f, g)) continue;
            seen.insert(c);
            out.push_back(c);
        }
    }
    SortTopMost(out);
    return out;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                                float minD, float maxD) {
    std::vector<RaycastHit2D> hits;
    Vec2 dir = direction.normalized();
    // A zero direction or a distance that is not positive, NaN included, leaves only the colliders
    // at the origin.
    bool isPoint = dir.sqrMagnitude() == 0 || !(distance > 0);
    // Colliders holding the origin are hit at distance 0, in draw order.
    for (Collider2D* c : OverlapPointAll(origin, mask, minD, maxD)) {
        RaycastHit2D h;
        h.collider = Ref<Collider2D>(c);
        h.point = origin;
        // The ray crosses no surface here, so the normal just faces back along it; a zero
        // direction gives a zero normal.
        h.normal = -dir;
        hits.push_back(h);
    }
    if (isPoint) return hits;
    auto& w = W();
    if (!w.world) return hits;
    // Box2D needs a finite end point, so an infinite ray is cut at this length. Distances are
    // later computed from the same value.
    float len = std::isfinite(distance) ? distance : 1e5f;
    b2Vec2 p1(origin.x, origin.y), p2(origin.x + dir.x * len, origin.y + dir.y * len);
    struct Cb : b2RayCastCallback {
        std::vector<std::pair<Collider2D*, RaycastHit2D>> found;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            RaycastHit2D h;
            h.point = {p.x, p.y};
            h.normal = {n.x, n.y};
            h.fraction = fraction;
            found.emplace_back(Of(f), h);
            // Returning 1 leaves the ray unclipped; returning the fraction would shorten it and
            // lose hits farther away.
            return 1.f;  // every fixture along the ray
        }
    } cb;
    w.world->RayCast(&cb, p1, p2);
    std::set<Collider2D*> seen;
    // Colliders holding the origin are already in the list and must not appear again where the ray
    // meets their outline.
    for (auto& h : hits) seen.insert(h.collider.get());
    // Box2D reports fixtures in no particular order. Once sorted, the first entry of a collider is
    // its nearest: with fractions 0.2 and 0.6 on a ray of length 10, only the hit at distance 2 is
    // kept.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const auto& a, const auto& b) { return a.second.fraction < b.second.fraction; });
    for (auto& [c, h] : cb.found) {
        if (!c || seen.count(c) || !Accept(*c, mask, minD, maxD)) continue;
        seen.insert(c);
        RaycastHit2D r = h;
        r.collider = Ref<Collider2D>(c);
        r.distance = r.fraction * len;
        hits.push_back(r);
    }
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, float minD, float maxD) {
    auto v = RaycastAll(origin, direction, distance, mask, minD, maxD);
    // A collider holding the origin comes before anything farther along the ray. A miss returns a
    // default-constructed hit.
    return v.empty() ? RaycastHit2D{} : v.front();
}

}  // namespace engine
