/*
 * Remembers the receiver's object name and forwards permission requests to the native adapter, on
 * a device only.
 */
#include "src/bridge/runtime_permission_script.h"

#include <memory>

#include "engine/core/engine.h"
#include "src/bridge/ondrix_permission_adapter.h"
#include "src/bridge/bridge_platform.h"

namespace {
std::unique_ptr<RuntimePermissionScript> instance;
// Drops the shared wrapper on an engine reset, so the next getInstance() builds a new one with an
// empty name; references obtained earlier do not survive this.
const bool kReset = (engine::Engine::OnReset([] { instance.reset(); }), true);
}  // namespace

RuntimePermissionScript& RuntimePermissionScript::getInstance() {
    if (!instance) instance = std::make_unique<RuntimePermissionScript>();
    return *instance;
}

void RuntimePermissionScript::setGameObjectName(const std::string& name) {
    _gameObjectName = name;
    if (BridgePlatform::OnDevice()) OndrixPermissionAdapter::getInstance().setGameObjectName(name);
}

void RuntimePermissionScript::requestRuntimePermissions(int requestCode, std::int64_t permission) {
    if (BridgePlatform::OnDevice())
        OndrixPermissionAdapter::getInstance().requestRuntimePermissions(requestCode, permission);
}
