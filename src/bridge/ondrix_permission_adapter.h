// Calls of the maker's native runtime-permission service.
#pragma once
#include <cstdint>
#include <string>

class OndrixPermissionAdapter {
public:
    static OndrixPermissionAdapter& getInstance();

    static const std::string _methodSetGameObjectName;
    static const std::string _methodRequestRuntimePermission;

    void setGameObjectName(const std::string& name);
    // `permission` is a mask of PERMISSION flags.
    void requestRuntimePermissions(std::int32_t requestCode, std::int64_t permission);
};
