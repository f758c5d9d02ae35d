// Native2DLayerScaler: scales a world-space layer to follow a UI canvas: at start its
// local scale becomes the canvas scaler object's local scale x 100 (the canvas works in
// pixels, the 2D scene at 100 pixels per unit).
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_scaler.h"

class Native2DLayerScaler : public engine::Component {
public:
    engine::Ref<engine::CanvasScaler> referenceCanvas;

    void Start() override;
};
