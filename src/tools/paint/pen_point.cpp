/*
 * Both lookups can fail, and an empty result from either one reaches the caller as an empty point.
 */
#include "src/tools/paint/pen_point.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "src/tools/drag/pgui_drag.h"

namespace paint_tools {

std::optional<engine::Vec3> TipWorld(const PGUIDrag& drag) {
    // triggerPos wins when both are set; dragTarget is only the fallback.
    if (auto* t = drag.triggerPos.get()) return t->position();
    if (auto* t = drag.dragTarget.get()) return t->position();
    return std::nullopt;
}

std::optional<engine::Vec3> ToScreen(engine::Vec3 world) {
    auto* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    return cam->WorldToScreenPoint(world);
}

std::optional<engine::Vec3> PenScreenPoint(const PGUIDrag& drag) {
    auto w = TipWorld(drag);
    if (!w) return std::nullopt;
    return ToScreen(*w);
}

}  // namespace paint_tools
