/*
 * Turns each query into a call by method name on the Java ads object, which AndroidHelper looks up
 * and keeps. There is no platform test here, so callers check for a device first, as
 * AdsManagerScript does. A failed lookup throws engine::JavaError through these methods.
 */
#include "src/bridge/ondrix_ads_plume_adapter.h"

#include "src/bridge/android_helper.h"

OndrixAdsPlumeAdapter& OndrixAdsPlumeAdapter::getInstance() {
    static OndrixAdsPlumeAdapter _instance;  // holds no state
    return _instance;
}

void OndrixAdsPlumeAdapter::setGameObjName(const std::string& name) {
    AndroidHelper::getAdsManagerAndroidObject().Call(_methodSetGameObjName, {name});
}
std::string OndrixAdsPlumeAdapter::getAdid(std::int32_t adType) {
    return AndroidHelper::getAdsManagerAndroidObject().Call<std::string>(_methodGetAdId, {adType});
}
std::string OndrixAdsPlumeAdapter::getTestDeviceID() {
    return AndroidHelper::getAdsManagerAndroidObject().Call<std::string>(_methodGetTestDeviceId);
}
std::string OndrixAdsPlumeAdapter::getMetaString(const std::string& key) {
    return AndroidHelper::getAdsManagerAndroidObject().Call<std::string>(_methodGetMetaString, {key});
}
