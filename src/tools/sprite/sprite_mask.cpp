#include "src/tools/sprite/sprite_mask.h"

namespace sprite_mask_detail {

engine::Vec4 WorldCorners(const engine::Transform& t, const engine::Rect& r) {
    engine::Mat4 m = engine::Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
    engine::Vec3 a = m.MultiplyPoint({r.x, r.y, 0});
    engine::Vec3 b = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
    return {a.x, a.y, b.x, b.y};
}

}  // namespace sprite_mask_detail

void SpriteMask::UpdateClip() {
    if (maskMaterials.empty()) return;
    m_ClipRect = sprite_mask_detail::WorldCorners(transform(), maskSize);
    for (auto& m : maskMaterials)
        if (m) m->SetVector("_MaskClip", m_ClipRect);
}
