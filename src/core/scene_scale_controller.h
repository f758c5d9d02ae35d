// SceneScaleController: a desktop aid that zooms the main orthographic camera with the
// mouse wheel between three sizes (normal - 0.8, normal, normal + 0.8), moving 0.05
// world units per frame. One notch moves one step; a notch toward the end it is
// already at does nothing.
#pragma once
#include "engine/core/component.h"

class SceneScaleController : public engine::Component {
public:
    enum class SceneScaleType { sstNone = 0, sstShrink = 1, sstEnlarge = 2 };
    enum class SceneScaleState { sssNormal = 0, sssShrinked = 1, sstEnlarged = 2 };

    static inline float cScaleRange = 0.8f;
    static inline float cScaleFactor = 0.05f;

    float normalCameraSize = 0;
    float minCameraSize = 0;
    float maxCameraSize = 0;
    SceneScaleType scaleType = SceneScaleType::sstNone;
    SceneScaleState scaleState = SceneScaleState::sssNormal;

    void Start() override;
    void Update() override;
    // One frame of the zoom: the new camera size for the current size and wheel axis.
    float Step(float size, float wheel);
};
