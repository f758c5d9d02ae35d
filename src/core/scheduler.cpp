/*
 * Holds the one Scheduler in g_instance, which Awake fills in and an engine reset clears.
 */
#include "src/core/scheduler.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace {
engine::Ref<Scheduler> g_instance;
const bool kReset = (engine::Engine::OnReset([] { g_instance.reset(); }), true);
}  // namespace

Scheduler& Scheduler::Instance() {
    // Awake must run inside AddComponent, since it sets the g_instance dereferenced next.
    if (!g_instance) engine::SceneObject::Create("Scheduler").AddComponent<Scheduler>();
    return *g_instance;
}

void Scheduler::Awake() {
    if (g_instance && g_instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    g_instance = this;
    gameObject().setName("[Scheduler]");
}
