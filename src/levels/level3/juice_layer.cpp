/*
 * Cuts a layer's picture at the height held in its material and hands the renderer a new sprite
 * made of the lower rows. SetPicture forces a cut, while the LateUpdate call to Refresh makes one
 * only when the height has moved.
 */
#include "src/levels/level3/juice_layer.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace Level3 {

void JuiceLayer::SetPicture(std::shared_ptr<engine::Sprite> picture) {
    picture_ = std::move(picture);
    dirty_ = true;
    Refresh();
}

float JuiceLayer::height() const {
    auto* r = GetComponent<engine::SpriteRenderer>();
    auto mat = r ? r->sharedMaterial() : nullptr;
    return mat ? mat->GetVector("_Rect").w : 0.f;
}

void JuiceLayer::Refresh() {
    auto* r = GetComponent<engine::SpriteRenderer>();
    if (!r) return;
    const float h = height();
    if (!dirty_ && h == shown_) return;
    dirty_ = false;
    shown_ = h;
    auto tex = picture_ ? picture_->texture() : nullptr;
    if (!tex) {
        r->sprite = nullptr;
        return;
    }
    const engine::Rect full = picture_->rect();
    const float ppu = picture_->pixelsPerUnit();
    const float bottom = -picture_->pivotPixels().y / ppu;  // local y of the picture's bottom row
    // With a 400-pixel picture, its pivot at the centre and 100 pixels per unit, bottom is -2, so
    // a height of 1.25 leaves 325 rows.
    const float rows = std::clamp((h - bottom) * ppu, 0.f, full.height);
    if (rows < 1.f) {
        r->sprite = nullptr;
        return;
    }
    // The lower `rows` rows, keeping the bottom where the whole picture has it.
    const engine::Vec2 pivot{picture_->pivot().x, picture_->pivotPixels().y / rows};
    r->sprite = engine::Sprite::Create(tex, engine::Rect{full.x, full.y, full.width, rows}, pivot, ppu);
}

}  // namespace Level3
