// Sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale.
//
// Local geometry: the sprite's rectangle is w x h pixels; in local units it spans
// w/ppu x h/ppu with the pivot (normalised, (0.5, 0.5) = centre) at the origin.
// A sprite keeps its texture alive; when the texture is destroyed, `texture()` reads
// null and `textureDestroyed()` true, and renderers draw nothing for it.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/asset.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite : public Asset {
public:
    // `rect` in texture pixels (lower-left origin); `pivot` normalised within the rect.
    // The rectangle is clamped to the texture; null when the texture is missing or destroyed.
    static std::shared_ptr<Sprite> Create(const std::shared_ptr<Texture2D>& texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
                                          const std::string& name = "");
    // The whole texture, pivot at the centre, 100 pixels per unit.
    static std::shared_ptr<Sprite> Create(const std::shared_ptr<Texture2D>& texture, const std::string& name = "");

    // Null when the texture was destroyed.
    std::shared_ptr<Texture2D> texture() const { return IsAlive(texture_) ? texture_ : nullptr; }
    bool textureDestroyed() const { return !IsAlive(texture_); }
    Rect rect() const { return rect_; }
    Rect textureRect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }                                   // normalised
    Vec2 pivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    float pixelsPerUnit() const { return ppu_; }
    // Local bounds in units (z extent 0).
    Bounds bounds() const;
    // Size in local units.
    Vec2 size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
    // Texture coordinates of the rectangle: (uMin, vMin, uMax, vMax).
    Vec4 uv() const;
    // Local corners in units: lower-left, upper-right.
    Vec2 localMin() const;
    Vec2 localMax() const;

    // Sheets: a sprite cut from a shared atlas picture.
    bool packed() const { return packed_; }
    void setPacked(bool p) { packed_ = p; }

protected:
    void Release() override { texture_.reset(); }

private:
    Sprite() = default;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float ppu_ = 100.f;
    bool packed_ = false;
};

}  // namespace engine

// The packaged-resource loader of this type (Resources::Load<T>).
#include "engine/render/render_resources.h"
