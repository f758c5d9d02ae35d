/*
 * Records what the game asks of the ad network and plays back the network's answers on demand.
 * Global settings, held-back initialisation callbacks and the lists of ads made share one State
 * behind a single mutex, while each ad guards its own callbacks and last request with a mutex of
 * its own. The factories put each new ad in the lists that the Simulator returns, and the Simulate
 * calls then drive its callbacks. Callbacks are taken out under a lock and run after it is
 * released, so they may call back into this code.
 */
#include "engine/platform/ads_admob.h"

#include "engine/core/engine.h"
#include "engine/core/main_thread_queue.h"

namespace engine::admob {

namespace {

struct State {
    std::mutex m;
    bool pauseOnBackground = false;
    RequestConfiguration config;
    int initCalls = 0;
    bool deferInit = false;
    std::vector<std::function<void()>> pendingInit;
    bool executorReady = false;
    std::vector<std::shared_ptr<BannerView>> banners;
    std::vector<std::shared_ptr<InterstitialAd>> interstitials;
};

State& S() {
    static State s;
    return s;
}

// Registers the reset hook during static initialisation; the comma operator only gives the
// constant a value. The three lists are swapped into locals declared outside the lock's scope, so
// ads and captured objects are destroyed after the mutex is free. Callbacks still pending are
// dropped without being run.
const bool kReset = (Engine::OnReset([] {
                         std::vector<std::shared_ptr<BannerView>> b;
                         std::vector<std::shared_ptr<InterstitialAd>> i;
                         std::vector<std::function<void()>> p;
                         {
                             std::lock_guard<std::mutex> lock(S().m);
                             S().pauseOnBackground = false;
                             S().config = {};
                             S().initCalls = 0;
                             S().deferInit = false;
                             S().executorReady = false;
                             p.swap(S().pendingInit);
                             b.swap(S().banners);
                             i.swap(S().interstitials);
                         }
                     }),
                     true);

}  // namespace

// ------------------------------------------------------------------ global

namespace MobileAds {
void SetPauseAppOnBackground(bool pause) {
    std::lock_guard<std::mutex> lock(S().m);
    S().pauseOnBackground = pause;
}
bool pauseAppOnBackground() {
    std::lock_guard<std::mutex> lock(S().m);
    return S().pauseOnBackground;
}
void SetRequestConfiguration(const RequestConfiguration& config) {
    std::lock_guard<std::mutex> lock(S().m);
    S().config = config;
}
RequestConfiguration requestConfiguration() {
    std::lock_guard<std::mutex> lock(S().m);
    return S().config;
}
void Initialize(std::function<void()> onComplete) {
    {
        std::lock_guard<std::mutex> lock(S().m);
        // Counts each call, including deferred ones and those without a callback.
        S().initCalls++;
        if (S().deferInit) {
            if (onComplete) S().pendingInit.push_back(std::move(onComplete));
            return;
        }
    }
    // Runs with the mutex released. It is not recursive, so a callback asking for
    // requestConfiguration() under the lock would deadlock.
    if (onComplete) onComplete();
}
int initializeCalls() {
    std::lock_guard<std::mutex> lock(S().m);
    return S().initCalls;
}
}  // namespace MobileAds

namespace MainThreadExecutor {
void Initialize() {
    std::lock_guard<std::mutex> lock(S().m);
    // This flag is only reported by initialized(); ExecuteInUpdate posts without consulting it.
    S().executorReady = true;
}
bool initialized() {
    std::lock_guard<std::mutex> lock(S().m);
    return S().executorReady;
}
void ExecuteInUpdate(std::function<void()> fn) { MainThreadQueue::Post(std::move(fn)); }
}  // namespace MainThreadExecutor

// ------------------------------------------------------------------ ads

void Ad::SetCallbacks(AdCallbacks cb) {
    std::lock_guard<std::mutex> lock(m_);
    cb_ = std::move(cb);
}

// Returns a copy so the caller can invoke a callback without holding m_. A callback may therefore
// replace the callbacks or start another load on the same ad.
AdCallbacks Ad::callbacks() const {
    std::lock_guard<std::mutex> lock(m_);
    return cb_;
}

void Ad::LoadAd(const AdRequest& request) {
    {
        std::lock_guard<std::mutex> lock(m_);
        last_ = request;
    }
    // The counter is atomic and needs no lock, unlike the request with its map of strings.
    loads_++;
}

AdRequest Ad::lastRequest() const {
    std::lock_guard<std::mutex> lock(m_);
    return last_;
}

void Ad::SimulateLoaded() {
    if (destroyed()) return;
    // Set before the callback, so an onLoaded handler that checks IsLoaded() or shows the ad
    // already sees it as loaded.
    loaded_ = true;
    if (auto f = callbacks().onLoaded) f();
}
void Ad::SimulateFailedToLoad(const std::string& message) {
    if (destroyed()) return;
    // A failed load also clears an earlier success, so a banner that was visible stops being so.
    loaded_ = false;
    if (auto f = callbacks().onFailedToLoad) f(message);
}
void Ad::SimulateOpening() {
    if (destroyed()) return;
    if (auto f = callbacks().onOpening) f();
}
void Ad::SimulateClosed() {
    if (destroyed()) return;
    if (auto f = callbacks().onClosed) f();
}
void Ad::SimulateLeavingApplication() {
    if (destroyed()) return;
    if (auto f = callbacks().onLeavingApplication) f();
}

BannerView::BannerView(std::string unitId, BannerSize size, BannerPosition position)
    : Ad(std::move(unitId)), size_(size), position_(position) {}

InterstitialAd::InterstitialAd(std::string unitId) : Ad(std::move(unitId)) {}

// Counts the call only while the ad is loaded. It fires no callback and leaves the ad loaded, so
// two calls count as two shows; opening and closing are reported through the Simulate calls.
void InterstitialAd::Show() {
    if (!IsLoaded()) return;
    shows_++;
}

std::shared_ptr<BannerView> MakeBanner(const std::string& unitId, BannerSize size, BannerPosition position) {
    auto b = std::make_shared<BannerView>(unitId, size, position);
    std::lock_guard<std::mutex> lock(S().m);
    // The list shares ownership, so a banner stays reachable through Simulator::Banners() after
    // its maker lets go of it, until the engine resets.
    S().banners.push_back(b);
    return b;
}

std::shared_ptr<InterstitialAd> MakeInterstitial(const std::string& unitId) {
    auto i = std::make_shared<InterstitialAd>(unitId);
    std::lock_guard<std::mutex> lock(S().m);
    S().interstitials.push_back(i);
    return i;
}

namespace Simulator {
std::vector<std::shared_ptr<BannerView>> Banners() {
    std::lock_guard<std::mutex> lock(S().m);
    return S().banners;
}
std::vector<std::shared_ptr<InterstitialAd>> Interstitials() {
    std::lock_guard<std::mutex> lock(S().m);
    return S().interstitials;
}
void SetDeferInitialisation(bool defer) {
    std::lock_guard<std::mutex> lock(S().m);
    S().deferInit = defer;
}
// Swapping the list out makes each callback run once. Deferral stays switched on, so an Initialize
// call made from inside a callback is queued for the next completion rather than run in this loop.
void CompleteInitialisation() {
    std::vector<std::function<void()>> p;
    {
        std::lock_guard<std::mutex> lock(S().m);
        p.swap(S().pendingInit);
    }
    for (auto& f : p) f();
}
}  // namespace Simulator

}  // namespace engine::admob
