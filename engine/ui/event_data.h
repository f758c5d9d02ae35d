// Event records of the UI event system. One PointerEventData lives per pointer (the
// mouse button, or the finger) from its press to its release; handlers read it and may
// write to it (dragging, pointerDrag, eligibleForClick, useDragThreshold...). A touch's
// record ends with its release: code that keeps an event for later keeps a copy.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {

class Camera;
class Canvas;
class EventSystem;

struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<Canvas> canvas;   // the canvas (module) that produced the hit
    float distance = 0;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int rank = 0;         // draw rank of the hit's canvas batch (higher = on top)
    int index = 0;        // position in the sorted result list
    Vec3 worldPosition;
    Vec3 worldNormal{0, 0, -1};
    Vec2 screenPosition;
    bool isValid() const { return gameObject.get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    Ref<SceneObject> selectedObject;

private:
    bool used_ = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

    int pointerId = -1;           // mouse: -1 left, -2 right, -3 middle; touches: finger id
    Vec2 position;                // screen pixels, bottom-left origin
    Vec2 delta;                   // movement since the last frame
    Vec2 pressPosition;
    Vec3 worldPosition;           // of the current raycast
    Vec2 scrollDelta;
    InputButton button = InputButton::Left;
    int clickCount = 0;
    float clickTime = 0;          // unscaled time of the last press
    bool useDragThreshold = true;
    bool dragging = false;
    bool eligibleForClick = false;

    Ref<SceneObject> pointerEnter;     // the object the pointer is over
    Ref<SceneObject> pointerPress;     // the object that took the press (its down or click handler)
    Ref<SceneObject> lastPress;        // the previous pointerPress
    Ref<SceneObject> rawPointerPress;  // the object hit at the press, handler or not
    Ref<SceneObject> pointerDrag;      // the object receiving drag events
    Ref<SceneObject> pointerClick;     // the object that received the last click
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<SceneObject>> hovered;

    // Cameras of the canvases hit (null for overlay canvases).
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.f; }
    SceneObject* GetPointerPress() const { return pointerPress.get(); }
    // Sets pointerPress and keeps the previous one in lastPress.
    void SetPointerPress(SceneObject* obj) {
        if (pointerPress.get() != obj) lastPress = pointerPress;
        pointerPress = Ref<SceneObject>(obj);
    }
};

}  // namespace engine
