// Delivery of UI events to handler components.
//   Execute(obj, data, &IHandler::Method): every enabled component of `obj` implementing
//     IHandler receives it (in component order); true when at least one did.
//   ExecuteHierarchy: the first object from `obj` up through its parents that has such a
//     handler receives it; returns that object (null: none).
//   GetEventHandler: that object without sending anything.
// A handler that throws is logged and the others still run.
#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace ExecuteEvents {

template <class H>
bool CanHandle(const SceneObject& obj) {
    for (auto& c : obj.components())
        if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

template <class H, class D>
bool Execute(SceneObject* obj, D& data, void (H::*fn)(D&)) {
    if (!IsAlive(obj)) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : obj->components())
        if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& r : targets)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) {
            H* h = dynamic_cast<H*>(c);
            Engine::SafeCall("UI event handler", [&] { (h->*fn)(data); });
        }
    return !targets.empty();
}

template <class H>
SceneObject* GetEventHandler(SceneObject* obj) {
    for (SceneObject* o = IsAlive(obj) ? obj : nullptr; o; o = o->parent())
        if (CanHandle<H>(*o)) return o;
    return nullptr;
}

template <class H, class D>
SceneObject* ExecuteHierarchy(SceneObject* obj, D& data, void (H::*fn)(D&)) {
    SceneObject* target = GetEventHandler<H>(obj);
    if (!target) return nullptr;
    Ref<SceneObject> keep(target);
    Execute<H>(target, data, fn);
    return keep.get() ? target : nullptr;
}

}  // namespace ExecuteEvents
}  // namespace engine
