/*
 * Turns the drag engine's messages into hover, hover-out and stay events about a set of target
 * colliders. _colliders is the working list: each hover or drop result is matched against it, and
 * a drag switches its members on at the start and off at the end. m_currentCollider and
 * m_isStayInTarget carry the last hit from one message to the next. Event handlers may destroy the
 * tool, so a Ref to it is tested after such calls where members are still needed.
 */
#include "src/tools/drag/collision_trigger_tool.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

using engine::Collider2D;
using engine::Ref;

void CollisionTriggerTool::Start() {
    BaseTool::Start();
    // Both names must match the keys registered in Messages, or the drag's hover messages reach no
    // handler here.
    if (auto* d = m_drag.get()) {
        d->sendHoverEvent = true;
        d->onHoverMethodName = "OnToolHover";
        d->onHoverOutMethodName = "OnToolHoverOut";
    }
    if (auto* box = collidersContainer.get()) {
        colliders.clear();
        for (auto* c : box->gameObject().GetComponentsInChildren<Collider2D>(false)) colliders.emplace_back(c);
    }
    for (auto& c : colliders)
        if (c) c->setEnabled(false);
    // The counts are added to, not set, because AddCollider may have run before Start. With one
    // collider added early and three from the scene, both counts end at 4 and both lists hold the
    // same four.
    totalColliderCount += static_cast<int>(colliders.size());
    targetColliderCount += static_cast<int>(colliders.size());
    if (_colliders.empty()) {
        _colliders = colliders;
    } else {
        _colliders.insert(_colliders.end(), colliders.begin(), colliders.end());
        colliders = _colliders;
    }
}

void CollisionTriggerTool::SetTargetsEnabled(bool on) {
    for (auto& c : _colliders)
        if (c) c->setEnabled(on);
}

void CollisionTriggerTool::AddCollider(Collider2D* col, engine::SceneObject* indicator) {
    _colliders.emplace_back(col);
    ++totalColliderCount;
    ++targetColliderCount;
    if (indicator) _draggingTips.emplace_back(&indicator->transform());
}

// The callback runs last, when the list, the count and m_currentCollider already show the removal.
// The child named "Arrow" has to be looked up before the object is destroyed.
void CollisionTriggerTool::RemoveCurrentCollider(const std::function<void()>& completeCallBack, bool destory) {
    Collider2D* cur = m_currentCollider.get();
    if (!cur) return;
    std::erase_if(_colliders, [cur](const Ref<Collider2D>& c) { return c.get() == cur; });
    --targetColliderCount;
    if (engine::Transform* arrow = cur->transform().Find("Arrow"))
        std::erase_if(_draggingTips, [arrow](const Ref<engine::Transform>& t) { return t.get() == arrow; });
    if (destory) engine::Destroy(cur->gameObject());
    m_currentCollider = nullptr;
    if (completeCallBack && targetColliderCount == 0) completeCallBack();
}

void CollisionTriggerTool::RemoveTargetCollider(Collider2D* col, const std::function<void()>& completeCallBack,
                                                bool destory) {
    // A collider that is not a target leaves the count alone: it could otherwise finish
    // the tool early or take the count below zero.
    const bool listed = col && std::erase_if(_colliders, [col](const Ref<Collider2D>& c) { return c.get() == col; }) > 0;
    if (listed && targetColliderCount > 0) --targetColliderCount;
    if (destory && col) engine::Destroy(col->gameObject());
    if (listed && completeCallBack && targetColliderCount == 0) completeCallBack();
}

void CollisionTriggerTool::ResetStatus() {
    if (!keepStatus) SetTargetsEnabled(false);
    m_sendCount = 0;
}

void CollisionTriggerTool::OnDragToolBegin(PGUIDrag& drag, PointerEvent e) {
    Ref<Component> alive(this);
    BaseTool::OnDragToolBegin(drag, e);
    if (!alive) return;
    SetTargetsEnabled(true);
    if (auto* p = dragingParticle.get()) p->Play();
    // A new count for each drag lets sendHoverEvtOnce mean once per drag.
    m_sendCount = 0;
}

// The order of the query decides, not that of _colliders: where two targets overlap, the one the
// query lists first wins.
Collider2D* CollisionTriggerTool::FirstTarget(const ColliderList& found) const {
    for (auto* c : found)
        if (std::any_of(_colliders.begin(), _colliders.end(), [c](const Ref<Collider2D>& t) { return t.get() == c; }))
            return c;
    return nullptr;
}

void CollisionTriggerTool::OnToolHover(const ColliderList& hoverObjs) {
    if (!enabled()) return;
    Collider2D* hit = FirstTarget(hoverObjs);
    // Over colliders that are not targets the tool is over no target.
    if (!hit) {
        OnToolHoverOut();
        return;
    }
    // The drag engine looks for hovers on each move, so without sendHoverEvtOnce the event repeats
    // while the tool moves over a target. With it, later hovers also leave m_currentCollider
    // unchanged.
    if (sendHoverEvtOnce && m_sendCount > 0) return;
    m_currentCollider = Ref<Collider2D>(hit);
    if (auto* p = hoverParticle.get(); p && !p->isPlaying()) p->Play();
    if (auto* a = hoverAudio.get(); a && !a->isPlaying()) a->Play();
    ++m_sendCount;
    Ref<Component> alive(this);
    // During the event isStayInTarget() still gives the state before this hover, so a handler can
    // tell an arrival from a repeat.
    m_onHoverCollisions.Invoke();
    if (alive) m_isStayInTarget = true;
}

void CollisionTriggerTool::OnToolDrop(const ColliderList& dropObjs) {
    if (m_isStayInTarget || !FirstTarget(dropObjs)) return;
    OnToolHover(dropObjs);
}

void CollisionTriggerTool::OnToolHoverOut() {
    if (!enabled()) return;
    Ref<Component> alive(this);
    // Raised before the state is cleared, so handlers can still read the collider being left. The
    // event comes again on further moves that find no target, and currentCollider is null by then.
    m_onHoverOutCollisions.Invoke();
    if (!alive) return;
    if (auto* p = hoverParticle.get()) p->Stop();
    if (auto* a = hoverAudio.get()) a->Stop();
    m_isStayInTarget = false;
    m_currentCollider = nullptr;
}

void CollisionTriggerTool::Update() {
    if (m_isStayInTarget && m_drag && m_drag->isDragging()) m_onStayInCollisions.Invoke();
}

void CollisionTriggerTool::OnDragToolEnd(PGUIDrag& drag, PointerEvent e) {
    Ref<Component> alive(this);
    BaseTool::OnDragToolEnd(drag, e);
    if (!alive) return;
    SetTargetsEnabled(false);
    if (auto* p = dragingParticle.get()) p->Stop();
    if (auto* p = hoverParticle.get(); p && p->isPlaying()) p->Stop();
    if (auto* a = hoverAudio.get()) a->Stop();
    // m_isStayInTarget is cleared only after this event, so its handlers can ask whether the tool
    // was let go over a target.
    m_OnToolEnd.Invoke();
    if (alive) m_isStayInTarget = false;
}
