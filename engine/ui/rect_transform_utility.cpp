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
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vec3::Dot(p - o, n) / denom;
    if (t < 0) return false;
    world = o + d * t;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screen, const Camera* cam, Vec2& local) {
    Vec3 w;
    if (!ScreenPointToWorldPointInRectangle(rt, screen, cam, w)) return false;
    Vec3 l = rt.InverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rt, Vec2 screen, const Camera* cam) {
    Vec2 l;
    if (!ScreenPointToLocalPointInRectangle(rt, screen, cam, l)) return false;
    Rect r = rt.rect();
    return l.x >= r.x && l.x <= r.xMax() && l.y >= r.y && l.y <= r.yMax();
}

}  // namespace RectTransformUtility
}  // namespace engine
