/*
 * Keeps a record of the calls made to the ad SDK and passes simulated network answers to the
 * game's delegates. The Sdk functions only read or write one State under its mutex: requests to
 * cache or show raise a counter for their location and trigger no delegate. The Simulator
 * functions work the other way, taking a copy of the delegates and calling the matching one with
 * the mutex released. The two halves are independent, so a simulated event changes neither
 * counters nor settings.
 */
#include "engine/platform/ads_chartboost.h"

#include <map>
#include <mutex>

#include "engine/core/engine.h"

namespace engine::chartboost {

namespace {

struct State {
    std::mutex m;
    bool created = false;
    std::string appId, signature;
    Delegates delegates;
    bool autoCache = false;
    std::map<std::string, int> caches, shows;
};

State& S() {
    static State s;
    return s;
}

// The old delegates are swapped into a local declared before the lock. Locals are destroyed in
// reverse order, so the mutex is released first and whatever the delegates captured is destroyed
// after that.
const bool kReset = (Engine::OnReset([] {
                         Delegates old;
                         std::lock_guard<std::mutex> lock(S().m);
                         std::swap(old, S().delegates);
                         S().created = false;
                         S().appId.clear();
                         S().signature.clear();
                         S().autoCache = false;
                         S().caches.clear();
                         S().shows.clear();
                     }),
                     true);

// A copy of the whole set, so a delegate can call Sdk functions, even SetDelegates, without
// deadlocking on the mutex or destroying itself while it runs.
Delegates D() {
    std::lock_guard<std::mutex> lock(S().m);
    return S().delegates;
}

}  // namespace

const char* ErrorName(ImpressionError e) {
    switch (e) {
        case ImpressionError::Internal: return "Internal";
        case ImpressionError::InternetUnavailable: return "InternetUnavailable";
        case ImpressionError::NoAdFound: return "NoAdFound";
        case ImpressionError::SessionNotStarted: return "SessionNotStarted";
        case ImpressionError::TooManyConnections: return "TooManyConnections";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Unknown";
}

namespace Sdk {
void Create(const std::string& appId, const std::string& appSignature) {
    std::lock_guard<std::mutex> lock(S().m);
    S().created = true;
    S().appId = appId;
    S().signature = appSignature;
}
bool created() {
    std::lock_guard<std::mutex> lock(S().m);
    return S().created;
}
std::string appId() {
    std::lock_guard<std::mutex> lock(S().m);
    return S().appId;
}
std::string appSignature() {
    std::lock_guard<std::mutex> lock(S().m);
    return S().signature;
}
void SetDelegates(Delegates d) {
    std::lock_guard<std::mutex> lock(S().m);
    // Replaces the whole set; a delegate left empty in the new one is no longer called.
    S().delegates = std::move(d);
}
void CacheInterstitial(const std::string& location) {
    std::lock_guard<std::mutex> lock(S().m);
    // The map creates a missing location at 0, so the first request leaves 1.
    S().caches[location]++;
}
void ShowInterstitial(const std::string& location) {
    std::lock_guard<std::mutex> lock(S().m);
    S().shows[location]++;
}
void SetAutoCacheAds(bool on) {
    std::lock_guard<std::mutex> lock(S().m);
    // Only the setting is stored; turning it on raises no cache counter.
    S().autoCache = on;
}
bool autoCacheAds() {
    std::lock_guard<std::mutex> lock(S().m);
    return S().autoCache;
}
int cacheCalls(const std::string& location) {
    std::lock_guard<std::mutex> lock(S().m);
    // Uses find rather than the index operator so that asking about an unknown location returns 0
    // without adding an entry.
    auto it = S().caches.find(location);
    return it == S().caches.end() ? 0 : it->second;
}
int showCalls(const std::string& location) {
    std::lock_guard<std::mutex> lock(S().m);
    auto it = S().shows.find(location);
    return it == S().shows.end() ? 0 : it->second;
}
}  // namespace Sdk

namespace Simulator {
void SimulateInitialized(bool status) {
    if (auto f = D().didInitialize) f(status);
}
void SimulateCached(const std::string& location) {
    if (auto f = D().didCacheInterstitial) f(location);
}
void SimulateFailedToLoad(const std::string& location, ImpressionError error) {
    if (auto f = D().didFailToLoadInterstitial) f(location, error);
}
// The only event whose delegate gives an answer. With no delegate set, display is allowed.
bool SimulateShouldDisplay(const std::string& location) {
    if (auto f = D().shouldDisplayInterstitial) return f(location);
    return true;
}
void SimulateDismissed(const std::string& location) {
    if (auto f = D().didDismissInterstitial) f(location);
}
void SimulateClosed(const std::string& location) {
    if (auto f = D().didCloseInterstitial) f(location);
}
void SimulateClicked(const std::string& location) {
    if (auto f = D().didClickInterstitial) f(location);
}
}  // namespace Simulator

}  // namespace engine::chartboost
