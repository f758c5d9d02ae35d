/*
 * Turns a click into a 0.4 s tween of a scroll view's normalized position. Start hooks OnClick to
 * the button on the same object; OnClick picks the axis from the direction, returns at the
 * matching end of the range, and hands the tween a getter and setter that outlive the call.
 */
#include "src/ui/widgets/scroll_button_controller.h"

#include "engine/core/core.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "src/core/audio_manager.h"

void ScrollButtonController::Start() {
    if (auto* b = GetComponent<engine::Button>()) b->onClick.AddListener(this, &ScrollButtonController::OnClick);
}

void ScrollButtonController::OnClick() {
    // Played before the checks, so a click at the end of the range still sounds.
    AudioManager::Instance().PlaySoundEffect("UI/button_common", 1.f, 0.f);
    engine::ScrollRect* s = scrollRect.get();
    if (!s || !s->enabled()) return;
    const bool horizontalAxis = direction == Direction::LeftBtn || direction == Direction::RightBtn;
    const float now = horizontalAxis ? s->horizontalNormalizedPosition() : s->verticalNormalizedPosition();
    float to = now;
    switch (direction) {
        case Direction::LeftBtn:
        case Direction::TopBtn:
            // The negated comparison also returns on a NaN position.
            if (!(now > 0.f)) return;
            to = now - 0.1f;
            break;
        case Direction::RightBtn:
        case Direction::DownBtn:
            if (!(now < 1.f)) return;
            to = now + 0.1f;
            break;
    }
    // The lambdas copy this Ref because they run after OnClick has returned; once the scroll view
    // is destroyed they do nothing.
    engine::Ref<engine::ScrollRect> ref = scrollRect;
    auto get = [ref, horizontalAxis]() -> float {
        if (!ref) return 0.f;
        return horizontalAxis ? ref->horizontalNormalizedPosition() : ref->verticalNormalizedPosition();
    };
    auto set = [ref, horizontalAxis](float v) {
        if (!ref) return;
        if (horizontalAxis) ref->setHorizontalNormalizedPosition(v);
        else ref->setVerticalNormalizedPosition(v);
    };
    engine::Tweens::To<float>(get, set, to, 0.4f).SetTarget(*s);
}
