// Geometry of the collider kinds and the polygon triangulation.
#include <cmath>

#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/polygon_collider2d.h"

namespace engine {

namespace {
// The list is a function-local static, built on first use, so a provider registered during static
// initialisation in another file still finds it constructed.
std::vector<BoxCollider2D::LocalBoundsProvider>& Providers() {
    static std::vector<BoxCollider2D::LocalBoundsProvider> p;
    return p;
}

// Positive when o, a, b turn counter-clockwise with y up: (0,0), (1,0), (0,1) gives 1, and
// swapping the last two gives -1. The value is twice the triangle's signed area.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum over the edges, with the last point joined back to the first. The square (0,0),
// (1,0), (1,1), (0,1) sums to 2 and returns 1; in reverse order it returns -1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Compares the turn direction at successive corners and fails on the first one that differs from
// an earlier one. Either winding passes, since only agreement matters.
bool IsConvex(const std::vector<Vec2>& p) {
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        float c = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
        // A nearly straight corner has no usable direction, so it neither sets nor contradicts the
        // sign.
        if (std::fabs(c) < 1e-9f) continue;
        int s = c > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return true;
}
}  // namespace

void BoxCollider2D::AddLocalBoundsProvider(LocalBoundsProvider fn) { Providers().push_back(std::move(fn)); }

// Asks the providers in the order they were added and stops at the first that answers true, so an
// earlier provider takes precedence over a later one.
bool BoxCollider2D::LocalBoundsOf(const SceneObject& obj, Vec2& center, Vec2& size) {
    for (auto& p : Providers())
        if (p && p(obj, center, size)) return true;
    return false;
}

void BoxCollider2D::Awake() {
    Vec2 c, s;
    // When no provider knows the object's bounds, the size and offset stay as they were.
    if (TakeFirstFit() && LocalBoundsOf(gameObject(), c, s)) {
        size_ = s;
        setOffset(c);
    }
}

void BoxCollider2D::GetShapes(std::vector<ColliderShape2D>& out) const {
    Vec2 h = size_ * 0.5f, o = offset();
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Polygon;
    s.points = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    out.push_back(std::move(s));
}

void CircleCollider2D::Awake() {
    Vec2 c, s;
    if (TakeFirstFit() && BoxCollider2D::LocalBoundsOf(gameObject(), c, s)) {
        // Half the longer side: bounds of 2 by 4 give a radius of 2.
        radius_ = std::max(s.x, s.y) * 0.5f;
        setOffset(c);
    }
}

void CircleCollider2D::GetShapes(std::vector<ColliderShape2D>& out) const {
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Circle;
    s.center = offset();
    // A negative radius yields the same circle as its positive value.
    s.radius = std::fabs(radius_);
    out.push_back(std::move(s));
}

PolygonCollider2D::PolygonCollider2D() {
    paths_ = {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
}

void PolygonCollider2D::setPathCount(int n) {
    // Negative counts become 0. Growing adds empty paths, which GetShapes skips until SetPath
    // fills them.
    paths_.resize(static_cast<size_t>(std::max(0, n)));
    Changed();
}

std::vector<Vec2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) return {};
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0) return;
    // Writing past the end fills the gap with empty paths: index 3 on a collider with one path
    // leaves four, of which 1 and 2 are empty.
    if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
    Changed();
}

// Each path is handled by itself, so one path inside another adds its own solid pieces and does
// not cut a hole.
void PolygonCollider2D::GetShapes(std::vector<ColliderShape2D>& out) const {
    Vec2 o = offset();
    for (auto& path : paths_) {
        if (path.size() < 3) continue;
        std::vector<Vec2> p;
        for (Vec2 v : path) p.push_back(v + o);
        std::vector<std::vector<Vec2>> pieces;
        // A path of up to 8 points that passes the convexity test stays one polygon. The rest are
        // cut into triangles, so a convex path of 9 points becomes up to 7 pieces.
        if (p.size() <= 8 && IsConvex(p)) pieces.push_back(p);
        else pieces = TriangulatePolygon(p);
        for (auto& piece : pieces) {
            ColliderShape2D s;
            s.kind = ColliderShape2D::Kind::Polygon;
            s.points = std::move(piece);
            out.push_back(std::move(s));
        }
    }
}

// Ear clipping: find a convex corner whose triangle holds no other remaining vertex, emit that
// triangle, drop the corner and repeat until three vertices are left. For a counter-clockwise
// square with points 0 to 3, corner 0 gives triangle 3, 0, 1 and the remainder gives 1, 2, 3.
std::vector<std::vector<Vec2>> TriangulatePolygon(const std::vector<Vec2>& path) {
    std::vector<std::vector<Vec2>> tris;
    std::vector<Vec2> p = path;
    if (p.size() < 3) return tris;
    // The ear test below takes a positive cross product as a convex corner, which holds only for
    // counter-clockwise order.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
    auto inside = [](Vec2 a, Vec2 b, Vec2 c, Vec2 q) {
        return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
    };
    size_t guard = 0;
    // Each pass removes one index or leaves the loop, so n points need at most n - 3 passes; the n
    // * n guard is a backstop.
    while (idx.size() > 3 && guard++ < path.size() * path.size()) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            Vec2 a = p[ia], b = p[ib], c = p[ic];
            float cr = Cross(a, b, c);
            if (cr <= 0) {
                if (std::fabs(cr) < 1e-12f) {  // collinear: drop the middle point
                    idx.erase(idx.begin() + static_cast<long>(i));
                    clipped = true;
                    break;
                }
                // A clockwise turn is a reflex corner, which cannot be an ear.
                continue;
            }
            bool ear = true;
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                // The test includes the border, so a vertex lying exactly on the triangle's edge
                // also blocks the clip.
                if (inside(a, b, c, p[j])) { ear = false; break; }
            }
            if (!ear) continue;
            tris.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            // The erase shifted the later indices, so the scan starts again from the front with
            // fresh neighbours.
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    // The last three vertices form a triangle only if they still turn counter-clockwise. After an
    // early stop more than three remain, and those are left out.
    if (idx.size() == 3 && Cross(p[idx[0]], p[idx[1]], p[idx[2]]) > 0)
        tris.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
    return tris;
}

EdgeCollider2D::EdgeCollider2D() { points_ = {{-0.5f, 0}, {0.5f, 0}}; }

void EdgeCollider2D::GetShapes(std::vector<ColliderShape2D>& out) const {
    Vec2 o = offset();
    // An open chain: n points give n - 1 segments, with none from last to first. Writing i + 1 <
    // size rather than i < size - 1 keeps an empty list from wrapping the unsigned subtraction.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        ColliderShape2D s;
        s.kind = ColliderShape2D::Kind::Edge;
        s.points = {points_[i] + o, points_[i + 1] + o};
        out.push_back(std::move(s));
    }
}

}  // namespace engine
