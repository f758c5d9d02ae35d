// SpriteRenderer: draws a sprite as a quad in its object's plane, tinted by `color`,
// optionally flipped, with the sprite's pivot at the object's origin.
#pragma once
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // Local size in units of the sprite (zero without one).
    Vec2 size() const;
    Bounds bounds() const override;
    void Emit(DrawList& out, const RenderView& view) override;
};

}  // namespace engine
