// Calls of the maker's native ads service: ad unit ids, the test device id and meta
// strings. Showing, removing and placing ads is the ad manager's work, so those
// operations answer nothing here.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

class OndrixAdsPlumeAdapter {
public:
    static OndrixAdsPlumeAdapter& getInstance();

    const std::string _methodSetGameObjName = "setGameObjName";
    const std::string _methodGetAdId = "getAdid";
    const std::string _methodGetTestDeviceId = "getTestDeviceid";
    const std::string _methodGetMetaString = "getMetaString";

    void setGameObjName(const std::string& name);
    std::string getAdid(std::int32_t adType);
    std::string getTestDeviceID();
    std::string getMetaString(const std::string& key);
    bool showAd(int) { return false; }
    void removeAd(int) {}
    void setPosition(int, int) {}
    std::pair<float, float> getBannerSize(int) { return {0.f, 0.f}; }

private:
    OndrixAdsPlumeAdapter() = default;
};
