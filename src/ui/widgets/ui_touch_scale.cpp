/*
 * Answers pointer presses on a UI element with a tween, events and a sound. Start remembers which
 * controls the target carries, and live() consults them before a pointer handler does anything.
 * The sound belongs to the press or to the click, never both, depending on downPlaySound.
 */
#include "src/ui/widgets/ui_touch_scale.h"

#include "engine/core/core.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "src/core/audio_manager.h"

void UITouchScale::Start() {
    if (!target) target = engine::Ref<engine::SceneObject>(&gameObject());
    m_btn = engine::Ref<engine::Button>(target->GetComponent<engine::Button>());
    m_Toggle = engine::Ref<engine::Toggle>(target->GetComponent<engine::Toggle>());
    // Kept apart from the refs, which turn empty when a control is destroyed: live() can then tell
    // a control that is gone from one that was never there.
    m_hasBtn = bool(m_btn);
    m_hasToggle = bool(m_Toggle);
}

bool UITouchScale::live() const {
    if (!isActiveAndEnabled()) return false;
    // A remembered control that was destroyed since counts as switched off.
    if (m_hasToggle && (!m_Toggle || !m_Toggle->interactable() || !m_Toggle->enabled())) return false;
    if (m_hasBtn && (!m_btn || !m_btn->interactable() || !m_btn->enabled())) return false;
    return true;
}

void UITouchScale::PlayClick() {
    if (!clickSound.empty()) AudioManager::Instance().PlaySoundEffect(clickSound, 1.f, 0.f);
}

void UITouchScale::OnPointerDown(engine::PointerEventData&) {
    if (!live()) return;
    onTouchDown.Invoke();
    if (animable) PlayScale();
    if (downPlaySound) PlayClick();
}

void UITouchScale::OnPointerUp(engine::PointerEventData&) {
    if (live()) onTouchUp.Invoke();
}

void UITouchScale::OnPointerClick(engine::PointerEventData&) {
    if (!live()) return;
    if (!downPlaySound) PlayClick();
    onTouchClick.Invoke();
}

// Does not ask live(), so a direct call animates a switched-off control too. Each variant ends at
// baseScale, whatever scale the target had before.
void UITouchScale::PlayScale() {
    engine::SceneObject* t = target ? target.get() : &gameObject();
    engine::Transform& tr = t->transform();
    const engine::Vec3 b = baseScale;
    const float c = changeScale, d = during;
    auto seq = engine::Tweens::NewSequence();
    if (onlyScale) {
        // With the defaults: 0.8 up to 0.912 in 0.25 s, then back in 0.25 s.
        seq.Append(engine::Tweens::Scale(tr, b * (1.f + c), d / 2.f));
        seq.Append(engine::Tweens::Scale(tr, b, d / 2.f));
    } else if (b.x * b.y > 0) {
        // With the defaults: (0.94, 0.66), then (0.66, 0.94), 0.125 s each, then back in about
        // 0.167 s; some 0.417 s in all, not the full 0.5.
        seq.Append(engine::Tweens::Scale(tr, {b.x + c, b.y - c, b.z}, d / 4.f));
        seq.Append(engine::Tweens::Scale(tr, {b.x - c, b.y + c, b.z}, d / 4.f));
        seq.Append(engine::Tweens::Scale(tr, b, d / 3.f));
    } else {
        // A mirrored scale squashes the other way round.
        seq.Append(engine::Tweens::Scale(tr, {b.x - c, b.y - c, b.z}, d / 4.f));
        seq.Append(engine::Tweens::Scale(tr, {b.x + c, b.y + c, b.z}, d / 4.f));
        seq.Append(engine::Tweens::Scale(tr, b, d / 3.f));
    }
    seq.SetTarget(tr);
}
