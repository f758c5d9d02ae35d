// The game-facing wrapper of the native ads service. Off Android and iPhone its Java
// calls do nothing and answer empty text or false.
#pragma once
#include <string>

class AdsManagerScript {
public:
    void SetGameObjectName(const std::string& gameObjectName);
    // The id string of the kind (2720 banner, 2722 AdMob interstitial, 2724 Vungle,
    // 2725 Chartboost); "" off-device.
    std::string GetAdId(int adType);
    std::string GetMetaString(const std::string& key);
    std::string getTestDeviceId();
    // Asked anew at each call; false off-device.
    bool getDebugMode();
    // Asks the ad manager held by the global manager for an ad by operation name
    // ("ShowAds"); false inside the editor, without an ad manager or when it has no such
    // operation.
    bool ShowAd(int adType);
    void PlumeIsReady() {}
};
