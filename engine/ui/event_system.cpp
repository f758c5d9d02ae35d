/*
 * Turns the state of the mouse or the touches into handler calls on scene objects, once per frame
 * from a hook that runs before Update. Process picks the touch or the mouse path; both refresh a
 * record per pointer, raycast at its position, and pass the record through the press, move and
 * drag steps in that order. The record carries the press, hover and drag state from one frame to
 * the next. Handlers may destroy objects or disable the system in the middle of a step, so the
 * code holds Refs and reads them again after calls.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic_raycaster.h"

namespace engine {

namespace {
// Kept in the order of enabling, latest at the back. A destroyed system reads as null here until
// the next OnEnable or OnDisable sweeps it out.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> s;
    return s;
}
// The comma expression performs both registrations during static initialisation; the bool exists
// only to give them a place to run.
const bool kRegistered = (Engine::OnReset([] { Systems().clear(); }),
                          Engine::AddHook(Phase::BeforeUpdate,
                                          [] {
                                              // Only the current system processes input, so
                                              // several enabled ones don't send the same event
                                              // twice.
                                              if (EventSystem* es = EventSystem::current()) {
                                                  Ref<EventSystem> keep(es);
                                                  Engine::SafeCall("EventSystem", [&] {
                                                      if (EventSystem* e = keep.get()) e->Process();
                                                  });
                                              }
                                          }),
                          true);

// Nearest object that is an ancestor of both, where an object counts as its own ancestor: for a
// label and the button that holds it, the result is the button. Null when either is null or they
// share no root.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x; x = x->parent())
        for (SceneObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}
}  // namespace

// Also null when the raycast hit nothing or its canvas is gone.
Camera* PointerEventData::enterEventCamera() const {
    Canvas* c = pointerCurrentRaycast.canvas.get();
    return c ? c->eventCamera() : nullptr;
}
Camera* PointerEventData::pressEventCamera() const {
    Canvas* c = pointerPressRaycast.canvas.get();
    return c ? c->eventCamera() : nullptr;
}

// The system enabled last wins. When it is disabled, the one enabled before it takes over again.
EventSystem* EventSystem::current() {
    auto& s = Systems();
    for (auto it = s.rbegin(); it != s.rend(); ++it)
        if (EventSystem* e = it->get(); e && e->isActiveAndEnabled()) return e;
    return nullptr;
}

void EventSystem::OnEnable() {
    // Removing this system before appending it keeps the list free of duplicates and moves a
    // re-enabled system to the back, where current() looks first.
    std::erase_if(Systems(), [this](auto& r) { return !r || r.get() == this; });
    Systems().emplace_back(this);
    // The selection outlives a disable, so re-enabling with the same object still selected sends
    // no second OnSelect.
    if (firstSelectedGameObject) SetSelectedGameObject(firstSelectedGameObject.get());
}

void EventSystem::OnDisable() {
    std::erase_if(Systems(), [this](auto& r) { return !r || r.get() == this; });
    clearPending_ = true;  // records may be in use by the handler that disabled us
}

bool EventSystem::isFocused() const { return Input::hasFocus(); }

void EventSystem::SetSelectedGameObject(SceneObject* obj) {
    if (selected_.get() == obj) return;
    BaseEventData data;
    // The old object hears OnDeselect while it is still the current selection; the new one hears
    // OnSelect once it has become it.
    if (SceneObject* old = selected_.get()) ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
    selected_ = Ref<SceneObject>(obj);
    if (obj) ExecuteEvents::Execute<ISelectHandler>(obj, data, &ISelectHandler::OnSelect);
}

PointerEventData* EventSystem::GetPointerData(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : it->second.get();
}

// Finds or creates the record. Each record is a separate heap object, so the reference stays valid
// while other pointers are added or removed.
PointerEventData& EventSystem::Data(int id, bool& created) {
    auto it = pointers_.find(id);
    created = it == pointers_.end();
    if (created) {
        auto d = std::make_unique<PointerEventData>();
        d->pointerId = id;
        it = pointers_.emplace(id, std::move(d)).first;
    }
    return *it->second;
}

void EventSystem::RemovePointerData(int id) { pointers_.erase(id); }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    PointerEventData* d = GetPointerData(pointerId);
    return d && d->pointerEnter.get() != nullptr;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    results.clear();
    for (GraphicRaycaster* r : GraphicRaycaster::All()) r->Raycast(data, results);
    // Canvas rank outweighs depth, and depth outweighs distance: a hit of rank 2, depth 1 comes
    // before one of rank 1, depth 9. Full ties keep the order in which the raycasters reported
    // them.
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.rank != b.rank) return a.rank > b.rank;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.distance < b.distance;
    });
    for (size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

RaycastResult EventSystem::FirstHit(PointerEventData& data) {
    RaycastAll(data, scratch_);
    RaycastResult r = scratch_.empty() ? RaycastResult{} : scratch_.front();
    // Keeps the buffer's capacity for the next call but drops its references to the objects hit.
    scratch_.clear();
    return r;
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    // Records left from before a disable go before new input is read, so an old press or drag
    // can't continue.
    if (clearPending_) {
        pointers_.clear();
        clearPending_ = false;
    }
    if (Input::touchSupported()) ProcessTouches();
    else ProcessMouse();
}

void EventSystem::ProcessTouches() {
    std::vector<int> seen;
    for (const Touch& t : Input::touches()) {
        // A handler called for the previous touch may have disabled or destroyed this system.
        if (!alive() || !isActiveAndEnabled()) return;
        seen.push_back(t.fingerId);
        bool created = false;
        PointerEventData& data = Data(t.fingerId, created);
        data.Reset();
        bool pressed = t.phase == TouchPhase::Began;
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A new record starts at the origin. Without this, a finger first seen at (300, 200) in
        // mid-gesture would report a delta of (300, 200) and could start a drag.
        if (created || pressed) data.position = t.position;
        data.delta = pressed ? Vec2{} : t.position - data.position;
        data.position = t.position;
        data.button = PointerEventData::InputButton::Left;
        data.scrollDelta = {};
        data.pointerCurrentRaycast = FirstHit(data);
        data.worldPosition = data.pointerCurrentRaycast.worldPosition;
        ProcessPress(data, pressed, released, true);
        // A released finger skips move and drag, so movement in its last frame sends no OnDrag.
        if (!released) {
            ProcessMove(data);
            ProcessDrag(data);
        } else {
            RemovePointerData(t.fingerId);
        }
    }
    // Pointers whose touch vanished without an end: drop them.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) == seen.end()) it = pointers_.erase(it);
        else ++it;
    }
}

void EventSystem::ProcessMouse() {
    if (!Input::mousePresent()) return;
    Vec2 pos(Input::mousePosition());
    RaycastResult hit;
    for (int b = 0; b < 3; ++b) {
        if (!alive() || !isActiveAndEnabled()) return;
        // Maps buttons 0, 1 and 2 to pointers -1, -2 and -3.
        int id = -1 - b;
        bool created = false;
        PointerEventData& data = Data(id, created);
        data.Reset();
        if (created) data.position = pos;
        data.delta = pos - data.position;
        data.position = pos;
        // The wheel is reported on the left button's record alone, so one turn scrolls once.
        data.scrollDelta = b == 0 ? Input::mouseScrollDelta() : Vec2{};
        data.button = static_cast<PointerEventData::InputButton>(b);
        // One raycast serves all three buttons; the left one comes first and fills the shared hit.
        if (b == 0) hit = FirstHit(data);
        data.pointerCurrentRaycast = hit;
        data.worldPosition = hit.worldPosition;
        ProcessPress(data, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), false);
        // Hover is followed each frame on the left record alone, so that moving onto an object
        // doesn't send one enter per button.
        if (b == 0) ProcessMove(data);
        ProcessDrag(data);
        if (b == 0 && data.IsScrolling())
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit.gameObject.get(), data, &IScrollHandler::OnScroll);
    }
}

// Press is handled before release, so a button that goes down and up within one frame still gets a
// whole click.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch) {
    SceneObject* current = data.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = {};
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // A press keeps the selection only if the nearest select handler above the object hit is
        // the selected object itself, as with a label inside a selected field.
        if (selected_ && ExecuteEvents::GetEventHandler<ISelectHandler>(current) != selected_.get())
            SetSelectedGameObject(nullptr);
        // A finger doesn't hover before it lands, so enter has to be sent here, ahead of the down
        // event.
        if (touch && data.pointerEnter.get() != current) HandlePointerExitAndEnter(data, current);
        Ref<SceneObject> cur(current);
        SceneObject* newPressed =
            ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(current, data, &IPointerDownHandler::OnPointerDown);
        // Null if the down handler destroyed the object; the lookups below then find no handler.
        current = cur.get();
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        float now = Time::unscaledTime();
        // lastPress is the object of the previous press, moved there by the release. Presses on
        // one object at 1.0, 1.2 and 1.6 seconds give counts 1, 2 and 1, as the last gap is not
        // under 0.3. SetPointerPress overwrites lastPress, so it must come after this test.
        if (newPressed && newPressed == data.lastPress.get()) {
            float diff = now - data.clickTime;
            data.clickCount = diff < 0.3f ? data.clickCount + 1 : 1;
        } else {
            data.clickCount = 1;
        }
        data.SetPointerPress(newPressed);
        data.rawPointerPress = Ref<SceneObject>(current);
        data.clickTime = now;
        SceneObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
        data.pointerDrag = Ref<SceneObject>(drag);
        if (drag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data,
                                                                     &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), data, &IPointerUpHandler::OnPointerUp);
        current = data.pointerCurrentRaycast.gameObject.get();
        SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        SceneObject* press = data.pointerPress.get();
        // The click needs the same object at both ends: the one that took the press must be the
        // nearest click handler under the release.
        if (press && press == clickHandler && data.eligibleForClick) {
            data.pointerClick = data.pointerPress;
            ExecuteEvents::Execute<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick);
        }
        // Read before OnEndDrag, so the drop still goes out if that handler destroys the dragged
        // object. pointerDrag is cleared only after OnDrop, whose handler can thus see what was
        // dropped.
        bool wasDragging = data.pointerDrag.get() && data.dragging;
        if (wasDragging)
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), data, &IEndDragHandler::OnEndDrag);
        if (wasDragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(data.pointerCurrentRaycast.gameObject.get(), data,
                                                          &IDropHandler::OnDrop);
        data.eligibleForClick = false;
        data.SetPointerPress(nullptr);
        data.rawPointerPress = nullptr;
        data.dragging = false;
        data.pointerDrag = nullptr;
        current = data.pointerCurrentRaycast.gameObject.get();
        if (touch) {
            HandlePointerExitAndEnter(data, nullptr);
        } else if (current != data.pointerEnter.get()) {
            // Leaving completely before entering again sends exit and enter to shared ancestors
            // too, unlike an ordinary move.
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, current);
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        float t = static_cast<float>(pixelDragThreshold);
        // Compares squares of the distance from the press point, not of one frame's step. With a
        // threshold of 10, a press at (100, 100) starts dragging at (106, 108): 36 + 64 = 100.
        if (!data.useDragThreshold || (data.pressPosition - data.position).sqrMagnitude() >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.get(), data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    // Tested again because OnBeginDrag may have cleared pointerDrag.
    if (data.dragging && data.pointerDrag) {
        // Dragging a list by a button inside it releases the button and cancels its click. On
        // later frames pointerPress is already null, so no second OnPointerUp is sent.
        if (data.pointerPress.get() != data.pointerDrag.get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), data, &IPointerUpHandler::OnPointerUp);
            data.eligibleForClick = false;
            data.SetPointerPress(nullptr);
            data.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), data, &IDragHandler::OnDrag);
    }
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter) {
    if (!newEnter || !data.pointerEnter) {
        // Iterates over a copy, since a handler may cause the record's own list to change.
        auto hovered = data.hovered;
        for (auto& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(h.get(), data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnter) return;
    Ref<SceneObject> enterRef(newEnter);
    // The common ancestor and everything above it stay hovered. Moving from List/ItemA/Icon to
    // List/ItemB sends exit to Icon and ItemA and enter to ItemB; List hears nothing.
    SceneObject* common = CommonRoot(data.pointerEnter.get(), newEnter);
    if (SceneObject* old = data.pointerEnter.get()) {
        std::vector<Ref<SceneObject>> chain;
        // The chain is collected before the first call, because a handler may reparent or destroy
        // objects on it.
        for (SceneObject* t = old; t && t != common; t = t->parent()) chain.emplace_back(t);
        for (auto& t : chain) {
            ExecuteEvents::Execute<IPointerExitHandler>(t.get(), data, &IPointerExitHandler::OnPointerExit);
            std::erase_if(data.hovered, [&](auto& h) { return !h || h.get() == t.get(); });
        }
    }
    // Set between the two halves: exit handlers still see the old object in pointerEnter, enter
    // handlers the new one.
    data.pointerEnter = enterRef;
    if (SceneObject* n = enterRef.get()) {
        std::vector<Ref<SceneObject>> chain;
        for (SceneObject* t = n; t && t != common; t = t->parent()) chain.emplace_back(t);
        for (auto& t : chain) {
            ExecuteEvents::Execute<IPointerEnterHandler>(t.get(), data, &IPointerEnterHandler::OnPointerEnter);
            data.hovered.push_back(t);
        }
    }
}

}  // namespace engine
