/*
 * Drags a UI element with the pointer and settles it on release. A press or drag start enters
 * BeginDrag, which stores the element's pose, parent and index; moves only set the goal
 * m_worldPos, and Update eases the element towards it. Release lands the element, sends the drop
 * message, then either restores the parent or hands over to BackPosition, which brings the element
 * home or destroys it. m_isDown, m_isDragging and m_isBacking mark the stage and turn away calls
 * that do not fit it. Listeners may destroy the component, so a Ref is tested after calling them
 * where members are still needed.
 */
#include "src/tools/drag/pgui_drag.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vec3;

// Called while the pointer is held, this only drops the flags: the later Release turns back at its
// first test, so no return runs and no end event is raised.
void PGUIDrag::setCanDrag(bool v) {
    m_canDrag = v;
    if (!v) m_isDown = m_isDragging = false;
}

Vec3 PGUIDrag::orginToTriggerOffset() const {
    if (!dragTarget || !triggerPos) return {};
    return dragTarget->position() - triggerPos->position();
}

void PGUIDrag::Start() {
    if (!dragTarget) dragTarget = Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&transform()));
    if (auto* rt = dragTarget.get()) {
        // The default values are taken once and serve the SetDefault methods. The cache values
        // start equal, but each BeginDrag replaces them, and they serve the way back.
        m_defaultScale = rt->localScale();
        m_defaultRotation = rt->localEulerAngles();
        m_defaultPosition = rt->localPosition();
        m_defaultIndex = rt->GetSiblingIndex();
        m_cachePosition = m_defaultPosition;
        m_cacheScale = m_defaultScale;
        m_cacheRotation = m_defaultRotation;
        m_cacheIndex = m_defaultIndex;
        m_parent = Ref<Transform>(rt->parent());
        m_worldPos = rt->position();
    }
    // Comes after the dragTarget fallback, so that the trigger can default to the target found
    // there.
    if (!triggerPos && dragTarget) triggerPos = Ref<Transform>(dragTarget.get());
    if (!rayCastCamera) rayCastCamera = Ref<engine::Camera>(engine::Camera::main());
    if (!dragingParentNode && !dragingParent.empty())
        if (SceneObject* p = SceneObject::Find(dragingParent)) dragingParentNode = Ref<Transform>(&p->transform());
}

void PGUIDrag::OnEnable() { m_isDown = m_isDragging = false; }
void PGUIDrag::OnDisable() { m_isDown = m_isDragging = false; }

bool PGUIDrag::ProjectScreen(engine::Vec2 screen, Vec3& world) const {
    auto* rt = dragTarget.get();
    if (!rt) return false;
    // Overlay canvases draw in screen space whatever camera is named.
    const engine::Camera* cam = rayCastCamera.get();
    if (auto* canvas = rt->gameObject().GetComponentInParent<engine::Canvas>()) {
        engine::Canvas* root = canvas->rootCanvas();
        if ((root ? root : canvas)->renderMode() == engine::RenderMode::ScreenSpaceOverlay) cam = nullptr;
    }
    return engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screen, cam, world);
}

void PGUIDrag::OnPointerDown(engine::PointerEventData& e) {
    // A grab during the return would store a pose halfway home as the one to go back to, so
    // presses are ignored until Finish clears m_isBacking.
    if (m_isBacking || !dragOnPointerDown) return;
    // A refusal leaves m_dragValid false, which also stops the OnBeginDrag that may follow the
    // same press. An accepted press is checked again in BeginDrag, so a check can run twice.
    if (!DragValidCheckEvent.empty() && !DragValidCheckEvent.Invoke(&e)) {
        m_dragValid = false;
        return;
    }
    m_dragValid = true;
    Ref<PGUIDrag> self(this);
    BeginDrag(&e);
    if (!self) return;
    // Marks the press as a move, so that DragMove sets m_isDragging and looks for hovers before
    // the finger has moved.
    e.dragging = true;
    DragMove(e);
}

void PGUIDrag::OnBeginDrag(engine::PointerEventData& e) {
    if (m_isBacking) return;
    if (!dragOnPointerDown) m_dragValid = true;
    BeginDrag(&e);
}

void PGUIDrag::BeginDrag(PointerEvent e) {
    if (!enabled() || m_isDown || !m_canDrag || !m_dragValid) return;
    if (!DragValidCheckEvent.empty() && !DragValidCheckEvent.Invoke(e)) return;
    Ref<PGUIDrag> self(this);
    OnPrevBeginDragAction.Invoke(*this, e);
    if (!self) return;
    m_dragMoveDamp = 0.3f;
    m_isDown = true;
    auto* rt = dragTarget.get();
    if (!rt) return;
    engine::Tweens::Kill(*rt);
    // Stored before the z shift and the change of parent below. Position and index are relative to
    // the old parent, so that parent has to be restored before they are applied.
    m_cachePosition = rt->localPosition();
    m_cacheScale = rt->localScale();
    m_cacheRotation = rt->localEulerAngles();
    m_cacheIndex = rt->GetSiblingIndex();
    if (dragChangeScale != 0.f) engine::Tweens::Scale(*rt, m_cacheScale * dragChangeScale, 0.4f);
    if (dragChangeRotate != 0.f)
        engine::Tweens::LocalRotate(*rt, m_cacheRotation + Vec3{0, 0, dragChangeRotate}, 0.4f);
    rt->setPosition(rt->position() + Vec3{0, 0, dragOffsetZ});
    Vec3 press = rt->position();
    if (e) ProjectScreen(e->position, press);
    // Keeps the grabbed point under the finger: with the element at x 5 and the press at 4.5 the
    // offset is 0.5, and a finger at 6 gives a goal of 6.5. Without an event the offset is zero.
    m_touchDownTargetOffset = rt->position() - press;
    m_worldPos = rt->position();
    m_parent = Ref<Transform>(rt->parent());
    rt->SetParent(dragingParentNode.get(), true);
    OnBeginDragAction.Invoke(*this, e);
}

void PGUIDrag::OnDrag(engine::PointerEventData& e) { DragMove(e); }

// Runs on each move, so an element that something else has re-parented is taken back. Without a
// node the parent is matched by name, and the scene is searched only when the current parent's
// name differs.
void PGUIDrag::KeepUnderDraggingParent() {
    auto* rt = dragTarget.get();
    if (!rt) return;
    if (Transform* node = dragingParentNode.get()) {
        if (rt->parent() != node) rt->SetParent(node, true);
        return;
    }
    if (dragingParent.empty()) return;
    Transform* parent = rt->parent();
    if (parent && parent->gameObject().name() == dragingParent) return;
    if (SceneObject* p = SceneObject::Find(dragingParent)) rt->SetParent(&p->transform(), true);
}

void PGUIDrag::DragMove(engine::PointerEventData& e) {
    if (!enabled() || !m_canDrag || !m_isDown) return;
    KeepUnderDraggingParent();
    if (e.dragging) {
        // A refused move leaves the goal alone, so a drag already under way goes on easing to the
        // last accepted point.
        if (!MoveValidCheckEvent.empty() && !MoveValidCheckEvent.Invoke(&e)) return;
        m_isDragging = true;
        m_lastPointer = e.position;
        Vec3 p;
        if (ProjectScreen(e.position, p)) {
            if (!isDragOriginPoint) p += m_touchDownTargetOffset;
            // dragOffset counts in hundredths of a world unit: 50 shifts the goal by 0.5.
            m_worldPos = p + Vec3{dragOffset.x * 0.01f, dragOffset.y * 0.01f, 0};
        }
        if (sendHoverEvent) {
            Ref<PGUIDrag> self(this);
            SendMessages(onHoverMethodName);
            if (!self) return;
        }
    }
    OnDragAction.Invoke(*this, &e);
}

// The overlap query under the trigger. Others found get `name` with the dragged
// object; the own object gets `name` with the whole list. A hover that finds nothing
// sends the hover-out message to the own object; a drop that finds nothing sends none.
void PGUIDrag::SendMessages(const std::string& name) {
    Transform* at = triggerPos.get();
    auto* rt = dragTarget.get();
    // Told apart by address, not by text: a hover caller must pass the member onHoverMethodName
    // itself, as a copy would be handled like a drop.
    bool hover = (&name == &onHoverMethodName);
    ColliderList found;
    // The element trails a quick finger: a hover is looked for where the finger is
    // taking it, so what the finger reaches is found at once.
    engine::Vec2 lead{};
    if (hover && rt) lead = {m_worldPos.x - rt->position().x, m_worldPos.y - rt->position().y};
    if (at) found = drag::QueryTrigger(static_cast<drag::TriggerShape>(triggerType), *at, triggerRadius, triggerRange,
                                       rayCastMask, raycastDepth, lead);
    if (found.empty()) {
        if (hover) gameObject().SendMessage(onHoverOutMethodName);
        return;
    }
    // Held as Refs because one receiver may destroy another before its turn. An object with two
    // colliders under the trigger is listed, and told, twice.
    std::vector<Ref<SceneObject>> others;
    for (auto* c : found)
        if (&c->gameObject() != &gameObject()) others.emplace_back(&c->gameObject());
    Ref<SceneObject> target(rt ? &rt->gameObject() : nullptr);
    for (auto& o : others)
        if (o && target) o->SendMessage(name, engine::Value(*target));
    // Colliders destroyed by a receiver leave the list before it goes on.
    std::vector<Ref<engine::Collider2D>> live(found.begin(), found.end());
    found.clear();
    for (auto& c : live)
        if (c) found.push_back(c.get());
    gameObject().SendMessage(name, engine::Value(found));
}

// Both can arrive for one release; the first clears m_isDown, so the second returns at once.
void PGUIDrag::OnPointerUp(engine::PointerEventData& e) { Release(&e); }
void PGUIDrag::OnEndDrag(engine::PointerEventData& e) { Release(&e); }

// The pointer-up may not arrive once focus is lost, so the drag is ended here. There is no pointer
// event to pass on, so listeners of the end event receive null.
void PGUIDrag::OnApplicationFocus(bool focus) {
    if (!focus && m_canDrag && m_isDragging) Release(nullptr);
}

void PGUIDrag::Release(PointerEvent e) {
    if (!enabled() || !m_canDrag || !m_isDown) return;
    // In a slow frame the last moves arrive with the release: the element is taken
    // there first, as a move would have taken it.
    if (e && m_isDragging && e->dragging && !(e->position == m_lastPointer)) {
        Ref<PGUIDrag> self(this);
        DragMove(*e);
        if (!self || !enabled() || !m_canDrag || !m_isDown) return;
    }
    const bool wasDragging = m_isDragging;
    m_isDown = m_isDragging = m_dragValid = false;
    auto* rt = dragTarget.get();
    // The landing comes before the drop message because a drop query has no lead: it looks where
    // the trigger is now.
    if (rt) {
        // The element trails the finger: it lands where the finger lets go.
        if (wasDragging) rt->setPosition(Vec3{m_worldPos.x, m_worldPos.y, rt->position().z});
        // Ends the pick-up tweens, which may still be running and would compete with the return to
        // the cached scale and rotation.
        engine::Tweens::Kill(*rt);
        if (dragChangeScale != 0.f) engine::Tweens::Scale(*rt, m_cacheScale, 0.25f);
        if (dragChangeRotate != 0.f) engine::Tweens::LocalRotate(*rt, m_cacheRotation, 0.25f);
    }
    Ref<PGUIDrag> self(this);
    if (sendHoverEvent) {
        SendMessages(onDropMethodName);
        if (!self) return;
    }
    // A drop that its owner took (the drag was switched off in answer) stays where it is.
    if (releaseAutoBack && m_canDrag) {
        m_isBacking = true;
        BackPosition(backEffect, backDuring);
        return;
    }
    rt = dragTarget.get();
    if (rt) {
        // Undoes the z shift of BeginDrag. The way through BackPosition needs no such step, as the
        // cached position was taken before the shift. The parent is restored before the sibling
        // index, which counts within it.
        rt->setPosition(rt->position() - Vec3{0, 0, dragOffsetZ});
        if (m_parent) rt->SetParent(m_parent.get(), true);
        rt->SetSiblingIndex(m_cacheIndex);
    }
    OnEndDragAction.Invoke(*this, e);
}

void PGUIDrag::Update() {
    if (!m_canDrag || !m_isDragging) return;
    auto* rt = dragTarget.get();
    if (!rt) return;
    // The share of the remaining way covered per frame starts at 0.3 and grows by 0.01: with 10
    // units to go, the first frame covers 3.1. After about 70 frames it reaches 1 and the element
    // sits on its goal.
    if (m_dragMoveDamp < 1.f) m_dragMoveDamp += 0.01f;
    Vec3 p = Vec3::Lerp(rt->position(), m_worldPos, std::min(m_dragMoveDamp, 1.f));
    rt->setPosition(p);
    if (std::abs(p.x - m_worldPos.x) > 0.001f || std::abs(p.y - m_worldPos.y) > 0.001f)
        OnDragTargetMoveAction.Invoke(*this);
}

void PGUIDrag::BackPosition() { BackPosition(backEffect, backDuring); }

// One-time listeners are cleared only after they have run, so one added during these calls is
// removed with the rest.
void PGUIDrag::RaiseTweenOver() {
    Ref<PGUIDrag> self(this);
    OnTweenOverAction.Invoke(*this);
    if (!self) return;
    OnTweenOverActionOnce.Invoke(*this);
    if (!self) return;
    OnTweenOverActionOnce.RemoveAllListeners();
}

// m_isBacking is cleared last, so the listeners run while new grabs are still refused.
void PGUIDrag::Finish() {
    if (auto* rt = dragTarget.get()) rt->SetSiblingIndex(m_cacheIndex);
    Ref<PGUIDrag> self(this);
    RaiseTweenOver();
    if (self) m_isBacking = false;
}

void PGUIDrag::DestroyTarget() {
    if (auto* rt = dragTarget.get()) engine::Destroy(rt->gameObject());
}

// Both events come before the return begins, and the end event carries null here even after a
// normal release. Called without a drag, the return goes to the pose stored by Start or by the
// last drag.
void PGUIDrag::BackPosition(DragBackEffect effect, float during) {
    m_isDown = m_isDragging = false;
    m_isBacking = true;
    Ref<PGUIDrag> self(this);
    OnTweenStartAction.Invoke(*this);
    if (!self) return;
    OnEndDragAction.Invoke(*this, nullptr);
    if (!self) return;
    auto* rt = dragTarget.get();
    if (!rt) {
        m_isBacking = false;
        return;
    }
    auto reparent = [&] {
        if (m_parent) rt->SetParent(m_parent.get(), true);
    };
    switch (effect) {
        case DragBackEffect::TweenPosition: {
            // The parent comes first because m_cachePosition is local to it. The three tweens last
            // equally long, and the move alone reports completion.
            reparent();
            engine::Tweens::LocalRotate(*rt, m_cacheRotation, during).SetEase(tweenEase);
            engine::Tweens::Scale(*rt, m_cacheScale, during).SetEase(tweenEase);
            engine::Tweens::LocalMove(*rt, m_cachePosition, during).SetEase(tweenEase).OnComplete([self] {
                if (self) self->Finish();
            });
            break;
        }
        case DragBackEffect::TweenScale: {
            reparent();
            rt->setLocalPosition(m_cachePosition);
            // The element is already home at this point; it starts from nothing and grows in
            // place.
            rt->setLocalScale({0, 0, 0});
            rt->setLocalEulerAngles(m_cacheRotation);
            engine::Tweens::Scale(*rt, m_cacheScale, during).SetEase(tweenEase).OnComplete([self] {
                if (self) self->Finish();
            });
            break;
        }
        case DragBackEffect::ScaleDestroy: {
            // The element shrinks where it was dropped, without going back to its parent.
            // m_isBacking stays set, so it cannot be grabbed again before it is destroyed.
            engine::Tweens::Scale(*rt, Vec3{0, 0, 0}, during).SetEase(tweenEase).OnComplete([self] {
                if (!self) return;
                self->RaiseTweenOver();
                if (self) self->DestroyTarget();
            });
            break;
        }
        case DragBackEffect::FadeOutDestroy: {
            auto* group = rt->gameObject().GetComponent<engine::CanvasGroup>();
            if (!group) group = &rt->gameObject().AddComponent<engine::CanvasGroup>();
            // The fading element stops taking touches and no longer covers what lies beneath it.
            group->setBlocksRaycasts(false);
            engine::Tweens::Fade(*group, 0.f, during).SetEase(tweenEase).OnComplete([self] {
                if (!self) return;
                self->RaiseTweenOver();
                if (self) self->DestroyTarget();
            });
            break;
        }
        case DragBackEffect::Destroy: {
            RaiseTweenOver();
            if (self) DestroyTarget();
            break;
        }
        case DragBackEffect::None:
        case DragBackEffect::Immediately:
        default: {
            // Nothing is tweened in this case, so the tween-over events run before BackPosition
            // returns.
            reparent();
            rt->setLocalPosition(m_cachePosition);
            rt->setLocalScale(m_cacheScale);
            rt->setLocalEulerAngles(m_cacheRotation);
            Finish();
            break;
        }
    }
}

// The stored value is local, so it is applied relative to the parent the target has now, which
// during a drag is not the one it had in Start.
void PGUIDrag::SetDefaultPosition() {
    if (auto* rt = dragTarget.get()) rt->setLocalPosition(m_defaultPosition);
}
void PGUIDrag::SetDefaultRotation() {
    if (auto* rt = dragTarget.get()) rt->setLocalEulerAngles(m_defaultRotation);
}
void PGUIDrag::SetDefaultScale() {
    if (auto* rt = dragTarget.get()) rt->setLocalScale(m_defaultScale);
}
void PGUIDrag::SetDefaultIndex() {
    if (auto* rt = dragTarget.get()) rt->SetSiblingIndex(m_defaultIndex);
}
