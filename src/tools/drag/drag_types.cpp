/*
 * Runs the physics overlap query that matches the trigger's shape, centred on its world x, y plus
 * the lead.
 */
#include "src/tools/drag/drag_types.h"

#include "engine/core/transform.h"
#include "engine/physics/physics2d.h"

namespace drag {

ColliderList QueryTrigger(TriggerShape shape, const engine::Transform& at, float radius, engine::Vec2 range,
                          engine::LayerMask mask, float depth, engine::Vec2 lead) {
    namespace P = engine::Physics2D;
    engine::Vec3 p = at.position();
    engine::Vec2 c{p.x + lead.x, p.y + lead.y};
    switch (shape) {
        case TriggerShape::Circle: return P::OverlapCircleAll(c, radius, mask, -depth, depth);
        // OverlapBoxAll takes the full size, so the half size is doubled: a range of (0.5, 1)
        // gives a box 1 by 2.
        case TriggerShape::Range:
            return P::OverlapBoxAll(c, range * 2.f, at.eulerAngles().z, mask, -depth, depth);
        case TriggerShape::Point:
        default: return P::OverlapPointAll(c, mask, -depth, depth);
    }
}

}  // namespace drag
