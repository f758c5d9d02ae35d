/*
 * Passes the receiver's object name and permission requests to the Java permission manager, which
 * is fetched again for each call, so nothing is kept here between the two.
 */
#include "src/bridge/ondrix_permission_adapter.h"

#include "src/bridge/android_helper.h"

const std::string OndrixPermissionAdapter::_methodSetGameObjectName = "setGameObjectName";
const std::string OndrixPermissionAdapter::_methodRequestRuntimePermission = "requestRuntimePermissionsForPlume3D";

OndrixPermissionAdapter& OndrixPermissionAdapter::getInstance() {
    static OndrixPermissionAdapter _instance;  // holds no state
    return _instance;
}

void OndrixPermissionAdapter::setGameObjectName(const std::string& name) {
    AndroidHelper::getPermissionManagerAndroidObject().Call(_methodSetGameObjectName, {name});
}

// The argument order is fixed by the Java method: first the 32-bit request code, then the 64-bit
// mask.
void OndrixPermissionAdapter::requestRuntimePermissions(std::int32_t requestCode, std::int64_t permission) {
    AndroidHelper::getPermissionManagerAndroidObject().Call(_methodRequestRuntimePermission, {requestCode, permission});
}
