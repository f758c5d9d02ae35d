// Conversions between screen points (pixels, bottom-left origin) and UI rectangles.
// `cam` is the canvas's event camera: null for screen-space overlay canvases, whose
// world space is the screen's pixel space.
#pragma once
#include "engine/core/math.h"

namespace engine {

class Camera;
class RectTransform;

namespace RectTransformUtility {
// The point of the rectangle's plane under the screen point, in its local space.
// False when the plane is edge-on to the view ray (or behind the camera).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screen, const Camera* cam, Vec2& local);
bool ScreenPointToWorldPointInRectangle(const RectTransform& rt, Vec2 screen, const Camera* cam, Vec3& world);
bool RectangleContainsScreenPoint(const RectTransform& rt, Vec2 screen, const Camera* cam);
Vec2 WorldToScreenPoint(const Camera* cam, Vec3 world);
// The view ray through a screen point (overlay: from z = -1e5 along +z).
void ScreenPointToRay(const Camera* cam, Vec2 screen, Vec3& origin, Vec3& direction);
}  // namespace RectTransformUtility

}  // namespace engine
