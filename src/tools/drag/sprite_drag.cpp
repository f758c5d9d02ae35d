/*
 * Polls the primary pointer each frame and drives a drag in stages: Update calls Press for a new
 * touch, DragFrame while the button is held and Release when it goes up. Press only notes that the
 * object was hit; the drag proper begins in the first DragFrame after it, through DragBegin.
 * DragBegin stores the pose in the cache fields, and Release and Back later return the target to
 * that pose. Start must run first, as it fills in the target, trigger and camera that the other
 * stages use. Messages and events can destroy the component or the target, so the code holds a Ref
 * over such calls and tests it before it touches members again.
 */
#include "src/tools/drag/sprite_drag.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "src/core/input_util.h"

using engine::Input;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vec3;

// Target minus trigger: with the target at x 5 and the trigger at x 3 the offset is 2. If either
// is unset the result is a zero vector.
template <class Self>
Vec3 SpriteDragCore<Self>::orginToTriggerOffset() const {
    if (!dragTarget || !triggerPos) return {};
    return dragTarget->position() - triggerPos->position();
}

template <class Self>
void SpriteDragCore<Self>::Start() {
    if (!dragTarget) dragTarget = Ref<Transform>(&transform());
    // Must follow the dragTarget fallback above, because it copies whatever target was settled
    // there.
    if (!triggerPos) triggerPos = dragTarget;
    if (!rayCastCamera) rayCastCamera = Ref<engine::Camera>(engine::Camera::main());
    Transform* t = dragTarget.get();
    m_defaultScale = t->localScale();
    m_defaultRotation = t->localEulerAngles();
    m_defaultPosition = t->position();
    // Seeding the cache with the start pose gives a return called before the first drag a pose to
    // go back to.
    m_cachePosition = m_defaultPosition;
    m_cacheScale = m_defaultScale;
    m_cacheRotation = m_defaultRotation;
    spriteRender = Ref<engine::SpriteRenderer>(t->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true));
    if (auto* sr = spriteRender.get()) m_sortLayerName = sr->sortingLayerName();
    // With no drag layer configured, the drag keeps the layer of the first renderer found, and
    // only the sorting order changes.
    if (dragSortLayerName.empty()) dragSortLayerName = m_sortLayerName;
}

template <class Self>
Vec3 SpriteDragCore<Self>::ScreenOf(Vec3 world) const {
    // The z of the result is the depth that PointerWorld needs to project back onto the same
    // plane. Without a camera the world point comes back unchanged, but no press gets that far,
    // since PointerWorld then fails.
    if (auto* cam = rayCastCamera.get()) return cam->WorldToScreenPoint(world);
    return world;
}

// The pointer at `depth` in front of the camera, in the world.
template <class Self>
bool SpriteDragCore<Self>::PointerWorld(float depth, Vec3& out) const {
    Vec3 m = Input::mousePosition();
    auto* cam = rayCastCamera.get();
    // On failure `out` is left untouched, so callers must test the result before they use it.
    if (!cam) return false;
    out = cam->ScreenToWorldPoint({m.x, m.y, depth});
    return true;
}

template <class Self>
ColliderList SpriteDragCore<Self>::Query() const {
    if (!triggerPos) return {};
    // The cast goes by number, so TriggerType and drag::TriggerShape have to keep the same values
    // in the same order.
    return drag::QueryTrigger(static_cast<drag::TriggerShape>(triggerType), *triggerPos, triggerRadius, triggerRange,
                              dropRayCastMask, 100.f);
}

template <class Self>
void SpriteDragCore<Self>::Update() {
    // With a second finger down the whole frame is skipped: no press, move or release is handled.
    if (!isActiveAndEnabled() || !m_touchEnable || Input::touchCount() > 1) return;
    if (!dragTarget) return;
    bool pressed = Input::GetMouseButtonDown(0);
    // The press frame only records the touch. The drag starts on a later frame, when DragFrame
    // finds m_isDown set and m_isDragging not.
    if (pressed && !m_isDown) {
        Press();
        return;
    }
    // A second press while m_isDown is still set ends the frame for the plain sibling; the other
    // one goes on to the release and hold checks.
    if (pressed && m_plain) return;
    if (!m_isDown) return;
    if (Input::GetMouseButtonUp(0)) {
        // In a slow frame the last moves arrive with the release: the object follows
        // them first, as a frame of its own would have taken it.
        Vec3 m = Input::mousePosition();
        // m_lastPointer is written by Press and by DragFrame. If it was at x 100 and the release
        // comes at x 140, one more DragFrame runs; it may even be the one that begins the drag,
        // when no held frame came in between.
        if (m.x != m_lastPointer.x || m.y != m_lastPointer.y) {
            Ref<Component> alive(this);
            DragFrame();
            // A listener may have destroyed the component, or stopped or paused the drag, which
            // clears m_isDown. In those cases there is nothing left to release.
            if (!alive || !m_isDown) return;
        }
        Release();
    } else if (Input::GetMouseButton(0)) {
        DragFrame();
    }
}

template <class Self>
void SpriteDragCore<Self>::Press() {
    if (m_stoppedByOwner) return;
    if (m_plain && InputUtil::isOnUI) return;
    if (dragCheckPGUI && InputUtil::CheckMouseOnUI()) return;
    Vec3 world;
    // Using the target's own screen depth puts the pointer on the target's plane, so the point
    // query compares like with like under a perspective camera too.
    if (!PointerWorld(ScreenOf(dragTarget->position()).z, world)) return;
    engine::Physics2D::SyncTransforms();
    auto found = engine::Physics2D::OverlapPointAll({world.x, world.y}, dragRayCastMask);
    bool hit = false;
    for (auto* c : found) {
        // Only the component's own object counts as a hit, even when dragTarget is another one.
        if (&c->gameObject() == &gameObject()) {
            hit = true;
            break;
        }
        // With dragIgnoreTop set only the first collider found is tested. For a result of {other,
        // own} the press fails; with the flag off the loop goes on and finds its own object.
        if (dragIgnoreTop) break;
    }
    if (!hit) return;
    m_isDown = true;
    m_downTime = engine::Time::realtimeSinceStartup();
    m_mousePressPosition = Input::mousePosition();
    m_lastPointer = m_mousePressPosition;
}

template <class Self>
void SpriteDragCore<Self>::DragBegin() {
    if (m_isPauseDrag || !enabled() || !m_isDown || m_stoppedByOwner) return;
    // An event without listeners allows the drag. A refusal leaves m_isDown set, so the check is
    // asked again on each further held frame and the drag can still begin once it passes.
    if (!DragValidCheckEvent.empty() && !DragValidCheckEvent.Invoke()) {
        m_canDrag = false;
        return;
    }
    Ref<Component> alive(this);
    // Raised before the pose is cached, so changes a listener makes to the target become part of
    // the pose it returns to.
    OnPrevBeginDragAction.Invoke(self());
    if (!alive || !dragTarget) return;
    m_dragMoveDamp = 0.3f;
    m_isDragging = true;
    m_canDrag = true;
    Transform& t = *dragTarget;
    // Tweens left from an earlier release or return would otherwise go on moving the target under
    // the finger.
    engine::Tweens::Kill(t);
    m_cachePosition = t.position();
    m_cacheScale = t.localScale();
    m_cacheRotation = t.localEulerAngles();
    // The scale factor multiplies and the angle adds: a cached scale of 2 with a factor of 1.2
    // grows to 2.4, and 10 degrees with a change of 15 turns to 25.
    if (dragChangeScale != 1.f) engine::Tweens::Scale(t, m_cacheScale * dragChangeScale, 0.25f);
    if (dragChangeRotate != 0.f) engine::Tweens::LocalRotate(t, m_cacheRotation + Vec3{0, 0, dragChangeRotate}, 0.4f);
    // Applied after the position was cached, so the cache keeps the original depth. Release
    // without a return subtracts the same offset.
    t.setPosition(t.position() + Vec3{0, 0, dragOffsetZ});
    m_currentPosition = m_cachePosition;
    m_dragOffset = {};
    for (auto* sr : t.gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        sr->setSortingLayerName(dragSortLayerName);
        // A relative shift keeps the sprites of the target in order among themselves: 3 and 4 with
        // a change of 10 become 13 and 14.
        sr->setSortingOrder(sr->sortingOrder() + dragChangeOrder);
    }
    // Measured after the z offset, because the grab offset below has to use the new depth.
    m_screenPosition = ScreenOf(t.position());
    if (!isDragOriginPoint) {
        Vec3 p;
        // Remembers where the object was grabbed, so it doesn't jump to centre on the finger. With
        // the target at x 5 and the finger at 4.8, 0.2 is added to the pointer on each move.
        if (PointerWorld(m_screenPosition.z, p)) m_dragOffset = t.position() - p;
    }
    OnBeginDragAction.Invoke(self());
}

template <class Self>
void SpriteDragCore<Self>::DragFrame() {
    if (m_isPauseDrag) return;
    Ref<Component> alive(this);
    // Begins the drag lazily, and tries again on each held frame until DragBegin succeeds.
    if (enabled() && !m_isDragging) DragBegin();
    if (!alive || !dragTarget) return;
    // With moveEnable off the drag has begun, but the object doesn't follow and neither hover
    // messages nor OnDragAction go out.
    if (!enabled() || !m_isDragging || (!m_plain && !moveEnable)) return;
    // The damping tightens the longer the drag lasts: from 0.3 it reaches about 1 after some 70
    // frames, and from then on the object sits on the pointer.
    if (m_dragMoveDamp < 1.f) m_dragMoveDamp += 0.01f;
    Transform& t = *dragTarget;
    m_screenPosition = ScreenOf(t.position());
    Vec3 p;
    m_lastPointer = Input::mousePosition();
    if (PointerWorld(m_screenPosition.z, p))
        m_currentPosition = p + (isDragOriginPoint ? Vec3{dragOffset.x, dragOffset.y, 0} : m_dragOffset);
    // On the first frame the damping is 0.31, so a target at x 0 with the pointer at x 10 moves to
    // 3.1.
    t.setPosition(Vec3::Lerp(t.position(), m_currentPosition, m_dragMoveDamp));
    if (sendHoverEvent) {
        // The target has just moved, so physics must take over the new transforms before the
        // trigger is queried.
        engine::Physics2D::SyncTransforms();
        ColliderList found = Query();
        Ref<SceneObject> target(&t.gameObject());
        if (!found.empty()) {
            std::vector<Ref<SceneObject>> others;
            // With dropIgnoreBottom only the first collider found is told by name; the own object
            // still gets the full list.
            size_t n = dropIgnoreBottom ? 1 : found.size();
            for (size_t i = 0; i < n; ++i)
                if (&found[i]->gameObject() != &gameObject()) others.emplace_back(&found[i]->gameObject());
            // Worked out before any message is sent, because a receiver may destroy colliders and
            // leave the raw pointers in `found` dangling.
            bool ownOnly = found.size() == 1 && &found[0]->gameObject() == &gameObject();
            std::vector<Ref<engine::Collider2D>> live(found.begin(), found.end());
            for (auto& o : others)
                if (o && target) o->SendMessage(onHoverMethodName, engine::Value(*target));
            if (!alive) return;
            if (ownOnly && !m_plain) gameObject().SendMessage(onHoverOutMethodName);
            if (!alive) return;
            // Rebuilt from the Refs, so the list passed on holds only colliders that outlived the
            // messages.
            found.clear();
            for (auto& c : live)
                if (c) found.push_back(c.get());
            gameObject().SendMessage(onHoverMethodName, engine::Value(found));
        } else {
            gameObject().SendMessage(onHoverOutMethodName);
        }
        if (!alive) return;
    }
    OnDragAction.Invoke(self());
}

// Takes back what DragBegin added: an order of 13 with a change of 10 returns to 3.
template <class Self>
void SpriteDragCore<Self>::RestoreDrawing() {
    if (!dragTarget) return;
    for (auto* sr : dragTarget->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        sr->setSortingLayerName(m_sortLayerName);
        sr->setSortingOrder(sr->sortingOrder() - dragChangeOrder);
    }
}

template <class Self>
void SpriteDragCore<Self>::Release() {
    if (m_isPauseDrag) return;
    // Cleared before the next check, so a press that never became a drag ends here without any
    // event.
    m_isDown = false;
    if (!enabled() || !m_isDragging || !dragTarget) return;
    m_isDragging = false;
    Transform& t = *dragTarget;
    Ref<Transform> tref(t);
    // The object trails the finger: it lands where the finger lets go.
    if (moveEnable || m_plain) t.setPosition(Vec3{m_currentPosition.x, m_currentPosition.y, t.position().z});
    // The pick-up scale and turn may still be running; they are stopped before the tweens back to
    // the cached values start.
    engine::Tweens::Kill(t);
    if (dragChangeScale != 0.f) engine::Tweens::Scale(t, m_cacheScale, 0.25f);
    if (dragChangeRotate != 0.f) engine::Tweens::LocalRotate(t, m_cacheRotation, 0.25f);
    Ref<Component> alive(this);
    if (releaseAutoBack) {
        Back(backEffect, backDuring);
        if (!alive) return;
    } else {
        t.setPosition(t.position() - Vec3{0, 0, dragOffsetZ});
        RestoreDrawing();
    }
    // Back may have destroyed the target, so it is reached again only through the Ref taken
    // earlier.
    if (sendHoverEvent && tref) {
        engine::Physics2D::SyncTransforms();
        ColliderList found = Query();
        Ref<SceneObject> target(&tref->gameObject());
        if (!found.empty()) {
            std::vector<Ref<SceneObject>> others;
            size_t n = dropIgnoreBottom ? 1 : found.size();
            for (size_t i = 0; i < n; ++i)
                if (&found[i]->gameObject() != &gameObject()) others.emplace_back(&found[i]->gameObject());
            std::vector<Ref<engine::Collider2D>> live(found.begin(), found.end());
            for (auto& o : others)
                if (o && target) o->SendMessage(onDropMethodName, engine::Value(*target));
            if (!alive) return;
            found.clear();
            for (auto& c : live)
                if (c) found.push_back(c.get());
            gameObject().SendMessage(onDropMethodName, engine::Value(found));
        } else if (!m_plain) {
            // An empty list tells the own object that the drop landed on nothing.
            gameObject().SendMessage(onDropMethodName, engine::Value(ColliderList{}));
        }
        if (!alive) return;
    }
    OnEndDragAction.Invoke(self());
}

template <class Self>
void SpriteDragCore<Self>::OnApplicationFocus(bool focus) {
    // The button-up may go unseen while the application is in the background, so losing focus ends
    // the drag like a release. A paused drag is left alone.
    if (!focus && m_canDrag && m_isDragging && !m_isPauseDrag) Release();
}

// m_isDown stays false, so the object follows again only after a new press. As m_isDragging is
// already set, that press skips DragBegin and carries on the same drag with its first cached pose
// and raised order.
template <class Self>
void SpriteDragCore<Self>::Unpause() {
    if (!m_isPauseDrag) return;
    setEnabled(true);  // clears the drag flags, set again below
    m_isDragging = true;
    m_canDrag = true;
    m_isPauseDrag = false;
}

// Freezes the object as it is: the cached pose, sorting layer and order stay for Resume or
// EndDrag.
template <class Self>
void SpriteDragCore<Self>::Pause() {
    if (!isDragging() || m_isPauseDrag) return;
    m_isDown = m_isDragging = m_canDrag = false;
    m_isPauseDrag = true;
    setEnabled(false);
}

template <class Self>
void SpriteDragCore<Self>::Resume() { Unpause(); }

template <class Self>
void SpriteDragCore<Self>::EndDrag() {
    // Release refuses a paused drag and needs m_isDragging, and Unpause puts both right. For a
    // drag that isn't paused it does nothing.
    Unpause();
    Release();
}

template <class Self>
void SpriteDragCore<Self>::BackOver() {
    Ref<Component> alive(this);
    OnTweenBackAction.Invoke(self());
    if (!alive || m_plain) return;
    OnTweenBackActionOnce.Invoke(self());
    // Listeners that were added during the run are dropped along with the rest.
    if (alive) OnTweenBackActionOnce.RemoveAllListeners();
}

// Returns the target by the chosen effect. The tweened effects disable the component meanwhile, so
// no press is taken, and call BackOver when they complete; the instant ones raise no tween-back
// event.
template <class Self>
void SpriteDragCore<Self>::Back(DragBackEffect effect, float during) {
    Unpause();
    Ref<Component> alive(this);
    OnTweenStartAction.Invoke(self());
    if (!alive || !dragTarget) return;
    Transform& t = *dragTarget;
    // The tween callbacks may run after the component is gone, so they capture this Ref and test
    // it first.
    Ref<Self> me(&self());
    switch (effect) {
        case DragBackEffect::TweenPosition: {
            setEnabled(false);
            m_canDrag = false;
            engine::Tweens::LocalRotate(t, m_cacheRotation, during).SetEase(tweenEase);
            engine::Tweens::Scale(t, m_cacheScale, during).SetEase(tweenEase);
            // The flight keeps the current z, so a target raised by dragOffsetZ stays raised on
            // its way. The completion then sets the full cached position, with its z, and restores
            // the drawing order.
            Vec3 to{m_cachePosition.x, m_cachePosition.y, t.position().z};
            engine::Tweens::Move(t, to, during).SetEase(tweenEase).OnComplete([me] {
                if (!me) return;
                me->setEnabled(true);
                me->m_canDrag = true;
                if (auto* tt = me->dragTarget.get()) tt->setPosition(me->m_cachePosition);
                me->RestoreDrawing();
                me->BackOver();
            });
            break;
        }
        case DragBackEffect::TweenScale: {
            setEnabled(false);
            m_canDrag = false;
            // The object is put back in its place at once and grows there from zero, so its
            // drawing order is restored at the start and not at the end.
            RestoreDrawing();
            t.setPosition(m_cachePosition);
            t.setLocalScale({0, 0, 0});
            t.setLocalEulerAngles(m_cacheRotation);
            engine::Tweens::Scale(t, m_cacheScale, during).SetEase(tweenEase).OnComplete([me] {
                if (!me) return;
                me->setEnabled(true);
                me->m_canDrag = true;
                me->BackOver();
            });
            break;
        }
        case DragBackEffect::ScaleDestroy: {
            setEnabled(false);
            m_canDrag = false;
            engine::Tweens::Scale(t, Vec3{0, 0, 0}, during).SetEase(tweenEase).OnComplete([me] {
                if (!me) return;
                if (auto* tt = me->dragTarget.get()) engine::Destroy(tt->gameObject());
                me->BackOver();
            });
            break;
        }
        case DragBackEffect::FadeOutDestroy: {
            setEnabled(false);
            m_canDrag = false;
            // Sprites have no group alpha: every picture under the target fades together.
            std::vector<std::pair<Ref<engine::SpriteRenderer>, float>> pictures;
            // Each sprite keeps its own starting alpha, so half-transparent parts fade in
            // proportion: 0.8 at a tween value of 0.5 gives 0.4.
            for (auto* sr : t.gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
                pictures.emplace_back(Ref<engine::SpriteRenderer>(sr), sr->color.a);
            engine::Tweens::Value(1.f, 0.f, during,
                                  [pictures](float a) {
                                      for (auto& [sr, a0] : pictures)
                                          if (sr) sr->color.a = a0 * a;
                                  })
                .SetEase(tweenEase)
                .SetTarget(t)
                .OnComplete([me] {
                    if (!me) return;
                    if (auto* tt = me->dragTarget.get()) engine::Destroy(tt->gameObject());
                    me->BackOver();
                });
            break;
        }
        case DragBackEffect::Destroy: engine::Destroy(t.gameObject()); break;
        // None also restores the whole cached pose when a return is asked for, just like
        // Immediately.
        case DragBackEffect::None:
        case DragBackEffect::Immediately:
        default:
            RestoreDrawing();
            t.setPosition(m_cachePosition);
            t.setLocalEulerAngles(m_cacheRotation);
            t.setLocalScale(m_cacheScale);
            break;
    }
}

// The default pose comes from Start and stays fixed, while the cached pose is renewed with each
// drag. Position is in world space, rotation and scale are local.
template <class Self>
void SpriteDragCore<Self>::SetDefaultPosition() {
    if (auto* t = dragTarget.get()) t->setPosition(m_defaultPosition);
}
template <class Self>
void SpriteDragCore<Self>::SetDefaultRotation() {
    if (auto* t = dragTarget.get()) t->setLocalEulerAngles(m_defaultRotation);
}
template <class Self>
void SpriteDragCore<Self>::SetDefaultScale() {
    if (auto* t = dragTarget.get()) t->setLocalScale(m_defaultScale);
}

// The template bodies live in this source file, so each component type needs its own instantiation
// here; a new sibling without one would fail to link.
template class SpriteDragCore<SpriteDrag>;
template class SpriteDragCore<SpriteDragNew>;
