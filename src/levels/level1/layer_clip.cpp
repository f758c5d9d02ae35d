#include "src/levels/level1/layer_clip.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/material.h"

namespace Level1 {

engine::Vec4 LayerClip::WorldRect() const {
    const engine::Transform* frame = transform().parent();
    if (!frame) return rect;
    // Across, the rectangle spans the whole mould; it is kept centred on this pop so a
    // pop turned over keeps its full width. Up, it is the fill level.
    const float half = (rect.z - rect.x) * 0.5f;
    const engine::Vec3 corners[4] = {{-half, rect.y - origin.y, 0},
                                     {half, rect.y - origin.y, 0},
                                     {-half, rect.w - origin.y, 0},
                                     {half, rect.w - origin.y, 0}};
    engine::Vec4 out{1e30f, 1e30f, -1e30f, -1e30f};
    for (const engine::Vec3& c : corners) {
        const engine::Vec3 p = frame->TransformPoint(c);
        out.x = std::min(out.x, p.x);
        out.y = std::min(out.y, p.y);
        out.z = std::max(out.z, p.x);
        out.w = std::max(out.w, p.y);
    }
    return out;
}

void LayerClip::Apply() {
    if (material) material->SetVector("_Rect", WorldRect());
}

}  // namespace Level1
