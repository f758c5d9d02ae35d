/*
 * Recomputes the clip rectangle from the object's current position and scale: maskSize (0, 0, 100,
 * 100) at (10, 5) with scale 2 gives (10, 5, 200, 200).
 */
#include "src/ui/kit/ui_mask.h"

#include "engine/core/transform.h"

void UIMask::Clip() {
    if (maskMaterials.empty()) return;
    const engine::Vec3 p = transform().position();
    const engine::Vec3 s = transform().lossyScale();
    m_rect = {maskSize.x * s.x + p.x, maskSize.y * s.y + p.y, maskSize.width * s.x, maskSize.height * s.y};
    for (const auto& m : maskMaterials)
        if (m) m->SetVector("_UIClipRect", m_rect);
}
