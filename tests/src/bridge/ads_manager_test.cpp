/*
 * Runs the ad manager against simulated AdMob, Vungle and Chartboost SDKs and a native layer whose
 * answers the tests set. A test builds the manager with MakeAds, raises a network's callback
 * through its simulator, mostly on a second thread, and then steps frames. Much of what is checked
 * hangs on that last step: the manager's own state can change during the callback, while the hub's
 * events, the sound pause and the time scale follow on the next main-thread frame. Ids and native
 * answers have to be in place before MakeAds, because preloading uses them.
 */
#include "src/bridge/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/audio/audio_listener.h"
#include "engine/platform/ads_chartboost.h"
#include "engine/platform/ads_vungle.h"
#include "engine/platform/application.h"
#include "native_layer.h"
#include "recorders.h"
#include "src/bridge/global_manager.h"
#include "src/bridge/plugin_manager.h"
#include "test_support.h"

namespace admob = engine::admob;
namespace vungle = engine::vungle;
namespace chartboost = engine::chartboost;

namespace {

// Each value is a comma-separated list whose positions matter. The 2722 entry yields "admob-inter"
// as the unit id, the 2724 entry yields its app id from index 0 and its placement from index 2,
// and the 2725 entry holds app id and signature.
const std::map<int, std::string> kIds = {
    {2720, "banner-unit"}, {2722, "admob-inter,unused"}, {2724, "vungle-app,unused,vungle-inter"}, {2725, "cb-app,cb-sig"}};

// Runs `fn` on a thread of its own, as the ad networks deliver their callbacks.
void OnOtherThread(const std::function<void()>& fn) {
    // Joining before returning means the callback has completely run when the next line of the
    // test checks its effects. It is also what lets callers capture locals by reference.
    std::thread t(fn);
    t.join();
}

// SetUp installs the native layer and the ids but creates no manager, so a test can still replace
// ids, answers or the platform before it calls MakeAds.
class AdsManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        native = NativeLayer::Install();
        native.AdIds(kIds);
    }

    // An ad manager with scene settings, preloaded (3 s covers the whole sequence).
    AdsManager& MakeAds(const std::function<void(AdsManager&)>& settings = {}) {
        // The object stays inactive while the component is added and configured, so the manager
        // starts with the scene settings already applied. Activating it first would let it start
        // on its defaults, and a case such as vungle = false would come too late.
        auto& o = engine::SceneObject::Create("ads");
        o.SetActive(false);
        AdsManager& m = o.AddComponent<AdsManager>();
        if (settings) settings(m);
        o.SetActive(true);
        engine::Engine::StepSeconds(3.f);
        return m;
    }

    // Gives the most recently created interstitial, or null when preloading made none, as on a
    // desktop. Callers that dereference the result directly rely on MakeAds having run with the
    // native layer and an interstitial id in place.
    static std::shared_ptr<admob::InterstitialAd> LatestInterstitial() {
        auto all = admob::Simulator::Interstitials();
        return all.empty() ? nullptr : all.back();
    }

    // Assigned again by tests that reset the engine halfway, since they install a new layer for
    // the next manager.
    NativeLayer native;
};

TEST_F(AdsManagerTest, PreloadSetsUpEveryNetworkWithTheNativeIds) {
    AdsManager& ads = MakeAds();
    // MakeAds named the object "ads", so the bracketed name shows that the manager renames its own
    // object.
    EXPECT_EQ(ads.gameObject().name(), "[AdsManager]");
    EXPECT_TRUE(admob::MainThreadExecutor::initialized());
    EXPECT_TRUE(admob::MobileAds::pauseAppOnBackground());
    EXPECT_EQ(admob::MobileAds::requestConfiguration().tagForChildDirectedTreatment,
              admob::ChildDirectedTag::Unset);

    auto banners = admob::Simulator::Banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->unitId(), "banner-unit");
    EXPECT_EQ(banners[0]->position(), admob::BannerPosition::Bottom);
    EXPECT_EQ(banners[0]->size(), admob::BannerSize::Smart);
    admob::AdRequest request = banners[0]->lastRequest();
    EXPECT_TRUE(request.childDirected);
    EXPECT_EQ(request.extras["tag_for_under_age_of_consent"], "true");
    EXPECT_EQ(request.extras["max_ad_content_rating"], "G");

    auto inter = admob::Simulator::Interstitials();
    ASSERT_EQ(inter.size(), 1u);
    EXPECT_EQ(inter[0]->unitId(), "admob-inter");
    EXPECT_EQ(inter[0]->loadCalls(), 1);

    EXPECT_EQ(chartboost::Sdk::appId(), "cb-app");
    EXPECT_EQ(chartboost::Sdk::appSignature(), "cb-sig");
    EXPECT_EQ(chartboost::Sdk::cacheCalls(chartboost::kDefaultLocation), 1);
    EXPECT_TRUE(chartboost::Sdk::autoCacheAds());

    EXPECT_EQ(vungle::Sdk::appId(), "vungle-app");
    EXPECT_EQ(ads.vunglePlacements().at(2), "vungle-inter");
    // The placement load waits for the SDK's initialised callback, and that callback is handed to
    // the main thread. The count is therefore still 0 after the other thread has ended and becomes
    // 1 only once a frame has run.
    OnOtherThread([] { vungle::Simulator::SimulateInitialized(); });
    EXPECT_EQ(vungle::Sdk::loadCalls("vungle-inter"), 0);
    Frames(1);
    EXPECT_EQ(vungle::Sdk::loadCalls("vungle-inter"), 1);
}

// The runtime has to be cleared after SetUp, which installed it, and before MakeAds, which would
// otherwise preload from the native ids. AdMob is still initialised once, but no ad object exists,
// so ShowAds has nothing to offer and returns false.
TEST_F(AdsManagerTest, OffDeviceOnlyTheSdkIsInitialised) {
    engine::AndroidRuntime::Clear();  // a desktop: no Java layer, no ids
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::LogCapture log;
    MakeAds();
    EXPECT_EQ(admob::MobileAds::initializeCalls(), 1);
    EXPECT_TRUE(admob::Simulator::Banners().empty());
    EXPECT_TRUE(admob::Simulator::Interstitials().empty());
    EXPECT_FALSE(chartboost::Sdk::created());
    EXPECT_FALSE(vungle::Sdk::initialized());
    EXPECT_FALSE(log.Contains("AdsManager--->"));
    EXPECT_FALSE(AdsManager::Instance().ShowAds(AdType::AdTypeInterstitialAds));
    EXPECT_FALSE(AdsManager::Instance().ShowAds(AdType::AdTypeCrosspromoAds));
}

TEST_F(AdsManagerTest, InterstitialsComeFromTheFirstNetworkThenTheOther) {
    using Net = AdsManager::InterstitialAdType;
    // The show and play counts describe the first ShowAds call alone; shownAgain is the result of
    // a second call made straight after it.
    struct Case {
        const char* name;
        Net first;
        bool asPossible, vungleOn, admobLoaded, vungleAvailable;
        bool shown;
        int admobShows, vunglePlays;
        bool shownAgain;
    };
    // In the first row AdMob is preferred but empty, so the fallback plays Vungle once; that uses
    // up the playable ad and the second call returns false. In the fourth row Vungle plays first
    // as well, but AdMob has an ad loaded, so the second call can fall back to it and returns
    // true.
    const Case cases[] = {
        {"admob empty, fall back to vungle", Net::Admob, true, true, false, true, true, 0, 1, false},
        {"admob empty, no fallback", Net::Admob, false, true, false, true, false, 0, 0, false},
        {"vungle empty, admob loaded", Net::Vungle, true, true, true, false, true, 1, 0, false},
        {"vungle first and ready", Net::Vungle, true, true, true, true, true, 0, 1, true},
        {"vungle off falls back to nothing", Net::Vungle, true, false, false, true, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row needs an engine of its own: a second manager beside the first would destroy
        // itself, and the simulators' counts would carry over from the previous row.
        engine::Engine::Reset();
        native = NativeLayer::Install();
        native.AdIds(kIds);
        AdsManager& ads = MakeAds([&](AdsManager& m) {
            m.defaultInterstitialAdType = c.first;
            m.showInterstitialAsPossible = c.asPossible;
            m.vungle = c.vungleOn;
        });
        // Switching Vungle off also rewrites the preferred network to AdMob and leaves the SDK
        // uninitialised. In the last row the preferred network thus becomes AdMob, which has
        // nothing loaded, and the playable Vungle ad is ignored.
        if (!c.vungleOn) {
            EXPECT_EQ(ads.defaultInterstitialAdType, Net::Admob);
            EXPECT_FALSE(vungle::Sdk::initialized());
        }
        if (c.admobLoaded) LatestInterstitial()->SimulateLoaded();
        if (c.vungleAvailable) vungle::Simulator::SimulatePlayable("vungle-inter", true);
        Frames(1);

        EXPECT_EQ(ads.ShowAds(AdType::AdTypeInterstitialAds), c.shown);
        EXPECT_EQ(LatestInterstitial()->showCalls(), c.admobShows);
        EXPECT_EQ(vungle::Sdk::playCalls("vungle-inter"), c.vunglePlays);
        EXPECT_EQ(ads.ShowAds(AdType::AdTypeInterstitialAds), c.shownAgain);
    }
}

TEST_F(AdsManagerTest, OtherValuesShowNothing) {
    AdsManager& ads = MakeAds();
    LatestInterstitial()->SimulateLoaded();
    // 2724 is a key in kIds but not a type that can be shown, so having an id is not enough. The
    // interstitial loaded beforehand must still be in the list afterwards, which proves that no
    // refused call consumed it.
    for (int t : {2721, 2723, 2724, -1}) EXPECT_FALSE(ads.ShowAds(static_cast<AdType>(t))) << t;
    EXPECT_EQ(ads.loadedInterstitials(), 1u);
}

TEST_F(AdsManagerTest, CallbacksFromOtherThreadsReachTheGameOnTheNextFrame) {
    AudioRecorder& audio = MakeAudioRecorder();
    AdsManager& ads = MakeAds();
    // The returned reference is dropped on purpose: the call makes sure the global manager exists
    // before the first ad event arrives.
    GlobalManager::Instance();
    PluginManager& hub = PluginManager::Instance();
    std::vector<AdType> loaded;
    hub.OnAdsLoadedHandler.AddListener([&](AdType t) { loaded.push_back(t); });
    // A volume other than 1 lets the end of the test tell restoring the earlier value from merely
    // resetting it to full.
    engine::AudioListener::setVolume(0.7f);

    std::shared_ptr<admob::InterstitialAd> ad = LatestInterstitial();
    OnOtherThread([&] { ad->SimulateLoaded(); });
    EXPECT_EQ(ads.loadedInterstitials(), 1u) << "the manager's own list changes at once";
    EXPECT_TRUE(loaded.empty()) << "the hub hears of it on the main thread";
    Frames(1);
    EXPECT_EQ(loaded, std::vector<AdType>{AdType::AdTypeInterstitialAds});

    ASSERT_TRUE(ads.ShowAds(AdType::AdTypeInterstitialAds));
    EXPECT_EQ(ad->showCalls(), 1);
    OnOtherThread([&] { ad->SimulateOpening(); });
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.f);
    EXPECT_EQ(audio.calls, std::vector<std::string>{"Pause"});

    // The open ad holds the time scale at 0, so two seconds of stepping add no game time and the
    // delayed reload cannot fire. After the close, 1.1 seconds at normal speed are enough for it.
    engine::Engine::StepSeconds(2.f);
    EXPECT_EQ(admob::Simulator::Interstitials().size(), 1u) << "the reload waits in game time";

    OnOtherThread([&] { ad->SimulateClosed(); });
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.7f);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"Pause", "Resume"}));
    EXPECT_TRUE(ad->destroyed());
    engine::Engine::StepSeconds(1.1f);
    EXPECT_EQ(admob::Simulator::Interstitials().size(), 2u) << "one new interstitial after the show";
}

TEST_F(AdsManagerTest, FailedInterstitialIsDestroyedAndNotRetried) {
    AdsManager& ads = MakeAds();
    PluginManager& hub = PluginManager::Instance();
    int failed = 0;
    // The comparison adds 1 for an interstitial and 0 for another type, so the total counts
    // interstitial failures alone.
    hub.OnAdsFailedHandler.AddListener([&](AdType t) { failed += t == AdType::AdTypeInterstitialAds; });
    auto ad = LatestInterstitial();
    OnOtherThread([&] { ad->SimulateFailedToLoad("no fill"); });
    Frames(1);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(ad->destroyed());
    // Five seconds is well beyond the delay after which a closed interstitial is replaced, so a
    // count still at 1 means that no retry was scheduled.
    engine::Engine::StepSeconds(5.f);
    EXPECT_EQ(admob::Simulator::Interstitials().size(), 1u);
    EXPECT_FALSE(ads.ShowAds(AdType::AdTypeInterstitialAds));
}

TEST_F(AdsManagerTest, BannerShowsOnlyOnceTheGameAskedForIt) {
    AdsManager& ads = MakeAds();
    auto banner = ads.bannerView();
    ASSERT_TRUE(banner);
    OnOtherThread([&] { banner->SimulateLoaded(); });
    Frames(1);
    EXPECT_FALSE(banner->visible()) << "loaded before any request: hidden";
    EXPECT_TRUE(ads.ShowAds(AdType::AdTypeBannerAds));
    EXPECT_TRUE(banner->visible());

    // The second half plays the opposite order, request first and load second, and needs a new
    // engine because the first manager has already been asked for its banner. ShowAds returns true
    // here although nothing is visible yet: the request is remembered and the load callback then
    // reveals the banner.
    engine::Engine::Reset();
    native = NativeLayer::Install();
    native.AdIds(kIds);
    AdsManager& again = MakeAds();
    EXPECT_TRUE(again.ShowAds(AdType::AdTypeBannerAds)) << "asked before it has loaded";
    auto late = again.bannerView();
    EXPECT_FALSE(late->visible());
    OnOtherThread([&] { late->SimulateLoaded(); });
    Frames(1);
    EXPECT_TRUE(late->visible());
}

TEST_F(AdsManagerTest, CrossPromotionShowsOncePerCacheAndKeepsGameTime) {
    AudioRecorder& audio = MakeAudioRecorder();
    AdsManager& ads = MakeAds();
    GlobalManager::Instance();
    EXPECT_FALSE(ads.ShowAds(AdType::AdTypeCrosspromoAds)) << "nothing cached yet";
    // No frame is stepped between the cache callback and ShowAds, so the cached state has to be
    // usable at once, without waiting for the main thread.
    OnOtherThread([] { chartboost::Simulator::SimulateCached(chartboost::kDefaultLocation); });
    EXPECT_TRUE(ads.ShowAds(AdType::AdTypeCrosspromoAds));
    EXPECT_FALSE(ads.ShowAds(AdType::AdTypeCrosspromoAds)) << "until the network caches again";
    EXPECT_EQ(chartboost::Sdk::showCalls(chartboost::kDefaultLocation), 1);

    bool display = false;
    // The network needs its answer during the callback, so it is returned directly on the calling
    // thread. Only the hub's record and the sound pause wait for the frame below.
    OnOtherThread([&] { display = chartboost::Simulator::SimulateShouldDisplay(chartboost::kDefaultLocation); });
    EXPECT_TRUE(display);
    Frames(1);
    EXPECT_TRUE(PluginManager::Instance().CheckAdIsShowed(AdType::AdTypeCrosspromoAds));
    EXPECT_EQ(audio.calls, std::vector<std::string>{"Pause"});
    // Unlike an interstitial, a cross-promotion pauses the sound but leaves the time scale at 1.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    OnOtherThread([] { chartboost::Simulator::SimulateDismissed(chartboost::kDefaultLocation); });
    Frames(1);
    EXPECT_FALSE(PluginManager::Instance().CheckAdIsShowed(AdType::AdTypeCrosspromoAds));
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"Pause", "Resume"}));
}

TEST_F(AdsManagerTest, VungleFinishedReportsTheCloseAndReloadsLater) {
    MakeAds();
    PluginManager& hub = PluginManager::Instance();
    std::vector<AdType> removed;
    hub.OnAdsRemoveHandler.AddListener([&](AdType t) { removed.push_back(t); });
    // Finishing is simulated without a preceding start, so the close report does not depend on
    // one. The SDK's initialised callback is never raised here either, which keeps the load count
    // at 0 until the delayed reload makes it 1.
    OnOtherThread([] { vungle::Simulator::SimulateFinished("vungle-inter"); });
    Frames(1);
    EXPECT_EQ(removed, std::vector<AdType>{AdType::AdTypeInterstitialAds});
    EXPECT_EQ(vungle::Sdk::loadCalls("vungle-inter"), 0);
    engine::Engine::StepSeconds(1.1f);
    EXPECT_EQ(vungle::Sdk::loadCalls("vungle-inter"), 1);
}

// The video network's interstitial: its start (from the network's thread) opens it for
// the game, which pauses sound and time; its finish closes it again.
TEST_F(AdsManagerTest, VungleStartOpensTheAdAndPausesTheGame) {
    AudioRecorder& audio = MakeAudioRecorder();
    AdsManager& ads = MakeAds([](AdsManager& m) { m.defaultInterstitialAdType = AdsManager::InterstitialAdType::Vungle; });
    GlobalManager::Instance();
    PluginManager& hub = PluginManager::Instance();
    std::vector<AdType> loaded, shown, removed;
    hub.OnAdsLoadedHandler.AddListener([&](AdType t) { loaded.push_back(t); });
    hub.OnAdsShowHandler.AddListener([&](AdType t) { shown.push_back(t); });
    hub.OnAdsRemoveHandler.AddListener([&](AdType t) { removed.push_back(t); });
    OnOtherThread([] { vungle::Simulator::SimulatePlayable("vungle-inter", true); });
    Frames(1);
    EXPECT_EQ(loaded, std::vector<AdType>{AdType::AdTypeInterstitialAds});
    ASSERT_TRUE(ads.ShowAds(AdType::AdTypeInterstitialAds));
    EXPECT_EQ(vungle::Sdk::playCalls("vungle-inter"), 1);

    // The callback carries a placement name and the manager compares it with its own. Without that
    // comparison a foreign start would pause the game, with no matching finish to resume it.
    OnOtherThread([] { vungle::Simulator::SimulateStarted("some-other-placement"); });
    Frames(1);
    EXPECT_TRUE(shown.empty()) << "another placement's start is not ours";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);

    OnOtherThread([] { vungle::Simulator::SimulateStarted("vungle-inter"); });
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f) << "the game hears of it on the main thread";
    Frames(1);
    EXPECT_EQ(shown, std::vector<AdType>{AdType::AdTypeInterstitialAds});
    EXPECT_TRUE(hub.CheckAdIsShowed(AdType::AdTypeInterstitialAds));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_EQ(audio.calls, std::vector<std::string>{"Pause"});

    OnOtherThread([] { vungle::Simulator::SimulateFinished("vungle-inter"); });
    Frames(1);
    EXPECT_EQ(removed, std::vector<AdType>{AdType::AdTypeInterstitialAds});
    EXPECT_FALSE(hub.CheckAdIsShowed(AdType::AdTypeInterstitialAds));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"Pause", "Resume"}));
}

TEST_F(AdsManagerTest, CrossPromotionLoadFailureIsReportedAndShowsNothing) {
    AdsManager& ads = MakeAds();
    std::vector<AdType> failed;
    PluginManager::Instance().OnAdsFailedHandler.AddListener([&](AdType t) { failed.push_back(t); });
    // The failure is raised with nothing cached, so the hub receives one report and ShowAds must
    // return false without calling the SDK's show.
    OnOtherThread([] {
        chartboost::Simulator::SimulateFailedToLoad(chartboost::kDefaultLocation, chartboost::ImpressionError::NoAdFound);
    });
    EXPECT_TRUE(failed.empty()) << "reported on the main thread";
    Frames(1);
    EXPECT_EQ(failed, std::vector<AdType>{AdType::AdTypeCrosspromoAds});
    EXPECT_FALSE(ads.ShowAds(AdType::AdTypeCrosspromoAds));
    EXPECT_EQ(chartboost::Sdk::showCalls(chartboost::kDefaultLocation), 0);
}

// The banner's failure and its close reach the hub; a closing banner never touched the
// game's sound or time, so nothing resumes.
TEST_F(AdsManagerTest, BannerFailureAndCloseReachTheHubAndLeaveTheGameAlone) {
    AudioRecorder& audio = MakeAudioRecorder();
    AdsManager& ads = MakeAds();
    GlobalManager::Instance();
    PluginManager& hub = PluginManager::Instance();
    std::vector<AdType> failed, removed;
    hub.OnAdsFailedHandler.AddListener([&](AdType t) { failed.push_back(t); });
    hub.OnAdsRemoveHandler.AddListener([&](AdType t) { removed.push_back(t); });
    auto banner = ads.bannerView();
    ASSERT_TRUE(banner);
    OnOtherThread([&] { banner->SimulateFailedToLoad("no fill"); });
    Frames(1);
    EXPECT_EQ(failed, std::vector<AdType>{AdType::AdTypeBannerAds});

    // The same banner object loads after having failed, so a failure must not discard it the way
    // it destroys an interstitial.
    OnOtherThread([&] { banner->SimulateLoaded(); });
    Frames(1);
    ASSERT_TRUE(ads.ShowAds(AdType::AdTypeBannerAds));
    OnOtherThread([&] { banner->SimulateClosed(); });
    Frames(1);
    EXPECT_EQ(removed, std::vector<AdType>{AdType::AdTypeBannerAds});
    EXPECT_FALSE(hub.CheckAdIsShowed(AdType::AdTypeBannerAds));
    EXPECT_TRUE(audio.calls.empty());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

// The networks' threads keep calling while the game runs frames: every answer arrives
// once, on the main thread, and the game ends where the last answer left it.
TEST_F(AdsManagerTest, CallbacksFromAnotherThreadWhileFramesRun) {
    AudioRecorder& audio = MakeAudioRecorder();
    AdsManager& ads = MakeAds();
    GlobalManager::Instance();
    PluginManager& hub = PluginManager::Instance();
    std::vector<AdType> loaded;
    hub.OnAdsLoadedHandler.AddListener([&](AdType t) { loaded.push_back(t); });
    auto ad = LatestInterstitial();
    auto banner = ads.bannerView();
    ASSERT_TRUE(ad && banner);

    // `step` publishes the index of the last finished frame to the network thread, and `done`
    // tells the game loop that the last callback has been raised.
    std::atomic<int> step{0};
    std::atomic<bool> done{false};
    std::thread network([&] {
        // Each answer waits until the game has run a few frames since the last one.
        auto after = [&](int s) {
            while (step.load() < s) std::this_thread::sleep_for(std::chrono::microseconds(200));
        };
        ad->SimulateLoaded();
        banner->SimulateLoaded();
        chartboost::Simulator::SimulateCached(chartboost::kDefaultLocation);
        vungle::Simulator::SimulatePlayable("vungle-inter", true);
        after(3);
        ad->SimulateOpening();
        after(6);
        ad->SimulateClosed();
        // These extra callbacks crowd in right behind the close; they must neither disturb its
        // delivery nor add to the counts checked below.
        for (int i = 0; i < 50; ++i) vungle::Simulator::SimulateLog("tick");
        done = true;
    });
    bool shown = false;
    // The frame limit keeps the loop finite if an answer never arrives. It cannot strand the other
    // thread in its wait either, because the last index stored, 1999, is far above the 6 it waits
    // for, so the join returns.
    for (int frame = 0; frame < 2000 && !done.load(); ++frame) {
        Frames(1);
        if (!shown && ads.loadedInterstitials() == 1u) shown = ads.ShowAds(AdType::AdTypeInterstitialAds);
        step = frame;
    }
    network.join();
    // Callbacks raised after the loop's last frame are still queued at this point and need further
    // frames to be delivered.
    Frames(2);
    EXPECT_TRUE(shown);
    // Both networks report the same ad type, so one answer from each makes 2; a duplicated
    // delivery would make it 3.
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), AdType::AdTypeInterstitialAds), 2) << "admob and vungle, once each";
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), AdType::AdTypeBannerAds), 1);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"Pause", "Resume"}));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(hub.CheckAdIsShowed(AdType::AdTypeInterstitialAds));
    EXPECT_TRUE(ad->destroyed());
    EXPECT_TRUE(ads.ShowAds(AdType::AdTypeCrosspromoAds)) << "the cache answer arrived";
}

TEST_F(AdsManagerTest, VungleIdWithTwoFieldsNeverShows) {
    // With two fields there is no index 2, so the manager has an app id but no placement. Making
    // "unused" playable shows that the middle field is not taken in place of the missing one.
    native.AdIds({{2724, "vungle-app,unused"}});
    AdsManager& ads = MakeAds();
    EXPECT_EQ(vungle::Sdk::appId(), "vungle-app");
    vungle::Simulator::SimulatePlayable("unused", true);
    vungle::Simulator::SimulatePlayable("", true);
    Frames(1);
    EXPECT_FALSE(ads.ShowAds(AdType::AdTypeInterstitialAds));
}

TEST_F(AdsManagerTest, DebugModeWritesTheManagersLines) {
    // Both answers are set before MakeAds because the test device id is already part of the
    // request configuration when preloading ends.
    native.activity.Answer("getDebugMode", true);
    native.ads.Answer("getTestDeviceid", std::string("device-1"));
    engine::LogCapture log;
    AdsManager& ads = MakeAds();
    EXPECT_EQ(admob::MobileAds::requestConfiguration().testDeviceIds, std::vector<std::string>{"device-1"});
    ads.ShowAds(AdType::AdTypeCrosspromoAds);
    EXPECT_TRUE(log.Contains("AdsManager---> ShowAds: AdTypeCrosspromoAds"));
    EXPECT_TRUE(log.Contains("AdsManager--->PreloadCrosspromAds cb-app"));
    // The app id may appear in the debug lines, but the signature must stay out of them.
    EXPECT_FALSE(log.Contains("cb-sig"));
    EXPECT_FALSE(native.internal.calls("makeToast").empty());
}

TEST_F(AdsManagerTest, SecondAdManagerDestroysItselfAndTheFirstKeepsItsState) {
    AdsManager& first = MakeAds();
    LatestInterstitial()->SimulateLoaded();
    // The duplicate gets the name the first manager gave its own object. The weak check through
    // `copy` turns false once that object is destroyed, and three seconds cover the whole preload,
    // so a surviving duplicate would have made a second interstitial.
    auto& other = engine::SceneObject::Create("[AdsManager]");
    other.AddComponent<AdsManager>();
    engine::Ref<engine::SceneObject> copy(other);
    engine::Engine::StepSeconds(3.f);
    EXPECT_FALSE(copy);
    EXPECT_EQ(&AdsManager::Instance(), &first);
    EXPECT_EQ(first.loadedInterstitials(), 1u);
    EXPECT_EQ(admob::Simulator::Interstitials().size(), 1u) << "the copy preloaded nothing";
}

TEST_F(AdsManagerTest, ShowAdsByNameReturnsItsResult) {
    MakeAds();
    LatestInterstitial()->SimulateLoaded();
    // The script entry takes the plain number and passes the manager's result back. One ad is
    // loaded, so the first call returns true and the second, with nothing left, returns false.
    AdsManagerScript script;
    EXPECT_TRUE(script.ShowAd(2722));
    EXPECT_FALSE(script.ShowAd(2722));
}

}  // namespace
