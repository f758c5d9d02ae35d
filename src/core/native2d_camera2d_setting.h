// Native2dCamera2DSetting: on a camera, sets the orthographic size for a design
// resolution when it starts (after the scene has set its fields). FixWidth keeps the design width visible on screens narrower
// than the design; FixHeight changes nothing.
#pragma once
#include "engine/core/component.h"

class Native2dCamera2DSetting : public engine::Component {
public:
    enum class FixType { FixWidth = 0, FixHeight = 1 };

    int designWidth = 768;
    int designHeight = 1136;
    FixType fixType = FixType::FixWidth;

    void Start() override;
    // The size for a screen of that many pixels.
    float SizeFor(float screenWidth, float screenHeight) const;
};
