// TweezerLogic: shows the item the tweezers hold, as a picture on the image at the tip.
// The scaling forms multiply the image's scale at the moment of the call, so repeated
// calls without ClearItem compound.
#pragma once
#include <memory>

#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"


class TweezerLogic : public engine::Component {
public:
    engine::Ref<engine::UIImage> tweezerItemImage;

    void Start() override { ClearItem(); }

    void ClearItem();
    void AddItem(std::shared_ptr<engine::Sprite> spr);
    void AddItem(std::shared_ptr<engine::Sprite> spr, float scale, bool animation);
    void AddItem(engine::SpriteRenderer& render, float scale);
    void AddItem(engine::UIImage& img, float scale);
    void AddItem(engine::SpriteRenderer& render);
    void AddItem(engine::UIImage& img);

private:
    void CopyLook(const engine::Transform& from, std::shared_ptr<engine::Material> material);
};
