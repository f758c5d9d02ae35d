// UIPolygon: a UI image whose pointer hits follow the 2D polygon collider on the same
// object instead of its whole rectangle. With the collider missing or disabled, or the
// raycast-target flag off, it takes no hit.
#pragma once
#include "engine/core/ref.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/ui/image.h"

class UIPolygon : public engine::UIImage {
public:
    engine::PolygonCollider2D* polygon() const;
    bool IsRaycastLocationValid(engine::Vec2 screen, const engine::Camera* cam) const override;

private:
    mutable engine::Ref<engine::PolygonCollider2D> _polygon;
};
