/*
 * Turns the broadcast disappear event and timed requests into calls of the virtual show() and
 * disAppear(). `listening_` pairs each subscription with one removal, however often enable or
 * disable is called.
 */
#include "src/ui/effects/effect.h"

#include "engine/core/core.h"
#include "engine/tween/tween.h"
#include "src/core/messenger.h"

void Effect::DisAppearUI() { Messenger::DispatchEvent(EVENT_UI_DISAPPEAR_EFFECT); }

void Effect::OnEnable() {
    if (listening_) return;
    listening_ = true;
    Messenger::AddListener(EVENT_UI_DISAPPEAR_EFFECT, this, &Effect::OnDisappearEvent);
}

void Effect::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    try {
        Messenger::RemoveListener(EVENT_UI_DISAPPEAR_EFFECT, this, &Effect::OnDisappearEvent);
    } catch (const Messenger::ListenerException&) {
        // The messenger was emptied by a scene change meanwhile.
    }
}

void Effect::OnDisappearEvent() {
    if (showDisAppearEffect) delayDisAppear(disappearDelay);
}

void Effect::delayShow(float time) {
    // This return comes before the activity check, so on an inactive effect a time of 0.01 still
    // shows at once, while 0.02 is dropped.
    if (time <= 0.01f) {
        show();
        return;
    }
    if (!isActiveAndEnabled()) return;
    engine::Tweens::DelayedCall(time, [this] { show(); }).SetOwner(*this);
}

void Effect::delayDisAppear(float time) {
    if (time > 0.01f) engine::Tweens::DelayedCall(time, [this] { disAppear(); }).SetOwner(*this);
    else disAppear();
}
