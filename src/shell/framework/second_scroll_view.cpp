/*
 * Animates the close button away, asks the current page's UI to hide both second bars, and fades a
 * dimming mask in and out. Start looks up the mask; until then, or if none is found, Show and Hide
 * do nothing.
 */
#include "src/shell/framework/second_scroll_view.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/shell/framework/game_page_manager.h"

void SecondScrollView::Start() {
    if (engine::Transform* m = transform().Find("Mask")) _maskImage = m->gameObject().GetComponent<engine::UIImage>();
    if (closeBtn) closeBtn->SetActive(false);
}

void SecondScrollView::OnCloseClick() {
    if (closeBtn) {
        engine::Transform& b = closeBtn->transform();
        engine::Tweens::Kill(b);
        // Stops further taps from landing on the button while it animates.
        if (auto* img = closeBtn->GetComponent<engine::UIImage>()) img->setRaycastTarget(false);
        engine::Ref<engine::SceneObject> btn = closeBtn;
        auto seq = engine::Tweens::NewSequence();
        // 0.3 s of delay, 0.2 s growing and 0.5 s shrinking: the button is switched off about 1 s
        // after the tap.
        seq.Append(engine::Tweens::Scale(b, 1.2f, 0.2f).SetDelay(0.3f).SetEase(engine::Ease::InOutSine))
            .Append(engine::Tweens::Scale(b, 0.f, 0.5f))
            .SetTarget(b)
            .OnComplete([btn] {
                if (btn) btn->SetActive(false);
            });
    }
    GamePageManager* page = GamePageManager::gamePageInstance.get();
    BaseGameUIController* ui = page ? page->baseGameUIController.get() : nullptr;
    if (!ui) return;
    // Read once, so both bars get the same value even if the first call changes it.
    const bool f = ui->hideSecondBarAutoShowFirstBar;
    ui->HideSecondBar(f);
    ui->HideBottomSecondBar(f);
}

void SecondScrollView::Show(float delay) {
    if (!_maskImage) return;
    _maskImage->setColor(engine::Color{0, 0, 0, 0});
    _maskImage->gameObject().SetActive(true);
    engine::Tweens::Fade(*_maskImage, 0.4f, 0.3f).SetDelay(delay);
}

void SecondScrollView::Hide() {
    if (!_maskImage) return;
    // The fade can outlive the mask, hence the checked reference.
    engine::Ref<engine::UIImage> m = _maskImage;
    engine::Tweens::Fade(*_maskImage, 0.f, 0.5f).OnComplete([m] {
        if (m) m->gameObject().SetActive(false);
    });
}
