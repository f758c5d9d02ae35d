/*
 * Keeps one module manager alive across scene loads: the first to wake claims the shared
 * reference, a later copy destroys its own object, and Instance makes one when none is live.
 */
#include "src/bridge/module_manager.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace {
engine::Ref<ModuleManager> m_instance;
const bool kReset = (engine::Engine::OnReset([] { m_instance.reset(); }), true);
}  // namespace

ModuleManager& ModuleManager::Instance() {
    if (!m_instance) engine::SceneObject::Create("[ModuleManager]").AddComponent<ModuleManager>();
    return *m_instance;
}

void ModuleManager::Awake() {
    if (m_instance && m_instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    m_instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void ModuleManager::OnDestroy() {
    // Only the live manager clears the reference; a destroyed copy leaves it alone.
    if (m_instance.get() == this) m_instance.reset();
}
