/*
 * The base image builds its mesh for the full rectangle, and the vertices are then scaled down to
 * leave the margin free. A changed margin marks the vertices dirty, so the scaling is redone from
 * a fresh mesh and does not accumulate.
 */
#include "src/ui/kit/extend_image.h"

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"

void ExtendImage::setExtend(engine::Vec2 e) {
    if (e.x == m_Extend.x && e.y == m_Extend.y) return;
    m_Extend = e;
    SetVerticesDirty();
}

void ExtendImage::OnPopulateMesh(engine::VertexHelper& vh) {
    engine::UIImage::OnPopulateMesh(vh);
    const engine::Rect r = GetPixelAdjustedRect();
    // A zero-sized rectangle has no scale: the mesh stays as built.
    if (r.width <= 0 || r.height <= 0) return;
    if (m_Extend.x > r.width || m_Extend.y > r.height) return;
    const float sx = (r.width - m_Extend.x) / r.width;
    const float sy = (r.height - m_Extend.y) / r.height;
    auto& verts = vh.vertices();
    // Scaling pulls the vertices towards the local origin: width 100 with margin 20 gives 0.8, so
    // x from -50..50 becomes -40..40.
    for (auto& v : verts) {
        v.position.x *= sx;
        v.position.y *= sy;
    }
}

void ExtendImage::SetNativeSize() {
    auto sprite = overrideSprite();
    if (!sprite) return;
    auto* rt = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rt) return;
    const float ppu = pixelsPerUnit();
    const engine::Rect sr = sprite->rect();
    // Anchors must coincide first, or the size delta would be relative to the parent's size.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({sr.width / ppu + m_Extend.x, sr.height / ppu + m_Extend.y});
    SetAllDirty();
}
