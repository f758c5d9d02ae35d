/*
 * Keeps one manager alive and lets two keys change the time scale. Instance creates the object,
 * and Awake claims the shared reference or destroys a duplicate.
 */
#include "src/core/log_manager.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace {

bool DebugKeysDefault() {
    const char* env = std::getenv("GLACIMO_DEBUG_KEYS");
    // "0" turns the keys off and other non-empty values turn them on; unset or empty falls through
    // to the build type.
    if (env && *env) return std::strcmp(env, "0") != 0;
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

engine::Ref<LogManager> g_instance;

const bool kReset = (engine::Engine::OnReset([] {
                         g_instance.reset();
                         LogManager::hidebar.reset();
                         LogManager::debugTimeKeys = DebugKeysDefault();
                     }),
                     true);

}  // namespace

engine::Ref<engine::SceneObject> LogManager::hidebar;
bool LogManager::debugTimeKeys = DebugKeysDefault();

LogManager& LogManager::Instance() {
    // Relies on Awake having set g_instance by the time AddComponent returns, since the next line
    // dereferences it.
    if (!g_instance) engine::SceneObject::Create().AddComponent<LogManager>();
    return *g_instance;
}

void LogManager::Awake() {
    if (g_instance && g_instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    g_instance = this;
    gameObject().setName("[Logmanager]");
    engine::DontDestroyOnLoad(gameObject());
}

void LogManager::Update() {
    if (!debugTimeKeys) return;
    // The scale outlasts the key press; N brings it back to 1.
    if (engine::Input::GetKey(engine::KeyCode::F)) engine::Time::setTimeScale(2.f);
    if (engine::Input::GetKey(engine::KeyCode::N)) engine::Time::setTimeScale(1.f);
}
