/*
 * Turns the hover, hover-out and drop messages of a SpriteDrag into callbacks about a chosen set
 * of target colliders. A pick shows the targets' indicators and a drop hides them again. In
 * between, _hoveringCollider remembers the target under the object, which tells a first contact
 * from a continued one. Colliders outside the set raise no hover callback, though they do count
 * when a drop is judged to have landed on nothing.
 */
#include "src/tools/drag/sprite_drag_hover_listener.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

using engine::Collider2D;
using engine::Ref;
using engine::SceneObject;

void SpriteDragHoverListener::Awake() {
    dragger = Ref<SpriteDrag>(GetComponent<SpriteDrag>());
    // Targets and indicators are paired by index, so with lists of unequal length no pair is taken
    // over. The targets themselves still work without indicators.
    if (specifiedTargets.size() != specifiedTargetIndicators.size()) return;
    for (size_t i = 0; i < specifiedTargets.size(); ++i)
        if (specifiedTargets[i] && specifiedTargetIndicators[i])
            _specifiedTargetsIndicator[specifiedTargets[i].get()] = specifiedTargetIndicators[i];
}

void SpriteDragHoverListener::Start() {
    if (auto* d = dragger.get()) d->OnBeginDragAction.AddListener(this, &SpriteDragHoverListener::OnPick);
}

SceneObject& SpriteDragHoverListener::Dragged() {
    if (auto* d = dragger.get()) return d->gameObject();
    // Without a dragger the callbacks name the listener's own object.
    return gameObject();
}

void SpriteDragHoverListener::AddSpecifiedTarget(Collider2D* target, engine::Transform* indicator) {
    if (!target) return;
    specifiedTargets.emplace_back(target);
    // The indicator is optional: a target without one is still reported, it just has nothing to
    // show or hide.
    if (indicator) _specifiedTargetsIndicator[target] = Ref<engine::Transform>(indicator);
}

void SpriteDragHoverListener::RemoveSpecifiedTarget(SceneObject& obj, bool destory) {
    RemoveSpecifiedTarget(obj.GetComponent<Collider2D>(), destory);
}

void SpriteDragHoverListener::RemoveSpecifiedTarget(Collider2D* target, bool destory) {
    if (!target) return;
    std::erase_if(specifiedTargets, [target](const Ref<Collider2D>& c) { return c.get() == target; });
    ++removedSpecifiedTargetCount;
    _specifiedTargetsIndicator.erase(target);
    // Destroyed last, after the list and the map have let go of the pointer.
    if (destory) engine::Destroy(target->gameObject());
}

void SpriteDragHoverListener::HideTargetIndicator(Collider2D* target) {
    auto it = _specifiedTargetsIndicator.find(target);
    if (it != _specifiedTargetsIndicator.end() && it->second) it->second->gameObject().SetActive(false);
}

void SpriteDragHoverListener::HideTargetIndicator(SceneObject& obj) { HideTargetIndicator(obj.GetComponent<Collider2D>()); }

// Goes through the listed targets, so the indicator of a removed target is no longer switched.
void SpriteDragHoverListener::SetIndicatorVisiable(bool visible) {
    for (auto& t : specifiedTargets) {
        if (!t) continue;
        auto it = _specifiedTargetsIndicator.find(t.get());
        if (it != _specifiedTargetsIndicator.end() && it->second) it->second->gameObject().SetActive(visible);
    }
}

bool SpriteDragHoverListener::IsSpecifiedTarget(const Collider2D* col) const {
    // An empty entry in the list would otherwise compare equal to a null collider.
    if (!col) return false;
    return std::any_of(specifiedTargets.begin(), specifiedTargets.end(),
                       [col](const Ref<Collider2D>& c) { return c.get() == col; });
}

// The order of the query decides: for {own, B, A} with A and B both listed, the result is B.
Collider2D* SpriteDragHoverListener::FirstTarget(const ColliderList& found) const {
    for (auto* c : found)
        if (IsSpecifiedTarget(c)) return c;
    return nullptr;
}

void SpriteDragHoverListener::OnPick(SpriteDrag&) {
    Ref<Component> alive(this);
    callBack.OnPickEvent.Invoke(Dragged());
    if (alive) SetIndicatorVisiable(true);
}

void SpriteDragHoverListener::OnHover(const ColliderList& found) {
    Collider2D* c = FirstTarget(found);
    // A list without a target leaves _hoveringCollider as it is; the exit is reported from
    // OnHoverOut.
    if (!c) return;
    Ref<SceneObject> target(&c->gameObject());
    // The message comes on every dragged frame: the first one over a target raises the enter
    // event, the following ones the hover-in event.
    if (_hoveringCollider.get() == c) {
        callBack.OnHoverInEvent.Invoke(Dragged(), *target);
        return;
    }
    _hoveringCollider = Ref<Collider2D>(c);
    Ref<Component> alive(this);
    callBack.OnHoverEnterEvent.Invoke(Dragged(), *target);
    if (alive) engine::Log::Info("OnHoverEnterEvent");
}

// The first call after a hover reports the exit from that target. Later calls find nothing
// remembered and raise the plain hover-out event.
void SpriteDragHoverListener::OnHoverOut() {
    if (auto* c = _hoveringCollider.get()) {
        Ref<SceneObject> target(&c->gameObject());
        // Cleared before the callback, so a nested call doesn't report the same exit twice.
        _hoveringCollider = nullptr;
        callBack.OnHoverExitEvent.Invoke(Dragged(), *target);
        engine::Log::Info("OnHoverExitEvent");
        return;
    }
    _hoveringCollider = nullptr;
    callBack.OnHoverOutEvent.Invoke(Dragged());
}

void SpriteDragHoverListener::OnDrop(const ColliderList& found) {
    // Forgetting the target makes the next drag over it start with an enter event again.
    _hoveringCollider = nullptr;
    Ref<Component> alive(this);
    // The drop callbacks may destroy colliders, so they are held by Ref and filtered again before
    // the target search.
    std::vector<Ref<Collider2D>> live(found.begin(), found.end());
    callBack.OnDropEvent.Invoke(Dragged());
    if (!alive) return;
    SetIndicatorVisiable(false);
    ColliderList still;
    for (auto& c : live)
        if (c) still.push_back(c.get());
    if (Collider2D* c = FirstTarget(still)) {
        Ref<SceneObject> target(&c->gameObject());
        callBack.OnDropInEvent.Invoke(Dragged(), *target);
        engine::Log::Info("OnDropInEvent");
    }
    if (!alive) return;
    // The trigger of a dragged object lies over its own collider: that one is not "something".
    SceneObject& self = Dragged();
    // Looks at every collider, not just the targets: a drop on an unlisted object raises neither
    // the drop-in nor the drop-out event. An empty list, or one with only the dragged object's
    // collider, counts as nothing.
    const bool nothing = std::all_of(live.begin(), live.end(), [&](const Ref<Collider2D>& c) {
        return !c || &c->gameObject() == &self;
    });
    if (nothing) {
        callBack.OnDropOutEvent.Invoke(Dragged());
        engine::Log::Info("OnDropOutEvent");
    }
}
