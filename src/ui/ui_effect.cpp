/*
 * Slides an element from appearPos to the place it had in the scene. Start and show() both go
 * through Prepare, so whichever comes first records that place and moves the element away, and
 * show() can be called before Start has run.
 */
#include "src/ui/ui_effect.h"

#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "src/core/audio_manager.h"

engine::RectTransform* UIEffect::Target() {
    if (engine::RectTransform* t = target.get()) return t;
    return gameObject().GetComponent<engine::RectTransform>();
}

void UIEffect::Prepare() {
    // A second pass would find the element on appearPos and record that as its target position.
    if (prepared_) return;
    prepared_ = true;
    engine::RectTransform* rt = Target();
    if (!rt) return;
    targetPos_ = rt->anchoredPosition();
    rt->setAnchoredPosition(appearPos);
}

void UIEffect::Start() { Prepare(); }

void UIEffect::show() {
    Prepare();
    shown_ = true;
    engine::RectTransform* rt = Target();
    if (!rt) return;
    if (!showSound.empty()) AudioManager::Instance().PlaySoundEffect(showSound, 1.f, 0.f);
    if (!moveBack) {
        engine::Tweens::AnchorPos(*rt, targetPos_, tweenTime).SetEase(showEase);
        return;
    }
    // A tenth of the travel beyond the target: coming from x = -100 to x = 0, the overshoot goes
    // to 0 + 100 * 0.1 = 10.
    engine::Vec2 past = targetPos_ + (targetPos_ - appearPos) * 0.1f;
    engine::Sequence s = engine::Tweens::NewSequence();
    s.Append(engine::Tweens::AnchorPos(*rt, targetPos_, tweenTime).SetEase(showEase));
    s.Append(engine::Tweens::AnchorPos(*rt, past, 0.2f));
    s.Append(engine::Tweens::AnchorPos(*rt, targetPos_, 0.1f));
}
