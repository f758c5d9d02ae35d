// PolygonCollider2D: one or more closed paths of points (convex or not) in the
// object's local space. Concave paths are split into triangles for the simulation;
// queries see the exact outline.
#pragma once
#include "engine/physics/collider2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    int pathCount() const { return static_cast<int>(paths_.size()); }
    void setPathCount(int n);
    std::vector<Vec2> GetPath(int index) const;
    void SetPath(int index, std::vector<Vec2> points);
    // The first path.
    std::vector<Vec2> points() const { return GetPath(0); }
    void setPoints(std::vector<Vec2> pts) { paths_.assign(1, std::move(pts)); Changed(); }
    void GetShapes(std::vector<ColliderShape2D>& out) const override;

private:
    std::vector<std::vector<Vec2>> paths_;
};

// Splits a simple polygon (either winding) into triangles; degenerate input gives none.
std::vector<std::vector<Vec2>> TriangulatePolygon(const std::vector<Vec2>& path);

}  // namespace engine
