// MoreGameAnim: a world object with a 2D collider bounces and clicks when the pointer
// presses it (not through the UI). The rest scale is learnt at the first press.
#pragma once
#include "engine/core/component.h"

class MoreGameAnim : public engine::Component {
public:
    float _baseScale = 0;  // 0: take the object's x scale at the first press
    float changeScale = 0.07f;
    float during = 0.4f;

    void Update() override;
    // The bounce and the sound, as a press does.
    void Bounce();
};
