// Mask: clips the children to the shape of the graphic on the same object (stencil).
// With showMaskGraphic false the mask's own graphic is not drawn, only its shape used.
// Hits outside the mask's rectangle do not reach the children.
#pragma once
#include "engine/ui/raycast_filter.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Graphic;

class Mask : public UIBehaviour, public CanvasRaycastFilter {
public:
    Mask() { AddKindBits(UIKind::Mask); }
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void setShowMaskGraphic(bool s);
    Graphic* graphic() const;
    // Masking is on when enabled and the object carries an active graphic.
    bool MaskEnabled() const;
    bool IsRaycastLocationValid(Vec2 screen, const Camera* cam) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic_ = true;
};

// RectMask2D: clips the children to this rectangle (axis-aligned in canvas world space,
// no stencil); graphics wholly outside are culled (not drawn, not hit).
class RectMask2D : public UIBehaviour, public CanvasRaycastFilter {
public:
    RectMask2D() { AddKindBits(UIKind::RectMask2D); }
    // The clip rectangle in world space (the bounds of the world corners), inset by padding.
    Rect canvasRect() const;
    Vec4 padding{0, 0, 0, 0};  // left, bottom, right, top
    bool IsRaycastLocationValid(Vec2 screen, const Camera* cam) const override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
