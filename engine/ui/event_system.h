// EventSystem: turns the pointer into UI events, once per frame before Update.
//
// Without an enabled EventSystem in the loaded scenes there are no UI events at all and
// EventSystem::current() is null (callers test for that).
//
// Pointers: on a touch screen (Input::touchSupported) every touch is a pointer with its
// finger id; otherwise the mouse buttons are pointers -1 (left), -2 (right), -3 (middle)
// sharing the mouse position. Hits come from the enabled GraphicRaycasters (one per
// canvas that takes input), top-most first.
//
// Per pointer and frame:
//   press:   pointer enter (on a touch), OnPointerDown up the hierarchy to the first
//            handler (that object, or else the first click handler, is pointerPress),
//            OnInitializePotentialDrag on the first drag handler (pointerDrag).
//   move:    exit / enter along the hierarchy between the old and new objects; when
//            pointerDrag is set and the pointer moved: OnBeginDrag once the pointer is
//            pixelDragThreshold from the press (or at once without useDragThreshold),
//            then OnDrag each moving frame. When the drag begins on another object than
//            the pressed one, the pressed object gets OnPointerUp and no click.
//   release: OnPointerUp on pointerPress; OnPointerClick when the object under the
//            pointer has the same click handler and the press is still eligible (also
//            after a drag when the object handles both); OnEndDrag on pointerDrag when
//            dragging; OnDrop up the hierarchy from the object under the pointer when it
//            was dragging; then the record is cleared (touches also exit).
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class EventSystem : public UIBehaviour {
public:
    EventSystem() = default;
    // A copy takes the settings, not the pointers in flight.
    EventSystem(const EventSystem& o)
        : UIBehaviour(o), pixelDragThreshold(o.pixelDragThreshold), sendNavigationEvents(o.sendNavigationEvents),
          firstSelectedGameObject(o.firstSelectedGameObject) {}
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    // True when the pointer (mouse -1, or a finger id) is over a UI element that takes hits.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Every UI hit at the event's position, top-most first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(SceneObject* obj);
    Ref<SceneObject> firstSelectedGameObject;
    bool isFocused() const;

    // The record of a pointer (null when it has none).
    PointerEventData* GetPointerData(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;

    // One frame of processing (the engine calls this before Update).
    virtual void Process();

protected:
    PointerEventData& Data(int id, bool& created);
    void RemovePointerData(int id);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter);
    void ProcessTouches();
    void ProcessMouse();
    RaycastResult FirstHit(PointerEventData& data);

    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
    Ref<SceneObject> selected_;
    mutable std::vector<RaycastResult> scratch_;
    bool clearPending_ = false;
};

}  // namespace engine
