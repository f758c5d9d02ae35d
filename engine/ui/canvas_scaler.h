// CanvasScaler: the scale factor of a root canvas.
//   ConstantPixelSize: scaleFactor as set.
//   ScaleWithScreenSize: screen / referenceResolution, by width, height or a log-mix of
//     both (matchWidthOrHeight 0 = width, 1 = height), by the smaller (Expand) or the
//     larger (Shrink) ratio.
// The game's reference is 768 x 1136 portrait.
#pragma once
#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    Vec2 referenceResolution{768.f, 1136.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.f;
    float scaleFactor = 1.f;
    float referencePixelsPerUnit = 100.f;

    void OnEnable() override;
    void OnDisable() override;
    // The factor for a screen of this size.
    float ComputeScaleFactor(Vec2 screen) const;
    // Applies it to the canvas on the same object (the update pass calls this).
    void Handle();
};

}  // namespace engine
