// The pen point of a dragged tool: the drag engine's triggerPos when set, else its
// dragTarget, as a screen point of the main camera (what canvases and checkers get).
#pragma once
#include <optional>

#include "engine/core/math.h"

class PGUIDrag;
namespace engine {
class Transform;
}

namespace paint_tools {
// The tip in world space; empty when the drag engine has neither transform.
std::optional<engine::Vec3> TipWorld(const PGUIDrag& drag);
// A world point as a screen point of the main camera; empty without one.
std::optional<engine::Vec3> ToScreen(engine::Vec3 world);
std::optional<engine::Vec3> PenScreenPoint(const PGUIDrag& drag);
}  // namespace paint_tools
