// Camera queries for the UI, over the renderer's orthographic camera.
#include "engine/ui/ui_camera.h"

#include "engine/core/core.h"
#include "engine/render/camera.h"

namespace engine {
namespace UICamera {

bool ScreenRay(const Camera& cam, Vec2 screen, Vec3& origin, Vec3& direction) {
    // On false, origin and direction are left untouched.
    if (!Usable(cam)) return false;
    origin = cam.ScreenToWorldPoint({screen.x, screen.y, 0.f});
    // Orthographic rays are parallel: the screen point moves only the origin, and the direction is
    // the camera's forward.
    direction = (cam.transform().rotation() * Vec3::forward()).normalized();
    return true;
}

Vec2 WorldToScreen(const Camera& cam, Vec3 world) {
    Vec3 s = cam.WorldToScreenPoint(world);
    return {s.x, s.y};
}

float WorldPerPixel(const Camera& cam, float) {
    int h = cam.pixelHeight();
    // The distance plays no part in an orthographic view. The view is 2 * orthographicSize high,
    // so size 5 over 1000 pixels gives 0.01; a height of zero yields 1 instead of a division by
    // zero.
    return h > 0 ? 2.f * cam.orthographicSize / static_cast<float>(h) : 1.f;
}

Vec3 Position(const Camera& cam) { return cam.transform().position(); }
Quat Rotation(const Camera& cam) { return cam.transform().rotation(); }
bool Usable(const Camera& cam) { return cam.alive() && cam.isActiveAndEnabled(); }

Vec2 PixelSize(const Camera& cam) {
    return {static_cast<float>(cam.pixelWidth()), static_cast<float>(cam.pixelHeight())};
}

Component* AsComponent(Camera* cam) { return cam; }
// Null when the component is of another type.
Camera* FromComponent(Component* c) { return dynamic_cast<Camera*>(c); }

}  // namespace UICamera
}  // namespace engine
