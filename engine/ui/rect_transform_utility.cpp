/*
 * Maps screen points onto UI rectangles by casting a view ray, cutting it with the rectangle's
 * plane and expressing the hit in local coordinates. The containment test builds on the local
 * point, which builds on the world point. When a conversion returns false, its output parameter
 * keeps the caller's value.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_camera.h"

namespace engine {
namespace RectTransformUtility {

void ScreenPointToRay(const Camera* cam, Vec2 screen, Vec3& origin, Vec3& direction) {
    if (cam && UICamera::ScreenRay(*cam, screen, origin, direction)) return;
    origin = {screen.x, screen.y, -100000.f};
    direction = {0, 0, 1};
}

Vec2 WorldToScreenPoint(const Camera* cam, Vec3 world) {
    if (cam) return UICamera::WorldToScreen(*cam, world);
    return {world.x, world.y};
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rt, Vec2 screen, const Camera* cam, Vec3& world) {
    Vec3 o, d;
    ScreenPointToRay(cam, screen, o, d);
    Vec3 n = rt.rotation() * Vec3::forward();
    Vec3 p = rt.position();
    float denom = Vec3::Dot(n, d);
    // The ray runs almost parallel to the plane, and dividing by denom would give a huge or
    // infinite distance.
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vec3::Dot(p - o, n) / denom;
    if (t < 0) return false;
    world = o + d * t;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screen, const Camera* cam, Vec2& local) {
    Vec3 w;
    if (!ScreenPointToWorldPointInRectangle(rt, screen, cam, w)) return false;
    // Through the world corners, so a zero z scale (a flat 3D scale) still maps.
    Rect r = rt.rect();
    auto c = rt.GetWorldCorners();
    // Writes the hit as u along the bottom edge and v along the left edge, which also works when
    // the edges are skewed. With r.x = -50 and width 100, u = 0.25 gives a local x of -25.
    Vec3 e1 = c[3] - c[0], e2 = c[1] - c[0], d = w - c[0];
    float a = Vec3::Dot(e1, e1), b = Vec3::Dot(e1, e2), cc = Vec3::Dot(e2, e2);
    float det = a * cc - b * b;
    if (std::fabs(det) > 1e-12f && r.width != 0 && r.height != 0) {
        float p = Vec3::Dot(e1, d), q = Vec3::Dot(e2, d);
        float u = (cc * p - b * q) / det, v = (a * q - b * p) / det;
        local = {r.x + u * r.width, r.y + v * r.height};
        return true;
    }
    Vec3 l = rt.InverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rt, Vec2 screen, const Camera* cam) {
    Vec2 l;
    if (!ScreenPointToLocalPointInRectangle(rt, screen, cam, l)) return false;
    Rect r = rt.rect();
    // Points exactly on an edge count as inside.
    return l.x >= r.x && l.x <= r.xMax() && l.y >= r.y && l.y <= r.yMax();
}

}  // namespace RectTransformUtility
}  // namespace engine
