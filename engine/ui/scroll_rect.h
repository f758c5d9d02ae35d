// ScrollRect (the scroll view): moves `content` inside `viewport` (its own rectangle
// when unset) by dragging and the wheel.
//   Elastic: the content may be pulled past its ends with resistance and springs back
//     (elasticity: the spring's smoothing time). Clamped: never past the ends.
//     Unrestricted: no ends.
//   Inertia: after a drag the content glides on, its velocity multiplied by
//     decelerationRate each second.
// Positions are the content's anchoredPosition; normalizedPosition is 0..1 across the
// scrollable range on each axis (0 = left / bottom).
//
// Everything a paged view needs to change is virtual: the layout-pass callback
// (Rebuild), OnScroll, OnInitializePotentialDrag, OnBeginDrag, OnEndDrag, OnDrag,
// LateUpdate, SetContentAnchoredPosition, SetNormalizedPosition, StopMovement.
#pragma once
#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class RectTransform;

class ScrollRect : public UIBehaviour,
                   public CanvasElement,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IEndDragHandler,
                   public IDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.f;
    SceneEvent<Vec2> onValueChanged;

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    RectTransform& viewRect() const;

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(Vec2 p) {
        SetNormalizedPosition(p.x, 0);
        SetNormalizedPosition(p.y, 1);
    }
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    virtual void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // CanvasElement: the layout-pass callback.
    void Rebuild(CanvasUpdate executing) override;
    void LayoutComplete() override {}
    void GraphicUpdateComplete() override {}
    Transform* elementTransform() const override { return alive() ? &transform() : nullptr; }
    const Object* elementOwner() const override { return this; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

protected:
    struct Box {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        Vec2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Box&) const = default;
    };
    virtual void SetContentAnchoredPosition(Vec2 position);
    virtual void SetNormalizedPosition(float value, int axis);
    void UpdateBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    static float RubberDelta(float overStretching, float viewSize);
    void UpdatePrevData();
    void EnsureLayoutHasRebuilt() const;
    void SetDirty();

    Vec2 pointerStartLocalCursor_;
    Vec2 contentStartPosition_;
    mutable Box viewBounds_, contentBounds_;
    Box prevViewBounds_, prevContentBounds_;
    Vec2 prevPosition_;
    Vec2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    bool hasRebuiltLayout_ = false;
};

}  // namespace engine
