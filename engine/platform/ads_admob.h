// Stand-in of the banner and interstitial ad network (AdMob): global configuration and
// initialisation, banner views, interstitial ads and the network's main-thread executor.
//
// Nothing is fetched. An ad does what the calls ask of it (load requests, show, hide,
// destroy are recorded) and its callbacks fire only when a test or tool simulates the
// network's answer with Simulate*; those may be called from any thread, as a real
// network delivers its callbacks on threads of its own.
//
// On a desktop the game gets no ad unit ids (see the bridge), so no ad is ever made and
// nothing is shown: a parent sees the game without advertisements.
#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::admob {

enum class ChildDirectedTag { Unset, ChildDirected, NotChildDirected };

struct RequestConfiguration {
    ChildDirectedTag tagForChildDirectedTreatment = ChildDirectedTag::Unset;
    std::vector<std::string> testDeviceIds;
};

struct AdRequest {
    bool childDirected = false;
    std::map<std::string, std::string> extras;
};

enum class BannerSize { Smart, Standard };
enum class BannerPosition { Top, Bottom };

namespace MobileAds {
void SetPauseAppOnBackground(bool pause);
bool pauseAppOnBackground();
void SetRequestConfiguration(const RequestConfiguration& config);
RequestConfiguration requestConfiguration();
// `onComplete` runs on the calling thread when the network finishes (at once unless
// Simulator::SetDeferInitialisation(true) holds it back).
void Initialize(std::function<void()> onComplete);
int initializeCalls();
}  // namespace MobileAds

// Runs work on the game's main thread at its next frame, in the order queued.
namespace MainThreadExecutor {
void Initialize();
bool initialized();
void ExecuteInUpdate(std::function<void()> fn);  // any thread
}  // namespace MainThreadExecutor

struct AdCallbacks {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onClosed;
    std::function<void()> onLeavingApplication;
};

// Shared by banners and interstitials.
class Ad {
public:
    explicit Ad(std::string unitId) : unitId_(std::move(unitId)) {}
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    const std::string& unitId() const { return unitId_; }
    // Set before loading; the callbacks are read when the network answers.
    void SetCallbacks(AdCallbacks cb);
    void LoadAd(const AdRequest& request);
    void Destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    int loadCalls() const { return loads_; }
    AdRequest lastRequest() const;

    // The network's answers (any thread). Nothing happens on a destroyed ad.
    void SimulateLoaded();
    void SimulateFailedToLoad(const std::string& message);
    void SimulateOpening();
    void SimulateClosed();
    void SimulateLeavingApplication();

protected:
    std::atomic<bool> loaded_{false};

private:
    AdCallbacks callbacks() const;
    std::string unitId_;
    mutable std::mutex m_;
    AdCallbacks cb_;
    AdRequest last_;
    std::atomic<int> loads_{0};
    std::atomic<bool> destroyed_{false};
};

class BannerView : public Ad {
public:
    BannerView(std::string unitId, BannerSize size, BannerPosition position);
    BannerSize size() const { return size_; }
    BannerPosition position() const { return position_; }
    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    // On screen: loaded, not hidden and not destroyed.
    bool visible() const { return visible_ && loaded_ && !destroyed(); }

private:
    BannerSize size_;
    BannerPosition position_;
    std::atomic<bool> visible_{true};
};

class InterstitialAd : public Ad {
public:
    explicit InterstitialAd(std::string unitId);
    bool IsLoaded() const { return loaded_ && !destroyed(); }
    void Show();
    int showCalls() const { return shows_; }

private:
    std::atomic<int> shows_{0};
};

// What tests and tools see of the network.
namespace Simulator {
std::vector<std::shared_ptr<BannerView>> Banners();            // every banner made, oldest first
std::vector<std::shared_ptr<InterstitialAd>> Interstitials();  // every interstitial made
void SetDeferInitialisation(bool defer);
// Runs the initialisation callbacks held back (on the calling thread).
void CompleteInitialisation();
}  // namespace Simulator

std::shared_ptr<BannerView> MakeBanner(const std::string& unitId, BannerSize size, BannerPosition position);
std::shared_ptr<InterstitialAd> MakeInterstitial(const std::string& unitId);

}  // namespace engine::admob
