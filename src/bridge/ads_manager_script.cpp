/*
 * Forwards id, meta and test-device queries to the native ads adapter on a device and answers an
 * empty string elsewhere. The debug flag bypasses the adapter and is asked of the current
 * activity. Showing an ad goes to the scene object the global manager holds, not to the native
 * service.
 */
#include "src/bridge/ads_manager_script.h"

#include "engine/core/scene_object.h"
#include "engine/platform/android_java.h"
#include "src/bridge/android_helper.h"
#include "src/bridge/global_manager.h"
#include "src/bridge/ondrix_ads_plume_adapter.h"
#include "src/bridge/bridge_platform.h"

using BridgePlatform::OnDevice;

void AdsManagerScript::SetGameObjectName(const std::string& gameObjectName) {
    if (OnDevice()) OndrixAdsPlumeAdapter::getInstance().setGameObjName(gameObjectName);
}

std::string AdsManagerScript::GetAdId(int adType) {
    return OnDevice() ? OndrixAdsPlumeAdapter::getInstance().getAdid(adType) : std::string();
}

std::string AdsManagerScript::GetMetaString(const std::string& key) {
    return OnDevice() ? OndrixAdsPlumeAdapter::getInstance().getMetaString(key) : std::string();
}

std::string AdsManagerScript::getTestDeviceId() {
    return OnDevice() ? OndrixAdsPlumeAdapter::getInstance().getTestDeviceID() : std::string();
}

bool AdsManagerScript::getDebugMode() {
    return OnDevice() && AndroidHelper::getObj().Call<bool>("getDebugMode");
}

bool AdsManagerScript::ShowAd(int adType) {
    // Only the editor is shut out, so unlike the other calls this one also goes ahead on the
    // desktop.
    if (BridgePlatform::InEditor()) return false;
    engine::SceneObject* ads = GlobalManager::Instance().adsManager.get();
    if (!ads) return false;
    engine::Value result = ads->InvokeByName("ShowAds", engine::Value(adType));
    // A null pointer means that no bool came back, which counts as not shown.
    const bool* shown = result.as<bool>();
    return shown && *shown;
}
