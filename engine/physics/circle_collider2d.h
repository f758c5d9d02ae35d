// CircleCollider2D: a circle of `radius` around the offset. Under a non-uniform scale
// the radius grows with the larger of the two scale factors.
#pragma once
#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; Changed(); }
    void GetShapes(std::vector<ColliderShape2D>& out) const override;
    void Awake() override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
