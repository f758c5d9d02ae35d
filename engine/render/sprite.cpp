/*
 * Builds sprites from a rectangle of a texture and derives their local geometry and texture
 * coordinates. Create checks and clamps its input once, so the later size, bounds and uv
 * calculations can divide by a positive pixels-per-unit value without checking again.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(const std::shared_ptr<Texture2D>& texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit, const std::string& name) {
    if (!IsAlive(texture)) {
        Log::Error("sprite '" + name + "': no texture");
        return nullptr;
    }
    // Checked before clamping, since a NaN would pass through std::clamp and reach every vertex.
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) ||
        !std::isfinite(rect.height) || !std::isfinite(pivot.x) || !std::isfinite(pivot.y) ||
        !std::isfinite(pixelsPerUnit)) {
        Log::Error("sprite '" + name + "': its rectangle, pivot or pixels per unit is not a finite number");
        return nullptr;
    }
    float x0 = std::clamp(rect.x, 0.f, static_cast<float>(texture->width()));
    float y0 = std::clamp(rect.y, 0.f, static_cast<float>(texture->height()));
    // Using x0 as the lower limit keeps the width from going negative: a rectangle wholly right of
    // the texture ends with width 0.
    float x1 = std::clamp(rect.xMax(), x0, static_cast<float>(texture->width()));
    float y1 = std::clamp(rect.yMax(), y0, static_cast<float>(texture->height()));
    if (x1 - x0 != rect.width || y1 - y0 != rect.height)
        Log::Warning("sprite '" + name + "': rectangle reaches outside its texture; clamped");
    std::shared_ptr<Sprite> s(new Sprite());
    s->setName(name.empty() ? texture->name() : name);
    s->texture_ = texture;
    s->rect_ = Rect::MinMax(x0, y0, x1, y1);
    s->pivot_ = pivot;
    s->ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(const std::shared_ptr<Texture2D>& texture, const std::string& name) {
    // Handing the missing texture on lets the main overload log it, before width() is called on
    // it.
    if (!IsAlive(texture)) return Create(texture, Rect{}, {0.5f, 0.5f}, 100.f, name);
    return Create(texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                  {0.5f, 0.5f}, 100.f, name);
}

// A 200 x 100 pixel sprite at 100 per unit with pivot (0.5, 0) runs from (-1, 0) to (1, 1).
Vec2 Sprite::localMin() const { return {-pivot_.x * rect_.width / ppu_, -pivot_.y * rect_.height / ppu_}; }
Vec2 Sprite::localMax() const { return localMin() + size(); }

Bounds Sprite::bounds() const {
    Vec2 mn = localMin(), mx = localMax();
    return Bounds(Vec3((mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f, 0), Vec3(mx.x - mn.x, mx.y - mn.y, 0));
}

Vec4 Sprite::uv() const {
    if (!IsAlive(texture_)) return {0, 0, 1, 1};
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.xMax() / w, rect_.yMax() / h};
}

}  // namespace engine
