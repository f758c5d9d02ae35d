/*
 * Pointer events move the knob and report its offset to listeners, while Update carries it back to
 * the centre after a release. The two sides share _returnHandle: a press clears it so that Update
 * leaves the knob alone, and a release sets it again. Start must run first, because it finds the
 * canvas used to turn screen points into knob positions.
 */
#include "src/ui/kit/joystick_controller.h"

#include <algorithm>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"

using engine::Vec2;

void JoystickController::Start() {
    _returnHandle = true;
    if (auto* own = dynamic_cast<engine::RectTransform*>(&transform())) own->setPivot({0.5f, 0.5f});
    if (auto* h = handle.get()) h->SetParent(&transform());
    _canvas = nullptr;
    // The search starts at this object and stops at the nearest canvas above it.
    for (engine::Transform* t = &transform(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<engine::Canvas>()) {
            _canvas = dynamic_cast<engine::RectTransform*>(t);
            break;
        }
    }
}

Vec2 JoystickController::Coordinates() const {
    auto* h = handle.get();
    if (!h || radius <= 0) return {};
    Vec2 p = h->anchoredPosition();
    // Radius 50 and offset (30, 0) give (0.6, 0); at or beyond the radius only the direction is
    // kept.
    return p.magnitude() < radius ? p / radius : p.normalized();
}

Vec2 JoystickController::PlaceHandle(const engine::PointerEventData& e) {
    auto* h = handle.get();
    if (!h) return {};
    engine::Vec3 world;
    // Without a canvas, or when the conversion fails, the knob stays where it was but is still
    // clamped below.
    if (auto* c = _canvas.get();
        c && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*c, e.position, e.pressEventCamera(), world))
        h->setPosition(world);
    // The limit is applied after the move because radius is measured in anchored units, not world
    // units.
    Vec2 p = h->anchoredPosition();
    if (p.magnitude() > radius) p = p.normalized() * radius;
    h->setAnchoredPosition(p);
    return p;
}

void JoystickController::TintHandle(engine::Color c, float scale) {
    auto* h = handle.get();
    if (!h) return;
    if (auto* img = h->gameObject().GetComponent<engine::UIImage>()) img->setColor(c);
    h->setLocalScale({scale, scale, 0});
}

void JoystickController::OnPointerDown(engine::PointerEventData& e) {
    _returnHandle = false;
    PlaceHandle(e);
    TintHandle(pressedColor, pressedScale);
    OnStartJoystickMovement.Invoke(*this, Coordinates());
}

void JoystickController::OnDrag(engine::PointerEventData& e) {
    PlaceHandle(e);
    _isDragging = true;
    OnJoystickMovement.Invoke(*this, Coordinates());
}

void JoystickController::OnPointerUp(engine::PointerEventData&) {
    TintHandle(engine::Color::white(), 1);
    _returnHandle = true;
    _isDragging = false;
    // Listeners are called before the knob has sprung back, so Coordinates can still be nonzero
    // here.
    OnEndJoystickMovement.Invoke(*this);
}

void JoystickController::Update() {
    if (!_returnHandle) return;
    auto* h = handle.get();
    if (!h) return;
    Vec2 p = h->anchoredPosition();
    if (p.magnitude() > std::numeric_limits<float>::epsilon()) {
        // A long frame would carry the knob past the centre; it stops there instead.
        const float k = std::min(1.f, autoReturnSpeed * engine::Time::deltaTime());
        h->setAnchoredPosition(p - p * k);
    }
    else
        _returnHandle = false;
}
