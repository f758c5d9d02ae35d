// TweezerPlate: a tray that slides in (Show), receives picked items into its free image
// slots with a small hop and spin, and slides out (Hide, then the tray is deactivated).
// The slots are the UI images of the tray and its active descendants, in hierarchy
// order; a slot is free while it has no picture. A full tray ignores further items.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"


class TweezerPlate : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    int startPosX = 190;
    int endPosX = -180;

    void Awake() override;

    void Show(std::function<void()> callback = nullptr);
    void Hide(std::function<void()> callback = nullptr);
    void AddToPlateAndHide(engine::RectTransform& t, std::function<void()> callback = nullptr);
    void AddImageToPlate(engine::UIImage& img);
    void AddSpriteRendererToPlate(engine::SpriteRenderer& render);
    void AddSpriteToPlate(engine::Vec3 position, std::shared_ptr<engine::Sprite> spr);
    void ClearAllSprite();
};
