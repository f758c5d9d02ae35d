/*
 * Decides what a press on a tool icon does. Start hooks DragCheck into the drag's validity check
 * or, when the object has no drag, OnTouch into the touch-down event. Both read touchEnable, which
 * SetComplete turns off, so a finished tool refuses presses from then on.
 */
#include "src/tools/drag/ui_tool_complete_check.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "src/ui/widgets/ui_touch_scale.h"

void UIToolCompleteCheck::Start() {
    _drag = engine::Ref<PGUIDrag>(GetComponent<PGUIDrag>());
    if (auto* d = _drag.get()) d->DragValidCheckEvent.AddListener(this, &UIToolCompleteCheck::DragCheck);
    else if (auto* touch = GetComponent<UITouchScale>()) touch->onTouchDown.AddListener(this, &UIToolCompleteCheck::OnTouch);
    if (auto* img = doneImage.get()) {
        img->gameObject().SetActive(false);
        img->transform().setLocalScale({0, 0, 0});
    }
    // Tap scales to 1.2 times this stored value and back, so a tap in mid-pulse can't make the
    // icon grow step by step.
    _baseScale = transform().localScale();
}

// With touchEnableAnimation off, neither the shake nor the tap runs and the answer is plain
// touchEnable.
bool UIToolCompleteCheck::DragCheck(PGUIDrag::PointerEvent) {
    if (touchEnableAnimation && !touchEnable) {
        Shake();
        return false;
    }
    if (touchEnableAnimation && clickTool) {
        Tap();
        return false;
    }
    return touchEnable;
}

void UIToolCompleteCheck::Shake() {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&transform()))
        engine::Tweens::ShakeAnchorPos(*rt, 0.5f, 10.f, 20, 40.f, false, true);
}

void UIToolCompleteCheck::Tap() {
    // Adds one frame's time per call. The start value 0.2 lets the first tap through; after a tap,
    // frames of 0.008 s need two calls to pass 0.01.
    _clickDeltaTime += engine::Time::deltaTime();
    if (_clickDeltaTime <= 0.01f) return;
    // A listener may destroy this component, so the members below are touched only if it survived.
    engine::Ref<Component> alive(this);
    OnClickToolClick.Invoke();
    if (!alive) return;
    _clickDeltaTime = 0.f;
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(transform(), _baseScale * 1.2f, 0.2f))
        .Append(engine::Tweens::Scale(transform(), _baseScale, 0.2f))
        .SetTarget(transform());
}

void UIToolCompleteCheck::OnTouch() {
    if (_isComplete || !touchEnable) Shake();
}

void UIToolCompleteCheck::SetComplete() {
    touchEnable = false;
    _isComplete = true;
    if (auto* img = doneImage.get()) {
        img->gameObject().SetActive(true);
        // Active but at scale zero, the picture stays unseen through the 0.5 s delay before it
        // pops up.
        img->transform().setLocalScale({0, 0, 0});
        engine::Tweens::Scale(img->transform(), engine::Vec3{1, 1, 1}, 0.3f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(0.5f);
    }
}
