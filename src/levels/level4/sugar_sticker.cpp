/*
 * Reacts to one sticker's drag steps and releases. Follow registers the two handlers; each step
 * then turns the picture and picks the on-cake or off-cake look, and the release either leaves the
 * sticker where it is or sends it home. hasLast_ and lastX_ carry the reference for turning
 * through a single drag.
 */
#include "src/levels/level4/sugar_sticker.h"

#include <cmath>

#include "engine/core/core.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"

namespace Level4 {

void SugarSticker::Follow(SpriteDrag& drag) {
    drag.OnDragAction.AddListener(this, &SugarSticker::OnDragStep);
    drag.OnEndDragAction.AddListener(this, &SugarSticker::OnReleased);
}

engine::SpriteRenderer* SugarSticker::Renderer() const { return GetComponent<engine::SpriteRenderer>(); }

bool SugarSticker::OnCake() const {
    const engine::Vec3 p = transform().position();
    return engine::Physics2D::OverlapPoint({p.x, p.y}, engine::LayerMask::Of(cakeAreaLayer)) != nullptr;
}

void SugarSticker::OnDragStep(SpriteDrag&) {
    engine::Transform& t = transform();
    const float x = t.position().x;
    engine::SpriteRenderer* sr = Renderer();
    if (!hasLast_) {
        lastX_ = x;
        hasLast_ = true;
    }
    // lastX_ moves on only after more than 0.01 units, so slow drags add up: three steps of 0.004
    // to the left make 0.012 and turn the picture.
    if (std::fabs(x - lastX_) > 0.01f) {
        if (sr) sr->flipX = x < lastX_;
        lastX_ = x;
    }
    if (OnCake()) {
        t.setLocalScale({1, 1, 1});
        if (sr) sr->color = engine::Color::white();
    } else {
        const float wobble = 0.1f * std::sin(static_cast<float>(engine::Time::frameCount()));
        engine::Vec3 s = t.localScale();
        t.setLocalScale({s.x + wobble, s.y + wobble, s.z});
        if (sr) sr->color = engine::Color{0.6f, 0.6f, 0.6f, 1};
    }
}

void SugarSticker::OnReleased(SpriteDrag&) {
    engine::Transform& t = transform();
    t.setLocalScale({1, 1, 1});
    // The next drag must take its own starting x, or the trip home would count as a move.
    hasLast_ = false;
    if (OnCake()) return;
    t.setPosition(home);
    if (engine::SpriteRenderer* sr = Renderer()) sr->color = engine::Color::white();
}

}  // namespace Level4
