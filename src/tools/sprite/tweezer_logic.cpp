/*
 * Shows the held item on a single UI image, and does nothing while that image is unset. The
 * AddItem overloads all end in the one that takes just a sprite; some first copy rotation and
 * material through CopyLook. ClearItem hides the item by alpha and leaves the image's object
 * active.
 */
#include "src/tools/sprite/tweezer_logic.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"

void TweezerLogic::ClearItem() {
    engine::UIImage* img = tweezerItemImage.get();
    if (!img) return;
    img->setSprite(nullptr);
    img->setColor(engine::Color(1, 1, 1, 0));
}

void TweezerLogic::AddItem(std::shared_ptr<engine::Sprite> spr) {
    engine::UIImage* img = tweezerItemImage.get();
    if (!img) return;
    img->gameObject().SetActive(true);
    img->setSprite(std::move(spr));
    // The native size comes from the sprite, so this must follow setSprite.
    img->SetNativeSize();
    // Undoes the zero alpha that ClearItem leaves behind.
    img->setColor(engine::Color::white());
}

void TweezerLogic::AddItem(std::shared_ptr<engine::Sprite> spr, float scale, bool animation) {
    AddItem(std::move(spr));
    engine::UIImage* img = tweezerItemImage.get();
    if (!img) return;
    // The factor applies to the image's present scale, not to a fixed base: at 0.5, a factor of 2
    // aims at 1.
    engine::Vec3 to = img->transform().localScale() * scale;
    engine::Tweens::Scale(img->transform(), to, animation ? 0.5f : 0.f);
    // Set directly as well, so the scale already holds when the call returns.
    if (!animation) img->transform().setLocalScale(to);
}

void TweezerLogic::CopyLook(const engine::Transform& from, std::shared_ptr<engine::Material> material) {
    engine::UIImage* img = tweezerItemImage.get();
    if (!img) return;
    img->transform().setRotation(from.rotation());
    img->setMaterial(std::move(material));
}

// Keeps the image's current rotation and material, unlike the other overloads that take a renderer
// or an image.
void TweezerLogic::AddItem(engine::SpriteRenderer& render, float scale) { AddItem(render.sprite, scale, true); }

void TweezerLogic::AddItem(engine::UIImage& src, float scale) {
    CopyLook(src.transform(), src.material());
    AddItem(src.sprite(), scale, true);
}

void TweezerLogic::AddItem(engine::SpriteRenderer& render) {
    CopyLook(render.transform(), render.sharedMaterial());
    AddItem(render.sprite);
}

void TweezerLogic::AddItem(engine::UIImage& src) {
    CopyLook(src.transform(), src.material());
    AddItem(src.sprite());
}
