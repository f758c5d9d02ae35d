// The game-facing wrapper of the native permission service; inert off Android and
// iPhone (no answer ever arrives there).
#pragma once
#include <cstdint>
#include <string>

class RuntimePermissionScript {
public:
    // Not used by the hub, which makes its own wrapper.
    static RuntimePermissionScript& getInstance();

    // Keeps the name on every platform, then registers it with the native service.
    void setGameObjectName(const std::string& name);
    void requestRuntimePermissions(int requestCode, std::int64_t permission);
    const std::string& gameObjectName() const { return _gameObjectName; }

private:
    std::string _gameObjectName;
};
