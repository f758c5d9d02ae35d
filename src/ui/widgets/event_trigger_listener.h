// EventTriggerListener: relays the pointer events of its object to callbacks. Each
// callback gets the listener's object and the event.
//
//     EventTriggerListener::Get(dot).OnClick.AddListener(this, &PageIndicator::OnPageItemClick);
#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/ui/event_interfaces.h"

// Turns the engine's pointer interfaces into events that other objects can subscribe to, so they
// need no handler class of their own. Each override hands its event to the matching delegate
// through Raise. The object counts as a handler of all six kinds as soon as the component is on
// it, whether or not anyone has subscribed.
class EventTriggerListener : public engine::Component,
                             public engine::IPointerClickHandler,
                             public engine::IPointerDownHandler,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler,
                             public engine::IPointerUpHandler,
                             public engine::IDragHandler {
public:
    using VoidDelegate1 = std::function<void(engine::SceneObject&, engine::PointerEventData&)>;
    using Delegate = engine::Event<engine::SceneObject&, engine::PointerEventData&>;

    // One event per pointer action; OnDragging is the one fed by OnDrag, as that name is taken by
    // the interface method.
    Delegate OnClick, OnDown, OnEnter, OnExit, OnUp, OnDragging;

    // The object's listener, added when it has none.
    static EventTriggerListener& Get(engine::SceneObject& go);

    void OnPointerClick(engine::PointerEventData& e) override { Raise(OnClick, e); }
    void OnPointerDown(engine::PointerEventData& e) override { Raise(OnDown, e); }
    void OnPointerEnter(engine::PointerEventData& e) override { Raise(OnEnter, e); }
    void OnPointerExit(engine::PointerEventData& e) override { Raise(OnExit, e); }
    void OnPointerUp(engine::PointerEventData& e) override { Raise(OnUp, e); }
    void OnDrag(engine::PointerEventData& e) override { Raise(OnDragging, e); }

private:
    // Does nothing without listeners. Otherwise it adds the listener's own object as the first
    // argument, so one callback can serve many objects and tell them apart.
    void Raise(Delegate& d, engine::PointerEventData& e) {
        if (d.listenerCount() > 0) d.Invoke(gameObject(), e);
    }
};
