/*
 * Returns the object's existing listener or adds one, so repeated calls share their callbacks.
 */
#include "src/ui/widgets/event_trigger_listener.h"

#include "engine/core/scene_object.h"

EventTriggerListener& EventTriggerListener::Get(engine::SceneObject& go) {
    if (auto* l = go.GetComponent<EventTriggerListener>()) return *l;
    return go.AddComponent<EventTriggerListener>();
}
