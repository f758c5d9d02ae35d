/*
 * Decides when masks are active, which screen points they let through and what area a rectangle
 * mask clips to. Changes of state mark the object's draw list dirty, so that drawing picks them
 * up.
 */
#include "engine/ui/mask.h"

#include "engine/core/core.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }

bool Mask::MaskEnabled() const {
    Graphic* g = graphic();
    return isActiveAndEnabled() && g && g->isActiveAndEnabled();
}

void Mask::setShowMaskGraphic(bool s) {
    showMaskGraphic_ = s;
    if (alive()) UIDrawLists::MarkDirty(gameObject());
}

bool Mask::IsRaycastLocationValid(Vec2 screen, const Camera* cam) const {
    // A disabled mask filters nothing, so every point passes.
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screen, cam);
}

void Mask::OnEnable() { UIDrawLists::MarkDirty(gameObject()); }
void Mask::OnDisable() { UIDrawLists::MarkDirty(gameObject()); }

Rect RectMask2D::canvasRect() const {
    auto c = rectTransform().GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // A rotated rectangle has no fixed lowest corner, so the bounds are taken over all of them.
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    Vec3 s = transform().lossyScale();
    // Padding is in local units and is scaled to match the world corners.
    x0 += padding.x * s.x;
    y0 += padding.y * s.y;
    x1 -= padding.z * s.x;
    y1 -= padding.w * s.y;
    // Padding larger than the rectangle gives an empty area, not a negative one: edges 0 and 100
    // with 70 left and 60 right become 70 and 40, so the width is 0.
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool RectMask2D::IsRaycastLocationValid(Vec2 screen, const Camera* cam) const {
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screen, cam);
}

void RectMask2D::OnEnable() { UIDrawLists::MarkDirty(gameObject()); }
void RectMask2D::OnDisable() { UIDrawLists::MarkDirty(gameObject()); }

}  // namespace engine
