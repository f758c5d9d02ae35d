/*
 * Turns the state of one pointer into named messages for scene objects. Update sorts each frame
 * into press, move or release, and each of these looks up the collider under the pointer, updates
 * the shared record and hands it to SendTouchMessage. m_isTouchDown marks a touch in progress, and
 * m_event holds its record from the press to the end of the release.
 */
#include "src/tools/sprite/sprite_layer_input_manager.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "src/core/input_util.h"

void SpriteLayerInputManager::Start() {
    if (!raycastCamera) raycastCamera = engine::Camera::main();
}

engine::Vec3 SpriteLayerInputManager::PointerWorld() const {
    engine::Camera* cam = raycastCamera.get();
    // The stored camera may be gone, so the main one is tried again. With no camera at all, screen
    // coordinates are used as they are.
    if (!cam) cam = engine::Camera::main();
    engine::Vec3 screen = engine::Input::mousePosition();
    screen.z = 0;
    return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

engine::Collider2D* SpriteLayerInputManager::Query(engine::Vec3 w) const {
    return engine::Physics2D::OverlapPoint({w.x, w.y}, layerMask);
}

void SpriteLayerInputManager::Update() {
    // A pointer over the UI is ignored unless a touch is already running and isCheckMoveOnPGUI
    // lets it go on, so a drag begun in the scene can cross the UI.
    bool pass = !isCheckOnPGUI || !InputUtil::CheckMouseOnUI() || (m_isTouchDown && isCheckMoveOnPGUI);
    if (!pass || engine::Input::touchCount() > 1) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        m_isTouchDown = true;
        OnPress();
    } else {
        // Drops the release of a press that was never accepted, such as one begun over the UI.
        if (!m_isTouchDown) return;
        if (engine::Input::GetMouseButtonUp(0)) {
            m_isTouchDown = false;
            OnRelease();
        }
    }
    // Also true in the frame of the press, so OnDown is followed at once by a first OnMove.
    if (m_isTouchDown && engine::Input::GetMouseButton(0)) OnMove();
}

void SpriteLayerInputManager::OnPress() {
    // Holds the start time of the touch. OnRelease subtracts it to get the duration.
    m_touchTimeDelta = engine::Time::realtimeSinceStartup();
    // A fresh record per press, so a receiver that kept an earlier one does not see it change.
    m_event = std::make_shared<TouchEvent>();
    engine::Vec3 w = PointerWorld();
    m_event->pressPosition = w;
    m_event->position = w;
    engine::Collider2D* hit = Query(w);
    m_touchTarget = hit;
    if (hit) {
        m_event->pressObject = &hit->gameObject();
        // pointerOnObject is still empty here, so without a messageReceiver the message travels by
        // pressObject. A press on nothing sends no OnDown.
        SendTouchMessage("OnDown");
    }
}

void SpriteLayerInputManager::OnMove() {
    if (!m_event) return;
    engine::Vec3 w = PointerWorld();
    // Has to come before position is overwritten, as it is the step since the last update.
    m_event->detal = w - m_event->position;
    m_event->position = w;
    engine::Collider2D* hit = Query(w);
    m_touchTarget = hit;
    m_event->pointerOnObject = hit ? &hit->gameObject() : nullptr;
    SendTouchMessage("OnMove");
}

void SpriteLayerInputManager::OnRelease() {
    if (!m_event) return;
    TouchEventPtr ev = m_event;  // receivers may start a new touch
    ev->position = PointerWorld();
    engine::Collider2D* hit = Query(ev->position);
    m_touchTarget = hit;
    float held = engine::Time::realtimeSinceStartup() - m_touchTimeDelta;
    float moved = engine::Vec3::Distance(ev->pressPosition, ev->position);
    if (hit) {
        ev->pointerOnObject = &hit->gameObject();
        // A click needs the same object at both ends. With the default limit, a press at 10.0 s
        // released at 10.3 s was held 0.3 s and passes the time test.
        if (held < clickDelta && ev->pressObject.get() == &hit->gameObject() && moved < clickMoveValid)
            SendTouchMessage("OnClick");
    } else {
        // Needs an empty spot at the press as well as at the release, so sliding off an object
        // does not count.
        if (!ev->pressObject && held < clickDelta && moved < clickNoneMoveValid) SendTouchMessage("OnClickNone");
        ev->pointerOnObject = nullptr;
    }
    // Sent after any click, so receivers get OnClick before OnUp.
    SendTouchMessage("OnUp");
    m_event.reset();
    m_touchTarget = nullptr;
    m_touchTimeDelta = 0;
}

void SpriteLayerInputManager::SendTouchMessage(const char* name) {
    // This copy keeps the record alive while receivers run, even if one of them causes m_event to
    // be replaced.
    TouchEventPtr ev = m_event;
    if (!ev) return;
    engine::Value arg(ev);
    if (engine::SceneObject* r = messageReceiver.get()) {
        r->SendMessage(name, arg);
        return;
    }
    engine::SceneObject* on = ev->pointerOnObject.get();
    engine::SceneObject* press = ev->pressObject.get();
    if (on) on->SendMessage(name, arg);
    // Re-read: the first receiver may have destroyed the pressed object.
    press = ev->pressObject.get();
    if (press && press != on) press->SendMessage(name, arg);
}
