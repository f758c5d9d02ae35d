// Stand-in of the cross-promotion ad network (Chartboost): the SDK made with an app id
// and signature, interstitials cached and shown at named locations, auto-caching, and
// the delegate callbacks. Nothing is fetched: the callbacks fire only through the
// Simulate* calls, from whichever thread makes them.
#pragma once
#include <functional>
#include <string>

namespace engine::chartboost {

inline constexpr const char* kDefaultLocation = "Default";

enum class ImpressionError { Internal, InternetUnavailable, NoAdFound, SessionNotStarted, TooManyConnections };
const char* ErrorName(ImpressionError e);

struct Delegates {
    std::function<void(bool status)> didInitialize;
    std::function<void(const std::string& location, ImpressionError error)> didFailToLoadInterstitial;
    std::function<void(const std::string& location)> didCacheInterstitial;
    std::function<bool(const std::string& location)> shouldDisplayInterstitial;
    std::function<void(const std::string& location)> didDismissInterstitial;
    std::function<void(const std::string& location)> didCloseInterstitial;
    std::function<void(const std::string& location)> didClickInterstitial;
};

namespace Sdk {
void Create(const std::string& appId, const std::string& appSignature);
bool created();
std::string appId();
std::string appSignature();
void SetDelegates(Delegates d);
void CacheInterstitial(const std::string& location);
void ShowInterstitial(const std::string& location);
void SetAutoCacheAds(bool on);
bool autoCacheAds();
int cacheCalls(const std::string& location);
int showCalls(const std::string& location);
}  // namespace Sdk

namespace Simulator {
void SimulateInitialized(bool status);
void SimulateCached(const std::string& location);
void SimulateFailedToLoad(const std::string& location, ImpressionError error);
// The SDK asks whether to display; true when the delegate says so (or there is none).
bool SimulateShouldDisplay(const std::string& location);
void SimulateDismissed(const std::string& location);
void SimulateClosed(const std::string& location);
void SimulateClicked(const std::string& location);
}  // namespace Simulator

}  // namespace engine::chartboost
