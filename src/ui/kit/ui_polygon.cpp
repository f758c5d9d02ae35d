/*
 * Narrows a UI image's pointer hits to a collider on the same object, testing only x and y of the
 * world point under the pointer.
 */
#include "src/ui/kit/ui_polygon.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

engine::PolygonCollider2D* UIPolygon::polygon() const {
    // A failed lookup is not remembered, so a collider added later is still found.
    if (!_polygon.get()) _polygon = gameObject().GetComponent<engine::PolygonCollider2D>();
    return _polygon.get();
}

bool UIPolygon::IsRaycastLocationValid(engine::Vec2 screen, const engine::Camera* cam) const {
    auto* collider = polygon();
    if (!raycastTarget() || !collider || !collider->enabled()) return false;
    if (!cam) cam = engine::Camera::main();
    if (!cam) return false;
    engine::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return collider->OverlapPoint({world.x, world.y});
}
