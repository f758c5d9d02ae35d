// A sugar sticker of the cupcake: dragged with the finger, it turns to face the way it
// moves, wobbles grey while it is off the cake and shows white on it; let go on the cake
// it stays, elsewhere it goes back to its home point (the sticker holder).
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "src/tools/drag/sprite_drag.h"

namespace Level4 {

class SugarSticker : public engine::Component {
public:
    engine::Vec3 home;  // world position it returns to
    int cakeAreaLayer = 0;

    // Follows `drag`'s steps and releases.
    void Follow(SpriteDrag& drag);
    // Whether the sticker's position lies on the cake area.
    bool OnCake() const;

    void OnDragStep(SpriteDrag& drag);
    void OnReleased(SpriteDrag& drag);

private:
    engine::SpriteRenderer* Renderer() const;
    bool hasLast_ = false;
    float lastX_ = 0.f;
};

}  // namespace Level4
