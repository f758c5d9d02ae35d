// SpriteDrag: drags a world-space sprite object with the finger. It polls the primary
// pointer every frame, takes a press when a point query under the finger hits its own
// object, follows the finger with a damped lerp, raises the dragged sprites in the
// drawing order, and, with sendHoverEvent, reports the colliders under its trigger by
// the hover, hover-out and drop messages (the own object gets the ColliderList). After
// the release the object stays or returns with one of the DragBackEffect effects. An
// owner can pause a drag (the object freezes), resume it and end it.
//
// SpriteDragNew is the plain sibling: no pause, no touch or move switch, no one-shot
// return list; a press is also ignored while the loading overlay is up, the own
// collider alone is an ordinary hover, and a drop over nothing sends no message.
#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "src/tools/drag/drag_types.h"

// The shared engine of both sprite drags; `Self` is the component type the events name.
template <class Self>
class SpriteDragCore : public engine::Component {
public:
    enum class TriggerType { Point = 0, Circle = 1, Range = 2 };
    enum class DragBackEffect {
        None = 0, Immediately = 1, TweenPosition = 2, TweenScale = 3, ScaleDestroy = 4, FadeOutDestroy = 5, Destroy = 6
    };
    using DragValidCheck = std::function<bool()>;

    engine::Ref<engine::Transform> dragTarget;
    engine::Ref<engine::Camera> rayCastCamera;
    engine::LayerMask dragRayCastMask{0xFFFFFFFFu};
    engine::LayerMask dropRayCastMask{0xFFFFFFFFu};
    bool dragCheckPGUI = true;
    bool dragIgnoreTop = true;
    bool dropIgnoreBottom = true;
    bool isDragOriginPoint = false;
    engine::Vec2 dragOffset{0, 0};
    float dragOffsetZ = 0.f;
    float dragChangeScale = 1.f;
    float dragChangeRotate = 0.f;
    std::string dragSortLayerName;
    int dragChangeOrder = 0;
    engine::Ref<engine::Transform> triggerPos;
    TriggerType triggerType = TriggerType::Point;
    float triggerRadius = 0.5f;
    engine::Vec2 triggerRange{0.5f, 0.5f};
    bool sendHoverEvent = false;
    std::string onHoverMethodName = "OnHover";
    std::string onHoverOutMethodName = "OnHoverOut";
    std::string onDropMethodName = "OnDrop";
    bool releaseAutoBack = false;
    DragBackEffect backEffect = DragBackEffect::None;
    float backDuring = 0.5f;
    engine::Ease tweenEase = engine::Ease::Linear;

    engine::Event<Self&> OnPrevBeginDragAction;
    engine::Event<Self&> OnBeginDragAction;
    engine::Event<Self&> OnDragAction;
    engine::Event<Self&> OnEndDragAction;
    engine::Event<Self&> OnTweenStartAction;
    engine::Event<Self&> OnTweenBackAction;
    ValidCheckEvent<> DragValidCheckEvent;

    bool isDragging() const { return m_isDragging && m_isDown; }
    // Switched off by the owner, dragging stays off (a new press starts nothing, a
    // return does not switch it back on) until the owner switches it on again.
    bool canDrag() const { return m_canDrag && !m_stoppedByOwner; }
    void setCanDrag(bool v) {
        m_canDrag = v;
        m_stoppedByOwner = !v;
        if (!v) m_isDown = m_isDragging = false;
    }
    engine::Vec3 orginToTriggerOffset() const;
    float mouseDownTime() const { return m_downTime; }
    engine::Vec3 mousePressPosition() const { return m_mousePressPosition; }
    float dragMoveDamp() const { return m_dragMoveDamp; }

    void SetDefaultPosition();
    void SetDefaultRotation();
    void SetDefaultScale();

    void Start() override;
    void OnEnable() override { m_isDown = m_isDragging = false; }
    void OnDisable() override { m_isDown = m_isDragging = false; }
    void Update() override;
    void OnApplicationFocus(bool focus) override;

protected:
    // What tells the two siblings apart.
    bool m_plain = false;
    bool moveEnable = true;
    bool m_touchEnable = true;
    engine::Ref<engine::SpriteRenderer> spriteRender;
    engine::Event<Self&> OnTweenBackActionOnce;

    void Back(DragBackEffect effect, float during);
    void Pause();
    void Resume();
    void EndDrag();
    void Release();
    engine::Vec3 m_cachePosition, m_cacheScale{1, 1, 1}, m_cacheRotation;
    bool m_isPauseDrag = false;

private:
    Self& self() { return static_cast<Self&>(*this); }
    void Press();
    void DragFrame();
    void DragBegin();
    bool PointerWorld(float depth, engine::Vec3& out) const;
    engine::Vec3 ScreenOf(engine::Vec3 world) const;
    ColliderList Query() const;
    void RestoreDrawing();
    void BackOver();
    void Unpause();

    engine::Vec3 m_defaultPosition, m_defaultScale{1, 1, 1}, m_defaultRotation;
    std::string m_sortLayerName;
    float m_dragMoveDamp = 0.3f;
    engine::Vec3 m_dragOffset, m_screenPosition, m_currentPosition, m_mousePressPosition;
    engine::Vec3 m_lastPointer;  // the pointer where the object last followed it
    float m_downTime = 0.f;
    bool m_isDown = false;
    bool m_isDragging = false;
    bool m_canDrag = true;
    bool m_stoppedByOwner = false;
};

class SpriteDrag : public SpriteDragCore<SpriteDrag> {
public:
    using Core = SpriteDragCore<SpriteDrag>;
    using Core::moveEnable;
    using Core::OnTweenBackActionOnce;
    using Core::spriteRender;

    bool touchEnable() const { return m_touchEnable; }
    void setTouchEnable(bool v) { m_touchEnable = v; }
    engine::Vec3 cachePosition() const { return m_cachePosition; }
    void setCachePosition(engine::Vec3 p) { m_cachePosition = p; }
    engine::Vec3 cacheScale() const { return m_cacheScale; }
    void setCacheScale(engine::Vec3 s) { m_cacheScale = s; }
    bool isPaused() const { return m_isPauseDrag; }

    void BackPosition() { Back(backEffect, backDuring); }
    void BackPosition(DragBackEffect effect, float during) { Back(effect, during); }
    void EndDragAndBackPosition() { EndDrag(); }
    void EndDragAndBackPosition(engine::Vec3 newPosition) {
        m_cachePosition = newPosition;
        EndDrag();
    }
    void PauseDragState() { Pause(); }
    void ResumeDragState() { Resume(); }
};

class SpriteDragNew : public SpriteDragCore<SpriteDragNew> {
public:
    SpriteDragNew() { m_plain = true; }
    void BackPosition() { Back(backEffect, backDuring); }
};
