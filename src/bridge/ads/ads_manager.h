// AdsManager on the persistent object "[AdsManager]": initialises the three ad
// networks shortly after it starts (AdMob banner and interstitials, Chartboost
// cross-promotion, Vungle interstitials) with the ids the native ads service hands out,
// preloads their ads and shows them on request (ShowAds, also reachable by name).
//
// Threads: the networks may call back on threads of their own. A callback only updates
// the manager's list of loaded interstitials and its flags (under one mutex) and queues
// everything else (log lines, toasts, banner visibility, reloads and the ad events for
// the hub) on the main thread, where it runs at the next frame in the order queued.
// Log lines of the manager are prefixed "AdsManager--->" and written only in the
// native debug mode, except "isAdvertAvailable: ...".
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/ads_admob.h"
#include "src/bridge/ad_type.h"

class AdsManager : public engine::Component {
public:
    enum class InterstitialAdType { Admob = 0, Vungle = 1 };
    enum class VungleID { AppID = 0, Intertitial = 2 };

    // The live ad manager; made on a new object when there is none.
    static AdsManager& Instance();
    static AdsManager* m_instance();

    // Scene settings; the values are this game's.
    InterstitialAdType defaultInterstitialAdType = InterstitialAdType::Admob;
    bool forKids = true;
    bool chartboost = true;
    bool vungle = true;
    bool showInterstitialAsPossible = true;

    // True when an ad was put on screen (for the banner: asked for).
    bool ShowAds(AdType type);
    void SetBannerVisible(bool visible);
    // Waits dt seconds of game time, then calls back.
    engine::Routine DelayCall(float dt, std::function<void()> callback);

    // Put the hub's ad event on the main-thread queue (any thread).
    static void OnAdsLoaded(AdType type);
    static void OnAdsLoadFailed(AdType type);
    static void OnAdsShow(AdType type);
    static void OnAdsClose(AdType type);

    void DebugLog(const std::string& text);
    void DebugToast(const std::string& text);

    // State, for tests and diagnostics.
    bool isPreloaded() const { return _isPreloaded; }
    std::size_t loadedInterstitials() const;
    bool isCrosspromAdsReady() const;
    bool isNeedBannerShow() const;
    std::shared_ptr<engine::admob::BannerView> bannerView() const { return _bannerView; }
    const std::map<int, std::string>& vunglePlacements() const { return _vunglePlacementDic; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Messages(engine::MessageTable& t);

private:
    // What the network callbacks may touch, shared with them so that a callback that
    // outlives the component finds it still valid.
    struct Shared {
        std::mutex m;
        std::vector<std::shared_ptr<engine::admob::InterstitialAd>> interstitials;
        bool crosspromReady = false;
        bool needBannerShow = false;
        std::string vungleInterstitial;  // placement id; empty: none
        engine::Ref<AdsManager> owner;   // read on the main thread only
    };
    using Task = std::function<void(AdsManager&)>;
    // Queues `task` for the main thread, where it runs if the manager still exists.
    static void OnMain(const std::weak_ptr<Shared>& shared, Task task);

    bool ShowAdsNumber(int type) { return ShowAds(static_cast<AdType>(type)); }
    engine::Routine PreloadAllAds();
    void InitGoogleMobileAdsAndPreload();
    void PreLoadBannerAds();
    void PreloadAdmobInterintialAds();
    void PreloadVungleAds();
    void PreloadCrosspromAds();
    void SetupDelegates();
    engine::admob::AdRequest BuildRequest() const;
    bool TryAdmob();
    bool TryVungle();
    bool TryNetwork(InterstitialAdType network);

    bool _isPreloaded = false;
    std::shared_ptr<engine::admob::BannerView> _bannerView;
    std::map<int, std::string> _vunglePlacementDic;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};
