// JoystickController: an on-screen thumb stick. A press puts the knob under the finger
// (within `radius` of the centre), dragging moves it, a release lets it spring back.
// Coordinates is the knob offset over the radius (length at most 1).
#pragma once
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/rect_transform.h"

class JoystickController : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IDragHandler,
                           public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> handle;
    float autoReturnSpeed = 30;
    float radius = 50;
    engine::Color pressedColor = engine::Color::white();
    float pressedScale = 1;

    engine::Event<JoystickController&, engine::Vec2> OnStartJoystickMovement;
    engine::Event<JoystickController&, engine::Vec2> OnJoystickMovement;
    engine::Event<JoystickController&> OnEndJoystickMovement;

    bool IsDragging() const { return _isDragging; }
    engine::Vec2 Coordinates() const;
    float MoveValue() const { return Coordinates().magnitude(); }

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    engine::Vec2 PlaceHandle(const engine::PointerEventData& e);
    void TintHandle(engine::Color c, float scale);

    bool _returnHandle = false;
    engine::Ref<engine::RectTransform> _canvas;
    bool _isDragging = false;
};
