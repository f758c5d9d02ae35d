/*
 * Computes a canvas's scale factor from the screen size; the canvas asks for it during root
 * placement, which enabling the scaler triggers at once.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/core/core.h"
#include "engine/ui/canvas.h"

namespace engine {

void CanvasScaler::OnEnable() { Handle(); }
void CanvasScaler::OnDisable() {
    // Placement keeps the last factor when no scaler is active, so it is put back to 1 here.
    if (auto* c = GetComponent<Canvas>()) c->setScaleFactor(1.f);
}

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
    float rx = screen.x / referenceResolution.x, ry = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(rx, ry);
    case ScreenMatchMode::Shrink: return std::max(rx, ry);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
        float t = Mathf::Clamp01(matchWidthOrHeight);
        // Mixing logarithms treats doubling and halving evenly: ratios 2 and 0.5 at t 0.5 give 1,
        // where a plain average gives 1.25.
        float lw = std::log2(rx), lh = std::log2(ry);
        return std::pow(2.f, lw + (lh - lw) * t);
    }
    }
}

void CanvasScaler::Handle() {
    if (auto* c = GetComponent<Canvas>(); c && c->isActiveAndEnabled()) c->UpdateRootPlacement();
}

}  // namespace engine
