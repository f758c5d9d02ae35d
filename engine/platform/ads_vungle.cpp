/*
 * Tracks ad placements for a video network and passes its events to subscribers. A placement
 * becomes available through SimulatePlayable, and PlayAd uses that availability up; LoadAd only
 * counts the request. All data sits in one State behind a mutex. Events go to a copy of the
 * subscriber list after the mutex is released, in the order of subscription.
 */
#include "engine/platform/ads_vungle.h"

#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "engine/core/engine.h"

namespace engine::vungle {

namespace {

struct State {
    std::mutex m;
    bool initialized = false;
    std::string appId;
    std::vector<Events> subscribers;
    std::set<std::string> available;
    std::map<std::string, int> loads, plays;
};

State& S() {
    static State s;
    return s;
}

// The old subscribers are swapped into a local declared before the lock, so they are destroyed
// after the mutex is released.
const bool kReset = (Engine::OnReset([] {
                         std::vector<Events> old;
                         std::lock_guard<std::mutex> lock(S().m);
                         old.swap(S().subscribers);
                         S().initialized = false;
                         S().appId.clear();
                         S().available.clear();
                         S().loads.clear();
                         S().plays.clear();
                     }),
                     true);

// Copying lets a handler subscribe or call the Sdk during an event. A subscriber added by a
// handler misses the event in progress and gets the next one.
std::vector<Events> Subscribers() {
    std::lock_guard<std::mutex> lock(S().m);
    return S().subscribers;
}

}  // namespace

namespace Sdk {
void Init(const std::string& appId) {
    std::lock_guard<std::mutex> lock(S().m);
    S().initialized = true;
    S().appId = appId;
}
bool initialized() {
    std::lock_guard<std::mutex> lock(S().m);
    return S().initialized;
}
std::string appId() {
    std::lock_guard<std::mutex> lock(S().m);
    return S().appId;
}
void Subscribe(Events events) {
    std::lock_guard<std::mutex> lock(S().m);
    // Nothing is compared or replaced, so subscribing the same handlers twice delivers each event
    // to them twice.
    S().subscribers.push_back(std::move(events));
}
void LoadAd(const std::string& placement) {
    std::lock_guard<std::mutex> lock(S().m);
    S().loads[placement]++;
}
bool IsAdvertAvailable(const std::string& placement) {
    std::lock_guard<std::mutex> lock(S().m);
    return S().available.count(placement) != 0;
}
void PlayAd(const std::string& placement) {
    std::lock_guard<std::mutex> lock(S().m);
    // The erase both tests and uses up the availability under one lock, so two threads cannot both
    // play the same ad. It returns 0 for an unavailable placement, and that call is not counted.
    if (!S().available.erase(placement)) return;
    S().plays[placement]++;
}
int loadCalls(const std::string& placement) {
    std::lock_guard<std::mutex> lock(S().m);
    auto it = S().loads.find(placement);
    return it == S().loads.end() ? 0 : it->second;
}
int playCalls(const std::string& placement) {
    std::lock_guard<std::mutex> lock(S().m);
    auto it = S().plays.find(placement);
    return it == S().plays.end() ? 0 : it->second;
}
}  // namespace Sdk

namespace Simulator {
void SimulateInitialized() {
    for (auto& e : Subscribers())
        if (e.onInitialized) e.onInitialized();
}
void SimulatePlayable(const std::string& placement, bool playable) {
    {
        std::lock_guard<std::mutex> lock(S().m);
        // Availability changes before the event fires, so a handler that calls PlayAd at once
        // finds the ad ready.
        if (playable) S().available.insert(placement); else S().available.erase(placement);
    }
    for (auto& e : Subscribers())
        if (e.onAdPlayable) e.onAdPlayable(placement, playable);
}
// Only notifies; the play count comes from PlayAd alone.
void SimulateStarted(const std::string& placement) {
    for (auto& e : Subscribers())
        if (e.onAdStarted) e.onAdStarted(placement);
}
void SimulateFinished(const std::string& placement) {
    for (auto& e : Subscribers())
        if (e.onAdFinished) e.onAdFinished(placement);
}
void SimulateLog(const std::string& message) {
    for (auto& e : Subscribers())
        if (e.onLog) e.onLog(message);
}
}  // namespace Simulator

}  // namespace engine::vungle
