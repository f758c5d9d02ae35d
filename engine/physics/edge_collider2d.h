// EdgeCollider2D: an open line of segments through `points` (object space), such as
// the inside of a bowl that catches falling pieces.
#pragma once
#include "engine/physics/collider2d.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> pts) { points_ = std::move(pts); Changed(); }
    void GetShapes(std::vector<ColliderShape2D>& out) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
