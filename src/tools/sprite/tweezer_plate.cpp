/*
 * Slides a tray between two anchored x positions and drops pictures into its images. Show and Hide
 * first kill the tweens on the tray's rect, so a call made in mid-slide starts from wherever the
 * tray is. Images and sprite renderers are both reduced to a world position and a sprite, which
 * AddSpriteToPlate places. Awake has to run before the first slide, because it fetches the rect
 * being moved.
 */
#include "src/tools/sprite/tweezer_plate.h"

#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/core/audio_manager.h"

void TweezerPlate::Awake() {
    gameObject().SetActive(false);
    _rectTransform = GetComponent<engine::RectTransform>();
}

void TweezerPlate::Show(std::function<void()> callback) {
    AudioManager::Instance().PlaySoundEffect("UI/tray_in", 1.f, 0.f);
    gameObject().SetActive(true);
    engine::RectTransform* rt = _rectTransform.get();
    // Without a rect there is no slide, and the callback is not run.
    if (!rt) return;
    engine::Tweens::Kill(*rt);
    engine::Tweens::AnchorPosX(*rt, static_cast<float>(endPosX), 0.5f)
        .SetEase(engine::Ease::OutBack)
        .SetOwner(*this)
        .OnComplete([callback] {
            if (callback) callback();
        });
}

void TweezerPlate::Hide(std::function<void()> callback) {
    AudioManager::Instance().PlaySoundEffect("UI/tray_out", 1.f, 0.f);
    engine::RectTransform* rt = _rectTransform.get();
    if (!rt) return;
    engine::Tweens::Kill(*rt);
    engine::Tweens::AnchorPosX(*rt, static_cast<float>(startPosX), 0.5f)
        .SetEase(engine::Ease::InBack)
        .SetOwner(*this)
        .OnComplete([this, callback] {
            // The callback still finds the tray active; it is switched off right afterwards.
            if (callback) callback();
            gameObject().SetActive(false);
        });
}

void TweezerPlate::AddToPlateAndHide(engine::RectTransform& t, std::function<void()> callback) {
    // Keeps the item's world position, so it glides in from where it is; Hide starts once that 0.5
    // s move has ended.
    t.SetParent(&transform(), true);
    engine::Tweens::AnchorPos(t, {0, 0}, 0.5f).SetOwner(*this).OnComplete([this, callback] { Hide(callback); });
}

void TweezerPlate::AddImageToPlate(engine::UIImage& img) { AddSpriteToPlate(img.transform().position(), img.sprite()); }

void TweezerPlate::AddSpriteRendererToPlate(engine::SpriteRenderer& render) {
    AddSpriteToPlate(render.transform().position(), render.sprite);
}

void TweezerPlate::AddSpriteToPlate(engine::Vec3 position, std::shared_ptr<engine::Sprite> spr) {
    engine::UIImage* slot = nullptr;
    for (engine::UIImage* img : GetComponentsInChildren<engine::UIImage>(false))
        if (!img->sprite()) {
            slot = img;
            break;
        }
    if (!slot) return;
    slot->setSprite(std::move(spr));
    // Undoes the zero alpha that ClearAllSprite leaves on an emptied slot.
    slot->setColor(engine::Color::white());
    // Starts the slot at the item's world position, so the jump below seems to carry the item
    // over.
    slot->transform().setPosition(position);
    slot->SetNativeSize();
    auto* rt = slot->GetComponent<engine::RectTransform>();
    if (!rt) return;
    engine::Vec2 to{static_cast<float>(engine::Random::Range(-30, 30)), static_cast<float>(engine::Random::Range(-10, 20))};
    engine::Tweens::JumpAnchorPos(*rt, to, 30.f, 1, 0.5f);
    // A full turn is added, so the slot ends at the angle it started from.
    engine::Tweens::LocalRotate(slot->transform(), {0, 0, 360}, 0.5f, engine::RotateMode::LocalAxisAdd);
}

void TweezerPlate::ClearAllSprite() {
    for (engine::UIImage* img : GetComponentsInChildren<engine::UIImage>(false)) {
        img->setColor(engine::Color(1, 1, 1, 0));
        img->setSprite(nullptr);
    }
}
