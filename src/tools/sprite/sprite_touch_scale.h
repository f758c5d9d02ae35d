// SpriteTouchScale: press feedback on a sprite with a collider: a button sound and a
// short scale-up while the collider is pressed (the engine's per-object pointer
// messages "OnMouseDown" / "OnMouseUp").
#pragma once
#include "engine/core/core.h"

class SpriteTouchScale : public engine::Component {
public:
    float scale = 0.1f;
    float during = 0.15f;
    engine::Vec3 baseScale{1, 1, 1};

    void OnMouseDown();
    void OnMouseUp();

    static void Messages(engine::MessageTable& t) {
        t.on("OnMouseDown", &SpriteTouchScale::OnMouseDown);
        t.on("OnMouseUp", &SpriteTouchScale::OnMouseUp);
    }
};
