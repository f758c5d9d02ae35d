// Stand-in of the video interstitial ad network (Vungle): initialisation with an app id,
// placements that load, report whether an ad is available and play, and the network's
// events. Nothing is fetched: availability changes only through the Simulate* calls,
// which may come from any thread and fire the subscribed events on that thread.
#pragma once
#include <functional>
#include <string>

namespace engine::vungle {

inline constexpr const char* kPluginVersion = "6.8.1.0";

struct Events {
    std::function<void()> onInitialized;
    std::function<void(const std::string& placement, bool playable)> onAdPlayable;
    std::function<void(const std::string& placement)> onAdStarted;
    std::function<void(const std::string& placement)> onAdFinished;
    std::function<void(const std::string& message)> onLog;
};

namespace Sdk {
void Init(const std::string& appId);
bool initialized();
std::string appId();
// Adds a subscriber; every subscriber gets every event.
void Subscribe(Events events);
void LoadAd(const std::string& placement);
bool IsAdvertAvailable(const std::string& placement);
// Plays an available ad (it is then no longer available); nothing otherwise.
void PlayAd(const std::string& placement);
int loadCalls(const std::string& placement);
int playCalls(const std::string& placement);
}  // namespace Sdk

namespace Simulator {
void SimulateInitialized();
// Marks the placement available (or not) and fires the playable event.
void SimulatePlayable(const std::string& placement, bool playable);
void SimulateStarted(const std::string& placement);
void SimulateFinished(const std::string& placement);
void SimulateLog(const std::string& message);
}  // namespace Simulator

}  // namespace engine::vungle
