// PGUIDrag: drags a UI element with the finger. It sits on the element (or on a handle
// of it, with dragTarget set) and takes the toolkit's pointer events of its own object.
// While the finger is down the element follows it with a damped lerp under a top-level
// dragging parent; with sendHoverEvent the colliders under the trigger hear the hover
// and drop messages by name, and the component's own object hears them with the
// whole ColliderList. After the release the element stays where it was dropped or
// returns with one of the DragBackEffect effects. Each stage raises an event.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/event_interfaces.h"
#include "src/tools/drag/drag_types.h"

class PGUIDrag : public engine::Component,
                 public engine::IBeginDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IDragHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
public:
    enum class TriggerType { Point = 0, Circle = 1, Range = 2 };
    enum class DragBackEffect {
        None = 0, Immediately = 1, TweenPosition = 2, TweenScale = 3, ScaleDestroy = 4, FadeOutDestroy = 5, Destroy = 6
    };
    using PointerEvent = engine::PointerEventData*;  // null when a stage has no pointer event
    using DragValidCheck = std::function<bool(PointerEvent)>;

    // Configuration (set by the scene).
    engine::Ref<engine::RectTransform> dragTarget;
    engine::Ref<engine::Camera> rayCastCamera;
    engine::LayerMask rayCastMask{1u};
    float raycastDepth = 100.f;
    bool isDragOriginPoint = false;
    engine::Vec2 dragOffset{0, 0};  // hundredths of a world unit
    float dragOffsetZ = 0.f;
    float dragChangeScale = 1.f;
    float dragChangeRotate = 0.f;
    engine::Ref<engine::Transform> dragingParentNode;
    std::string dragingParent = "Canvas";
    bool dragOnPointerDown = true;
    engine::Ref<engine::Transform> triggerPos;
    TriggerType triggerType = TriggerType::Point;
    float triggerRadius = 1.f;
    engine::Vec2 triggerRange{1, 1};
    bool sendHoverEvent = false;
    std::string onHoverMethodName = "OnHover";
    std::string onHoverOutMethodName = "OnHoverOut";
    std::string onDropMethodName = "OnDrop";
    bool releaseAutoBack = false;
    DragBackEffect backEffect = DragBackEffect::None;
    float backDuring = 0.5f;
    engine::Ease tweenEase = engine::Ease::Linear;

    // Events.
    engine::Event<PGUIDrag&, PointerEvent> OnPrevBeginDragAction;
    engine::Event<PGUIDrag&, PointerEvent> OnBeginDragAction;
    engine::Event<PGUIDrag&, PointerEvent> OnDragAction;
    engine::Event<PGUIDrag&> OnDragTargetMoveAction;
    engine::Event<PGUIDrag&, PointerEvent> OnEndDragAction;
    engine::Event<PGUIDrag&> OnTweenStartAction;
    engine::Event<PGUIDrag&> OnTweenOverAction;
    engine::Event<PGUIDrag&> OnTweenOverActionOnce;  // emptied after each run
    ValidCheckEvent<PointerEvent> DragValidCheckEvent;
    ValidCheckEvent<PointerEvent> MoveValidCheckEvent;

    // Properties.
    bool isDragging() const { return m_isDragging && m_isDown; }
    bool canDrag() const { return m_canDrag; }
    void setCanDrag(bool v);
    engine::Transform* prevParent() const { return m_parent.get(); }
    engine::Vec3 dragTargetWorldPos() const { return m_worldPos; }
    void setDragTargetWorldPos(engine::Vec3 p) { m_worldPos = p; }
    engine::Vec3 orginToTriggerOffset() const;
    bool isBacking() const { return m_isBacking; }
    float dragMoveDamp() const { return m_dragMoveDamp; }

    void BackPosition();
    void BackPosition(DragBackEffect effect, float during);
    void SetDefaultPosition();
    void SetDefaultRotation();
    void SetDefaultScale();
    void SetDefaultIndex();

    // Toolkit handlers.
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;

private:
    void BeginDrag(PointerEvent e);
    void DragMove(engine::PointerEventData& e);
    void Release(PointerEvent e);
    void KeepUnderDraggingParent();
    bool ProjectScreen(engine::Vec2 screen, engine::Vec3& world) const;
    void SendMessages(const std::string& toOthers);
    void Finish();
    void RaiseTweenOver();
    void DestroyTarget();

    engine::Vec3 m_defaultPosition, m_defaultScale{1, 1, 1}, m_defaultRotation;
    int m_defaultIndex = 0;
    engine::Vec3 m_cachePosition, m_cacheScale{1, 1, 1}, m_cacheRotation;
    int m_cacheIndex = 0;
    engine::Ref<engine::Transform> m_parent;
    float m_dragMoveDamp = 0.3f;
    engine::Vec3 m_worldPos;
    engine::Vec3 m_touchDownTargetOffset;
    engine::Vec2 m_lastPointer{};  // where the last move took the element
    bool m_isDown = false;
    bool m_isDragging = false;
    bool m_dragValid = false;
    bool m_canDrag = true;
    bool m_isBacking = false;
};
