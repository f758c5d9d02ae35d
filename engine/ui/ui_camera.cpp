// Camera queries for the UI. Until the renderer's camera is linked in, a camera reads
// as unusable and canvases fall back to overlay behaviour.
#include "engine/ui/ui_camera.h"

namespace engine {
namespace UICamera {
bool ScreenRay(const Camera&, Vec2, Vec3&, Vec3&) { return false; }
Vec2 WorldToScreen(const Camera&, Vec3 world) { return {world.x, world.y}; }
float WorldPerPixel(const Camera&, float) { return 1.f; }
Vec3 Position(const Camera&) { return {}; }
Quat Rotation(const Camera&) { return {}; }
bool Usable(const Camera&) { return false; }
}  // namespace UICamera
}  // namespace engine

namespace engine {
namespace UICamera {
Component* AsComponent(Camera*) { return nullptr; }
Camera* FromComponent(Component*) { return nullptr; }
}  // namespace UICamera
}  // namespace engine
