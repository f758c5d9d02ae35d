// What the UI toolkit needs of a camera: view rays, projection to the screen, and the
// pose and size of a screen-space-camera canvas.
#pragma once
#include "engine/core/math.h"

namespace engine {

class Camera;

namespace UICamera {
bool ScreenRay(const Camera& cam, Vec2 screen, Vec3& origin, Vec3& direction);
Vec2 WorldToScreen(const Camera& cam, Vec3 world);
// World units per screen pixel at `distance` in front of the camera.
float WorldPerPixel(const Camera& cam, float distance);
Vec3 Position(const Camera& cam);
Quat Rotation(const Camera& cam);
bool Usable(const Camera& cam);
// The camera's viewport size in pixels.
Vec2 PixelSize(const Camera& cam);
}  // namespace UICamera

}  // namespace engine

namespace engine {
class Component;
namespace UICamera {
// Canvases keep their camera as a weak component handle; these convert.
Component* AsComponent(Camera* cam);
Camera* FromComponent(Component* c);
}  // namespace UICamera
}  // namespace engine
