/*
 * Loads banner, interstitial and cross-promotion ads through the AdMob, Vungle and Chartboost SDKs
 * and shows them on request. Start runs PreloadAllAds, which sets the networks up one after
 * another with pauses between them. SDK callbacks hand their work to the main thread through
 * OnMain, where the manager logs it and reports to the PluginManager hub. What callbacks and main
 * thread both touch (loaded interstitials, the ready flag, the Vungle placement) sits in one
 * Shared block behind its mutex. ShowAds draws on that state, and the AdMob and Vungle paths
 * request a replacement one second after a show.
 */
#include "src/bridge/ads/ads_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/ads_chartboost.h"
#include "engine/platform/ads_vungle.h"
#include "src/bridge/plugin_manager.h"

namespace admob = engine::admob;
namespace vungle = engine::vungle;
namespace chartboost = engine::chartboost;

namespace {

engine::Ref<AdsManager> g_instance;
// The comma expression registers the hook during static initialisation and yields true. After an
// engine reset the reference is empty, so the next Instance() builds a new manager.
const bool kReset = (engine::Engine::OnReset([] { g_instance.reset(); }), true);

// Keys for GetAdId. Three of them equal the AdType values; 2724 has no AdType member, because
// Vungle ads are reported to the hub as interstitials.
constexpr int kBannerId = 2720;
constexpr int kInterstitialId = 2722;
constexpr int kVungleId = 2724;
constexpr int kCrosspromId = 2725;

// Fields separated by ","; empty fields are kept ("" gives one empty field).
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // At least one field is pushed before the loop can end, so callers may use front() or element
    // 0 unchecked. For "a,,b" the start moves 0, 2, 3 and the result is "a", "", "b".
    while (true) {
        std::size_t comma = s.find(',', start);
        out.push_back(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

AdsManagerScript& Ads() { return PluginManager::Instance().adsPlugin(); }
PluginManager& Hub() { return PluginManager::Instance(); }

}  // namespace

void AdsManager::Messages(engine::MessageTable& t) {
    t.on("ShowAds", &AdsManager::ShowAdsNumber);
    t.on("ShowAds", &AdsManager::ShowAds);
}

// Relies on Awake having run by the time AddComponent returns, since Awake is what fills
// g_instance.
AdsManager& AdsManager::Instance() {
    if (!g_instance) engine::SceneObject::Create("[AdsManager]").AddComponent<AdsManager>();
    return *g_instance;
}

// Unlike Instance(), this does not create a manager: the result is null while none exists.
AdsManager* AdsManager::m_instance() { return g_instance.get(); }

void AdsManager::Awake() {
    // The first manager wins. A later one destroys its own object and leaves before it touches the
    // shared reference or its Shared block's owner.
    if (g_instance && g_instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    gameObject().setName("[AdsManager]");
    g_instance = this;
    // OnMain finds its way back to the manager through this owner; until it is set, queued tasks
    // are dropped.
    shared_->owner = this;
    engine::DontDestroyOnLoad(gameObject());
    // TryVungle refuses while the flag is off, so interstitials have to start with AdMob. The bare
    // name is the member flag here, whereas in front of :: it finds the namespace alias.
    if (!vungle) defaultInterstitialAdType = InterstitialAdType::Admob;
}

void AdsManager::Start() {
    if (g_instance.get() == this) StartCoroutine(PreloadAllAds());
}

void AdsManager::OnDestroy() {
    // The comparison matters for a duplicate rejected in Awake: its destruction must not clear the
    // reference to the surviving manager.
    if (g_instance.get() == this) g_instance.reset();
}

// ------------------------------------------------------------------ main-thread hand-over

void AdsManager::OnMain(const std::weak_ptr<Shared>& shared, Task task) {
    // The weak pointer is locked when the task runs, not when it is queued. If the Shared block or
    // its owner has gone in the meantime, the task is silently dropped instead of running on a
    // dead manager.
    admob::MainThreadExecutor::ExecuteInUpdate([shared, task = std::move(task)] {
        std::shared_ptr<Shared> s = shared.lock();
        if (!s) return;
        if (AdsManager* m = s->owner.get()) task(*m);
    });
}

// This and the three methods below capture just the ad type, so unlike OnMain tasks they reach the
// hub even if the manager has gone by then.
void AdsManager::OnAdsLoaded(AdType type) {
    admob::MainThreadExecutor::ExecuteInUpdate([type] { Hub().OnAdsLoaded(type); });
}
void AdsManager::OnAdsLoadFailed(AdType type) {
    admob::MainThreadExecutor::ExecuteInUpdate([type] { Hub().OnAdsFailed(type); });
}
void AdsManager::OnAdsShow(AdType type) {
    admob::MainThreadExecutor::ExecuteInUpdate([type] { Hub().OnAdsExpanded(type); });
}
void AdsManager::OnAdsClose(AdType type) {
    admob::MainThreadExecutor::ExecuteInUpdate([type] { Hub().OnAdsCollapsed(type); });
}

void AdsManager::DebugLog(const std::string& text) {
    if (Ads().getDebugMode()) engine::Log::Info(text);
}

void AdsManager::DebugToast(const std::string& text) {
    if (Ads().getDebugMode()) Hub().internalSDk().makeToast(text);
}

// Both parameters are taken by value so that they live in the coroutine frame across the wait; a
// reference to a caller's temporary would dangle. An empty callback is skipped.
engine::Routine AdsManager::DelayCall(float dt, std::function<void()> callback) {
    co_await engine::WaitSeconds(dt);
    if (callback) callback();
}

// ------------------------------------------------------------------ state

std::size_t AdsManager::loadedInterstitials() const {
    // The lock is needed even for a count, because AdMob's onLoaded appends to this list directly
    // in the callback, ahead of the main-thread hand-over.
    std::lock_guard<std::mutex> lock(shared_->m);
    return shared_->interstitials.size();
}

bool AdsManager::isCrosspromAdsReady() const {
    std::lock_guard<std::mutex> lock(shared_->m);
    return shared_->crosspromReady;
}

bool AdsManager::isNeedBannerShow() const {
    std::lock_guard<std::mutex> lock(shared_->m);
    return shared_->needBannerShow;
}

// ------------------------------------------------------------------ preloading

engine::Routine AdsManager::PreloadAllAds() {
    if (_isPreloaded) co_return;
    // Set before the first wait, so a second call made while this one is suspended returns at once
    // instead of initialising the SDKs twice.
    _isPreloaded = true;
    // The executor comes first because the callbacks of every network set up below queue their
    // work on it.
    admob::MainThreadExecutor::Initialize();
    co_await engine::WaitSeconds(0.2f);
    InitGoogleMobileAdsAndPreload();
    co_await engine::WaitSeconds(0.5f);
    if (chartboost) {
        PreloadCrosspromAds();
        co_await engine::WaitSeconds(2.f);
    } else {
        DebugToast("未请求chartboost");
    }
    // Vungle starts after the other two networks: about 2.7 seconds in (0.2 + 0.5 + 2) with
    // chartboost on, about 0.7 seconds with it off.
    if (vungle) PreloadVungleAds(); else DebugToast("vungle已关闭");
}

void AdsManager::InitGoogleMobileAdsAndPreload() {
    admob::MobileAds::SetPauseAppOnBackground(true);
    admob::RequestConfiguration config;
    config.tagForChildDirectedTreatment = admob::ChildDirectedTag::Unset;
    if (Ads().getDebugMode()) {
        std::string testId = Ads().getTestDeviceId();
        if (!testId.empty()) {
            DebugLog("AdsManager--->testDeviceId: " + testId);
            config.testDeviceIds = {testId};
            DebugToast("Google MobileAds 测试广告模式！");
        }
    }
    admob::MobileAds::SetRequestConfiguration(config);
    std::weak_ptr<Shared> ws = shared_;
    // The first banner and interstitial requests wait for the initialisation callback, so they go
    // out after the SDK has answered and with the configuration above already applied.
    admob::MobileAds::Initialize([ws] {
        OnMain(ws, [](AdsManager& m) {
            m.PreLoadBannerAds();
            m.PreloadAdmobInterintialAds();
        });
    });
}

// Used for banner and interstitial requests alike. The child tag in the global configuration stays
// Unset, so child treatment is decided here, request by request, from forKids.
admob::AdRequest AdsManager::BuildRequest() const {
    admob::AdRequest request;
    if (forKids) {
        request.childDirected = true;
        request.extras["tag_for_under_age_of_consent"] = "true";
        request.extras["max_ad_content_rating"] = "G";
    }
    return request;
}

void AdsManager::PreLoadBannerAds() {
    std::string id = Ads().GetAdId(kBannerId);
    if (id.empty()) return;
    DebugToast("BannerID:" + id);
    DebugLog("AdsManager--->PreLoadBannerAds: " + id);
    _bannerView = admob::MakeBanner(id, admob::BannerSize::Smart, admob::BannerPosition::Bottom);
    std::weak_ptr<Shared> ws = shared_;
    admob::AdCallbacks cb;
    cb.onLoaded = [ws] {
        OnMain(ws, [](AdsManager& m) {
            m.DebugLog("AdsManager--->BannerView loaded! ");
            // Settles a show request that came before the ad did: ShowAds leaves needBannerShow
            // set, and the banner appears now. A banner that nobody has asked for is hidden once
            // loaded.
            if (m.isNeedBannerShow()) {
                if (m._bannerView) m._bannerView->Show();
                m.DebugLog("---OnAdLoaded ShowBanner");
            } else {
                if (m._bannerView) m._bannerView->Hide();
                m.DebugLog("---OnAdLoaded HideBanner");
            }
            Hub().OnAdsLoaded(AdType::AdTypeBannerAds);
            m.DebugToast("Banner广告加载成功！");
        });
    };
    cb.onFailedToLoad = [ws](const std::string& message) {
        OnMain(ws, [message](AdsManager& m) {
            m.DebugLog("AdsManager--->BannerView Failed to load: " + message);
            Hub().OnAdsFailed(AdType::AdTypeBannerAds);
            m.DebugToast("Banner广告加载失败：" + message);
        });
    };
    cb.onClosed = [ws] {
        OnMain(ws, [](AdsManager& m) {
            m.DebugLog("AdsManager--->BannerView closed");
            Hub().OnAdsCollapsed(AdType::AdTypeBannerAds);
        });
    };
    cb.onOpening = [ws] { OnMain(ws, [](AdsManager& m) { m.DebugLog("AdsManager--->BannerView opening"); }); };
    cb.onLeavingApplication = [ws] {
        OnMain(ws, [](AdsManager& m) { m.DebugLog("AdsManager--->BannerView LeavingApplication"); });
    };
    // The callbacks go in before LoadAd so that a quick answer still finds them.
    _bannerView->SetCallbacks(std::move(cb));
    _bannerView->LoadAd(BuildRequest());
}

void AdsManager::PreloadAdmobInterintialAds() {
    std::string ids = Ads().GetAdId(kInterstitialId);
    DebugLog("AdsManager--->Admob: " + ids);
    // Only the first field is used: "a,b" loads "a". An empty setting still yields one empty
    // field, which the check below turns into an early return.
    std::string id = Split(ids).front();
    if (id.empty()) {
        DebugToast("Admob插页广告ID为空");
        return;
    }
    DebugToast("AdmobInterID: " + id);
    DebugLog("AdsManager--->PreloadInterintialAds: " + id);
    std::shared_ptr<admob::InterstitialAd> ad = admob::MakeInterstitial(id);
    std::weak_ptr<Shared> ws = shared_;
    // The ad is handed these callbacks, so a strong pointer captured in them would let the ad keep
    // itself alive.
    std::weak_ptr<admob::InterstitialAd> wad = ad;
    admob::AdCallbacks cb;
    cb.onLoaded = [ws, wad] {
        if (auto s = ws.lock())
            if (auto a = wad.lock()) {
                // The ad is queued before the hand-over, so by the time the hub hears that an
                // interstitial has loaded, ShowAds can already find it. The lock ends with this
                // block and is not held during OnMain.
                std::lock_guard<std::mutex> lock(s->m);
                s->interstitials.push_back(std::move(a));
            }
        OnMain(ws, [](AdsManager& m) {
            m.DebugLog("AdsManager--->Interstitial loaded!!! ");
            Hub().OnAdsLoaded(AdType::AdTypeInterstitialAds);
            m.DebugToast("Admob全屏广告加载成功！");
        });
    };
    cb.onFailedToLoad = [ws, wad](const std::string& message) {
        OnMain(ws, [wad, message](AdsManager& m) {
            m.DebugLog("AdsManager--->Interstitial failed loaded!!! " + message);
            Hub().OnAdsFailed(AdType::AdTypeInterstitialAds);
            m.DebugToast("Admob全屏广告加载失败：" + message);
            if (auto a = wad.lock()) a->Destroy();
        });
    };
    cb.onOpening = [ws] {
        OnMain(ws, [](AdsManager& m) {
            m.DebugLog("AdsManager--->Interstitial AdOpening");
            Hub().OnAdsExpanded(AdType::AdTypeInterstitialAds);
        });
    };
    cb.onClosed = [ws, wad] {
        OnMain(ws, [wad](AdsManager& m) {
            m.DebugLog("AdsManager--->Interstitial Closed");
            Hub().OnAdsCollapsed(AdType::AdTypeInterstitialAds);
            // An interstitial is used for one show; once closed it is destroyed, and TryAdmob has
            // scheduled a new one.
            if (auto a = wad.lock()) a->Destroy();
        });
    };
    cb.onLeavingApplication = [ws] {
        OnMain(ws, [](AdsManager& m) { m.DebugLog("AdsManager--->Interstitial LeavingApplication"); });
    };
    ad->SetCallbacks(std::move(cb));
    ad->LoadAd(BuildRequest());
}

void AdsManager::PreloadVungleAds() {
    DebugLog("AdsManager--->PreloadVungleAds");
    std::string ids = Ads().GetAdId(kVungleId);
    DebugToast("VungleID:" + ids);
    std::vector<std::string> fields = Split(ids);
    // At least an app ID and one placement are needed; with fewer fields Vungle is never
    // initialised and TryVungle finds no placement.
    if (fields.size() < 2) return;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The position in the setting is the key: "app,p1" gives 0 for "app" and 1 for "p1". The
        // VungleID members are looked up as such positions.
        _vunglePlacementDic[static_cast<int>(i)] = fields[i];
        DebugLog("AdsManager--->Vungle ID: " + fields[i]);
    }
    vungle::Sdk::Init(_vunglePlacementDic[static_cast<int>(VungleID::AppID)]);
    auto it = _vunglePlacementDic.find(static_cast<int>(VungleID::Intertitial));
    {
        std::lock_guard<std::mutex> lock(shared_->m);
        // An empty string stands for no interstitial placement; onInitialized then loads nothing
        // and TryVungle returns false.
        shared_->vungleInterstitial = it == _vunglePlacementDic.end() ? std::string() : it->second;
    }
    std::weak_ptr<Shared> ws = shared_;
    // Reads the placement when the task runs and returns a copy made under the lock, so callers
    // compare or load without holding it.
    auto interstitialPlacement = [](AdsManager& m) {
        std::lock_guard<std::mutex> lock(m.shared_->m);
        return m.shared_->vungleInterstitial;
    };
    vungle::Events events;
    events.onInitialized = [ws, interstitialPlacement] {
        OnMain(ws, [interstitialPlacement](AdsManager& m) {
            m.DebugLog("AdsManager--->Vungle SDK initialized!");
            std::string p = interstitialPlacement(m);
            if (!p.empty()) vungle::Sdk::LoadAd(p);
        });
    };
    events.onAdPlayable = [ws, interstitialPlacement](const std::string& placement, bool playable) {
        if (!playable) return;
        OnMain(ws, [placement, interstitialPlacement](AdsManager& m) {
            // Other placements are still logged, but just the interstitial one is announced to the
            // hub.
            if (placement == interstitialPlacement(m)) {
                m.DebugLog("AdsManager--->Vungle Intertitial is ready to play! placementID: " + placement);
                Hub().OnAdsLoaded(AdType::AdTypeInterstitialAds);
            }
            engine::Log::Info(std::string("isAdvertAvailable: ") +
                              (vungle::Sdk::IsAdvertAvailable(placement) ? "True" : "False"));
            m.DebugToast("Vungle广告加载成功: " + placement);
        });
    };
    events.onAdStarted = [ws, interstitialPlacement](const std::string& placement) {
        OnMain(ws, [placement, interstitialPlacement](AdsManager& m) {
            if (placement != interstitialPlacement(m)) return;
            m.DebugLog("AdsManager--->Vungle Interstitial start! placementID: " + placement);
            Hub().OnAdsExpanded(AdType::AdTypeInterstitialAds);
        });
    };
    events.onAdFinished = [ws, interstitialPlacement](const std::string& placement) {
        OnMain(ws, [placement, interstitialPlacement](AdsManager& m) {
            if (placement == interstitialPlacement(m)) {
                m.DebugLog("AdsManager--->Vungle Interstitial Closed");
                Hub().OnAdsCollapsed(AdType::AdTypeInterstitialAds);
            }
            // The reload is for whichever placement finished, not just the interstitial one, and
            // comes a second later.
            m.StartCoroutine(m.DelayCall(1.f, [placement] { vungle::Sdk::LoadAd(placement); }));
        });
    };
    events.onLog = [](const std::string&) {};
    vungle::Sdk::Subscribe(std::move(events));
    DebugLog(std::string("AdsManager--->Vungle.PluginVersion: ") + vungle::kPluginVersion);
}

void AdsManager::PreloadCrosspromAds() {
    std::vector<std::string> fields = Split(Ads().GetAdId(kCrosspromId));
    // Two fields are required, app ID and signature, both passed to Create below.
    if (fields.size() < 2) {
        DebugLog("AdsManager--->Error crossprom ads id!");
        return;
    }
    // The app signature is a secret of the account: only the app id is logged.
    DebugLog("AdsManager--->PreloadCrosspromAds " + fields[0]);
    // The delegates go in before the first cache request, so no early answer is lost.
    SetupDelegates();
    chartboost::Sdk::Create(fields[0], fields[1]);
    chartboost::Sdk::CacheInterstitial(chartboost::kDefaultLocation);
    // With automatic caching on, ShowAds needs no reload step for this network;
    // didCacheInterstitial raises the ready flag again when the next ad arrives.
    chartboost::Sdk::SetAutoCacheAds(true);
}

void AdsManager::SetupDelegates() {
    std::weak_ptr<Shared> ws = shared_;
    chartboost::Delegates d;
    d.didInitialize = [ws](bool status) {
        OnMain(ws, [status](AdsManager& m) {
            m.DebugLog(std::string("AdsManager--->CrosspromAds DidInitialize !!! ") + (status ? "True" : "False"));
        });
    };
    d.didFailToLoadInterstitial = [ws](const std::string&, chartboost::ImpressionError error) {
        std::string name = chartboost::ErrorName(error);
        OnMain(ws, [name](AdsManager& m) {
            m.DebugLog("AdsManager--->CrosspromAds failed loaded!!! " + name);
            Hub().OnAdsFailed(AdType::AdTypeCrosspromoAds);
            m.DebugToast("Chartboost广告加载失败: " + name);
        });
    };
    d.didCacheInterstitial = [ws](const std::string& location) {
        if (auto s = ws.lock()) {
            std::lock_guard<std::mutex> lock(s->m);
            // Raised directly in the callback, under the lock, so ShowAds can use the ad without
            // waiting for the queued log task.
            s->crosspromReady = true;
        }
        OnMain(ws, [location](AdsManager& m) {
            m.DebugLog("AdsManager--->CrosspromAds is ready to play! location: " + location);
            m.DebugToast("Chartboost广告加载成功: " + location);
        });
    };
    d.shouldDisplayInterstitial = [ws](const std::string& location) {
        OnMain(ws, [location](AdsManager& m) {
            m.DebugLog("AdsManager--->CrosspromAds ShouldDisplay @" + location);
            Hub().OnAdsExpanded(AdType::AdTypeCrosspromoAds);
        });
        // The SDK needs its answer at once, so display is allowed here while the hub learns of it
        // from the queued task.
        return true;
    };
    d.didDismissInterstitial = [ws](const std::string& location) {
        OnMain(ws, [location](AdsManager& m) {
            m.DebugLog("AdsManager--->CrosspromAds didDismiss: " + location);
            // Collapse is reported from the dismiss delegate alone. The close and click delegates
            // below merely log, so one ad does not collapse twice in the hub.
            Hub().OnAdsCollapsed(AdType::AdTypeCrosspromoAds);
        });
    };
    d.didCloseInterstitial = [ws](const std::string& location) {
        OnMain(ws, [location](AdsManager& m) { m.DebugLog("AdsManager--->CrosspromAds didClose: " + location); });
    };
    d.didClickInterstitial = [ws](const std::string& location) {
        OnMain(ws, [location](AdsManager& m) { m.DebugLog("AdsManager--->CrosspromAds didClick: " + location); });
    };
    chartboost::Sdk::SetDelegates(std::move(d));
}

// ------------------------------------------------------------------ showing

bool AdsManager::ShowAds(AdType type) {
    DebugLog("AdsManager---> ShowAds: " + AdTypeName(type));
    switch (type) {
        case AdType::AdTypeBannerAds: {
            {
                std::lock_guard<std::mutex> lock(shared_->m);
                shared_->needBannerShow = true;
            }
            if (_bannerView) _bannerView->Show();
            return true;
        }
        case AdType::AdTypeInterstitialAds: {
            InterstitialAdType first = defaultInterstitialAdType;
            // TryNetwork sends everything that is not Admob to Vungle, so other values must be
            // turned away first.
            if (first != InterstitialAdType::Admob && first != InterstitialAdType::Vungle) return false;
            if (TryNetwork(first)) return true;
            if (!showInterstitialAsPossible) return false;
            // The fallback swaps the two networks: with Vungle as default and no advert available,
            // AdMob is tried, provided showInterstitialAsPossible is set.
            return TryNetwork(first == InterstitialAdType::Admob ? InterstitialAdType::Vungle : InterstitialAdType::Admob);
        }
        case AdType::AdTypeCrosspromoAds: {
            {
                std::lock_guard<std::mutex> lock(shared_->m);
                if (!shared_->crosspromReady) return false;
                // Tested and cleared under one lock, so one cached ad answers one request; a
                // second call gets false until the next ad is cached.
                shared_->crosspromReady = false;
            }
            chartboost::Sdk::ShowInterstitial(chartboost::kDefaultLocation);
            return true;
        }
        // Reached by AdTypeNone and by numbers that match no member.
        default:
            return false;
    }
}

bool AdsManager::TryNetwork(InterstitialAdType network) {
    return network == InterstitialAdType::Admob ? TryAdmob() : TryVungle();
}

bool AdsManager::TryAdmob() {
    std::shared_ptr<admob::InterstitialAd> ad;
    {
        std::lock_guard<std::mutex> lock(shared_->m);
        if (shared_->interstitials.empty()) return false;
        ad = shared_->interstitials.front();
        // The oldest ad is taken out under the lock, but Show runs after it is released: onLoaded
        // takes the same mutex, and a callback arriving during Show would otherwise block on it.
        shared_->interstitials.erase(shared_->interstitials.begin());
    }
    ad->Show();
    StartCoroutine(DelayCall(1.f, [this] { PreloadAdmobInterintialAds(); }));
    return true;
}

bool AdsManager::TryVungle() {
    if (!vungle) return false;
    std::string placement;
    {
        std::lock_guard<std::mutex> lock(shared_->m);
        placement = shared_->vungleInterstitial;
    }
    // A placement that is known but has no advert yet also gives false, which lets ShowAds fall
    // back to AdMob.
    if (placement.empty() || !vungle::Sdk::IsAdvertAvailable(placement)) return false;
    vungle::Sdk::PlayAd(placement);
    StartCoroutine(DelayCall(1.f, [placement] { vungle::Sdk::LoadAd(placement); }));
    return true;
}

void AdsManager::SetBannerVisible(bool visible) {
    // Without a view, before PreLoadBannerAds has made one, the call has no effect and is not
    // remembered, unlike a banner request through ShowAds.
    if (!_bannerView) return;
    if (visible) _bannerView->Show(); else _bannerView->Hide();
}
