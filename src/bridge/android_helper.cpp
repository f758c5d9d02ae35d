/*
 * Fetches the Java objects of the native services by reading static fields of named classes. The
 * internal, ads, analytics and permission objects go through Kept, which stores each in its own
 * slot; the static getters of the two activities read the field afresh. Slots and helper instance
 * last until an engine reset clears them together, and the next call then looks them up again.
 */
#include "src/bridge/android_helper.h"

#include <memory>

#include "engine/core/engine.h"

const std::string AndroidHelper::_internalPkgName = "com.common.android.InternalInterfaceManager";
const std::string AndroidHelper::_adsManagerPkgName = "com.common.ads.AdsManager";
const std::string AndroidHelper::_analyticsManagerPkgName = "com.common.android.analyticscenter.AnalyticsManager";
const std::string AndroidHelper::_permissionMangerPkgName = "com.common.android.permission.PermissionHelper";
const std::string AndroidHelper::_launchActivityPkgName = "com.common.android.LaunchActivity";

namespace {

engine::JavaObject _internalJavaObj;
engine::JavaObject _adsManagerJavaObj;
engine::JavaObject _analyticsManagerJavaObj;
engine::JavaObject _permissonManagerJavaObj;
std::unique_ptr<AndroidHelper> _instance;

const bool kReset = (engine::Engine::OnReset([] {
                         _internalJavaObj = {};
                         _adsManagerJavaObj = {};
                         _analyticsManagerJavaObj = {};
                         _permissonManagerJavaObj = {};
                         // Dropping the helper also drops the activity it keeps.
                         _instance.reset();
                     }),
                     true);

engine::JavaObject Kept(engine::JavaObject& slot, const std::string& className) {
    // A slot left null, because the field held null or the lookup threw, is tried again at the
    // next call, so a service that comes up late is still found.
    if (!slot) slot = engine::JavaClass(className).GetStaticObject("instance");
    return slot;
}

}  // namespace

engine::JavaObject AndroidHelper::getObj() {
    return engine::JavaClass(engine::AndroidRuntime::kPlayerClass).GetStaticObject("currentActivity");
}

engine::JavaObject AndroidHelper::getInternalAndroidObject() { return Kept(_internalJavaObj, _internalPkgName); }
engine::JavaObject AndroidHelper::getAdsManagerAndroidObject() { return Kept(_adsManagerJavaObj, _adsManagerPkgName); }
engine::JavaObject AndroidHelper::getAnalyticsManagerAndroidObject() {
    return Kept(_analyticsManagerJavaObj, _analyticsManagerPkgName);
}
engine::JavaObject AndroidHelper::getPermissionManagerAndroidObject() {
    return Kept(_permissonManagerJavaObj, _permissionMangerPkgName);
}

engine::JavaObject AndroidHelper::getLaunchActivity() {
    return engine::JavaClass(_launchActivityPkgName).GetStaticObject("actInstance");
}

AndroidHelper& AndroidHelper::getInstance() {
    if (!_instance) _instance = std::make_unique<AndroidHelper>();
    return *_instance;
}

engine::JavaObject AndroidHelper::getAndroidJavaObject() {
    // Unlike getObj, this does not follow a later change of the current activity; the first one
    // found stays until the helper is reset.
    if (!_androidJavaObj) _androidJavaObj = getObj();
    return _androidJavaObj;
}
