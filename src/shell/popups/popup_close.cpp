/*
 * Plays the closing shared by two popups, disabling the component first so that handlers which
 * test enabled() ignore further clicks.
 */
#include "src/shell/popups/popup_close.h"

#include "engine/core/core.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "src/core/audio_manager.h"
#include "src/core/messenger.h"
#include "src/ui/director.h"

namespace popup_close {

void ShrinkFadeAndResume(engine::Component& popup, engine::Transform* container, engine::Graphic* mask,
                         engine::Ease shrinkEase) {
    AudioManager::Instance().PlaySoundEffect("UI/button_common", 1.f, 0.f);
    AudioManager::Instance().PlaySoundEffect("UI/pop_up_close", 1.f, 0.f);
    popup.setEnabled(false);
    if (container) engine::Tweens::Scale(*container, 0.f, 0.5f).SetEase(shrinkEase);
    engine::Ref<engine::Component> self(&popup);
    auto done = [self] {
        if (!self) return;
        Messenger::DispatchEvent(Director::EVENT_RESUME);
        engine::Destroy(self->gameObject());
    };
    // The fade ends at 0.4 + 0.25 = 0.65 s, after the 0.5 s shrink, so the panel has finished
    // shrinking when the object is destroyed. Without a mask the last step runs at once.
    if (mask)
        engine::Tweens::Fade(*mask, 0.f, 0.25f).SetDelay(0.4f).OnComplete(done);
    else
        done();
}

}  // namespace popup_close
