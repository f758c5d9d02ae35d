/*
 * Tracks pointer and selection flags for UI controls and shows the resulting state as a tint or a
 * sprite, with buttons and toggles built on top. Event handlers only change a flag and call
 * Evaluate, which derives the state and starts a transition when one is needed. Toggles and their
 * group call each other: Toggle::Set tells the group that it went on, and the group calls Set on
 * the others to turn them off. For that to settle, a toggle must be registered and marked on
 * before the group is notified.
 */
#include "engine/ui/selectable.h"

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"

namespace engine {

// ------------------------------------------------------------------ Selectable

void Selectable::Awake() {
    EnsureRectTransform(gameObject());
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    shownOnce_ = false;
    Evaluate(true);
}

void Selectable::OnDisable() {
    // The matching up, exit or deselect event may not arrive while disabled, and a leftover flag
    // would show a false state on the next enable.
    isPointerInside_ = isPointerDown_ = hasSelection_ = false;
    if (alive() && gameObject().activeInHierarchy()) Evaluate(true);
}

void Selectable::setInteractable(bool i) {
    if (i == interactable_) return;
    interactable_ = i;
    if (!i) isPointerDown_ = false;
    Evaluate(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: a control that is both selected and hovered shows as Selected,
    // and a disabled one ignores every flag.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Evaluate(bool instant) {
    SelectionState s = currentSelectionState();
    // Repeated events that leave the state unchanged do not restart a fade; an instant call always
    // goes through.
    if (shownOnce_ && s == shown_ && !instant) return;
    shown_ = s;
    shownOnce_ = true;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* g = targetGraphic.get();
    if (!g || !isActiveAndEnabled()) return;
    switch (transition) {
    case Transition::ColorTint: {
        Color c = colors.normalColor;
        switch (state) {
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
        default: break;
        }
        g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.f : colors.fadeDuration, true, true);
        break;
    }
    case Transition::SpriteSwap: {
        auto* img = dynamic_cast<UIImage*>(g);
        if (!img) break;
        // Stays empty for the Normal state, so no override sprite is handed to the image.
        std::shared_ptr<Sprite> s;
        switch (state) {
        case SelectionState::Highlighted: s = spriteState.highlightedSprite; break;
        case SelectionState::Pressed: s = spriteState.pressedSprite; break;
        case SelectionState::Selected: s = spriteState.selectedSprite; break;
        case SelectionState::Disabled: s = spriteState.disabledSprite; break;
        default: break;
        }
        img->setOverrideSprite(s);
        break;
    }
    case Transition::None:
        break;
    }
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    // Set even when the control is not interactable. It then still shows Disabled, but turns
    // Pressed if its canvas group allows interaction again while the button is held and the state
    // is evaluated.
    isPointerDown_ = true;
    Evaluate(false);
}
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = false;
    Evaluate(false);
}
void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    Evaluate(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    Evaluate(false);
}
void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    Evaluate(false);
}
void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    Evaluate(false);
}

// ------------------------------------------------------------------ Button

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

// ------------------------------------------------------------------ Toggle

void Toggle::setGroup(ToggleGroup* g) {
    // Leaving the old group comes first, so the toggle is not listed in two groups. A null group
    // leaves it on its own.
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    group_ = Ref<ToggleGroup>(g);
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(*this);
        if (isOn_) g->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        // Registering before notifying matters: the others ask AnyTogglesOn when they are switched
        // off, and without this toggle in the list the last of them would turn itself back on.
        g->RegisterToggle(*this);
        if (isOn_) g->NotifyToggleOn(*this, false);
    }
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

void Toggle::Set(bool on, bool send) {
    if (isOn_ == on) return;
    bool before = isOn_;
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        // Switching off the last toggle that is on, in a group that forbids this, puts isOn_ back
        // to true. When switching on, isOn_ is already true here, so the others find a toggle on
        // and may go off. An inactive group or toggle skips the rule.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(*this, send);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    // The comparison with the earlier value keeps a refused switch-off silent. The toggles this
    // one turned off have already sent their events by now.
    if (send && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* g = graphic.get();
    if (!g) return;
    g->CrossFadeAlpha(isOn_ ? 1.f : 0.f, instant ? 0.f : 0.1f, true);
}

// ------------------------------------------------------------------ ToggleGroup

void ToggleGroup::RegisterToggle(Toggle& t) {
    // Drops references to destroyed toggles; the loop below then keeps a toggle from being listed
    // twice.
    std::erase_if(toggles_, [](auto& r) { return !r; });
    for (auto& r : toggles_)
        if (r.get() == &t) return;
    toggles_.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
    std::erase_if(toggles_, [&](auto& r) { return !r || r.get() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool send) {
    // Iterates over a copy because listeners run inside Set and may register or unregister
    // toggles, which would invalidate the loop over toggles_.
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* t = r.get(); t && t != &on) t->Set(false, send);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto a = ActiveToggles();
    return a.empty() ? nullptr : a.front();
}

void ToggleGroup::SetAllTogglesOff(bool send) {
    bool old = allowSwitchOff_;
    // Without this, Toggle::Set would turn the last toggle back on and the group could not be
    // emptied. The old setting returns after the loop.
    allowSwitchOff_ = true;
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* t = r.get()) t->Set(false, send);
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(toggles_, [](auto& r) { return !r; });
    // A group that must have a choice but has none turns on the toggle that was registered first.
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->Set(true, true);
        NotifyToggleOn(*toggles_.front().get());
    }
    auto on = ActiveToggles();
    if (on.size() > 1) {
        // With several on, the earliest in registration order wins. It stays on throughout, so the
        // others are free to go off.
        Toggle* first = GetFirstActiveToggle();
        for (Toggle* t : on)
            if (t != first) t->Set(false, true);
    }
}

}  // namespace engine
