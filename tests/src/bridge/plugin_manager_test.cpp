/*
 * Drives the PluginManager hub from both sides: messages sent by name to "[PluginManager]" play
 * the part of native replies, and the Java calls the hub makes are read back from the scripted
 * services. The hub is built by the first Instance() call, so a test that checks start-up puts the
 * scene, the services and the ads recorder in place before it. Replies are queued, so a frame has
 * to run before their effect shows. The banner request follows the scene index and stepped game
 * time, while ad events act at once on the shared listener volume.
 */
#include "src/bridge/plugin_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/platform/application.h"
#include "native_layer.h"
#include "recorders.h"
#include "src/bridge/global_manager.h"
#include "test_support.h"

namespace {

const engine::SceneRegistrar kLaunch("BridgeLaunch", [] {});
const engine::SceneRegistrar kHome("BridgeHome", [] {});

class PluginManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The order gives "BridgeLaunch" index 0 and "BridgeHome" index 1. The banner tests depend
        // on this, as the hub asks for a banner only once the index is past the launch scene.
        engine::SceneManager::SetBuildOrder({"BridgeLaunch", "BridgeHome"});
    }
};

TEST_F(PluginManagerTest, NativeRepliesRaiseTheirEventsOnTheNextFrame) {
    PluginManager& hub = PluginManager::Instance();
    int shareOk = 0, shareFail = 0, saveOk = 0, saveFail = 0;
    hub.OnShareDidSuccessed.AddListener([&] { ++shareOk; });
    hub.OnShareDidFailed.AddListener([&] { ++shareFail; });
    hub.OnImageSaveSuccessed.AddListener([&] { ++saveOk; });
    hub.OnImageSaveFailed.AddListener([&] { ++saveFail; });

    struct Case { const char* message; int* counter; };
    for (Case c : {Case{"OnShareSuccessed", &shareOk}, Case{"OnShareFailed", &shareFail},
                   Case{"OnSaveImageSuccessed", &saveOk}, Case{"OnSaveImageFailed", &saveFail}}) {
        SCOPED_TRACE(c.message);
        // Taken before the message so that the two checks tell a queued reply from one raised
        // inside SendMessage: unchanged at first, one more after the frame.
        int before = *c.counter;
        engine::AndroidRuntime::SendMessage("[PluginManager]", c.message, "any text");
        EXPECT_EQ(*c.counter, before) << "native replies wait for the main thread";
        Frames(1);
        EXPECT_EQ(*c.counter, before + 1);
    }
    // The loop looks at just the counter of its own case. A total of 4 for four messages shows
    // that no message also raised one of the other events.
    EXPECT_EQ(shareOk + shareFail + saveOk + saveFail, 4);
}

TEST_F(PluginManagerTest, NewsBlastAndRatingFlagsFollowTheirMessages) {
    PluginManager& hub = PluginManager::Instance();
    struct Case { const char* message; bool newsblast; bool rate; };
    // The rows share one hub, so each starts from the flags the last one left. "NBViewDidShow"
    // comes back before each closing message to make the false that follows a real change, and the
    // last two rows do the same for the rating flag.
    const Case cases[] = {
        {"NBViewDidShow", true, false},
        {"NBViewDidNotShow", false, false},
        {"NBViewDidShow", true, false},
        {"NBViewDidClickCancel", false, false},
        {"NBViewDidShow", true, false},
        {"viewDidClickOK", false, false},
        {"willShowStoreProductViewController", false, true},
        {"dismissedStoreProductViewController", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        engine::AndroidRuntime::SendMessage("[PluginManager]", c.message);
        Frames(1);
        EXPECT_EQ(hub.newsblastIsShow(), c.newsblast);
        EXPECT_EQ(hub.isShowRate(), c.rate);
    }
}

TEST_F(PluginManagerTest, PermissionAnswersReachTheAssignedSlotEachTime) {
    NativeLayer native = NativeLayer::Install();
    PluginManager& hub = PluginManager::Instance();
    // The frame uses up this reply while the slot is still empty. If it were kept for later, the
    // answers below would hold four entries instead of three.
    engine::AndroidRuntime::SendMessage("[PluginManager]", "onPermissionGranted", "100");
    Frames(1);  // nothing assigned: nothing happens

    std::vector<bool> answers;
    hub.OnPermissionAction = [&](bool granted) { answers.push_back(granted); };
    hub.RequestPermission();
    auto reg = native.permission.calls("setGameObjectName");
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(std::get<std::string>(reg[0].args[0]), "[PluginManager]");
    // std::get throws when the argument holds another type, so these lines fix the Java signature
    // as well as the values: a 32-bit request code followed by a 64-bit number.
    auto req = native.permission.calls("requestRuntimePermissionsForPlume3D");
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(std::get<std::int32_t>(req[0].args[0]), 100);
    EXPECT_EQ(std::get<std::int64_t>(req[0].args[1]), 8388608);

    // Three replies inside one frame must arrive in the order sent, and the slot must stay
    // assigned after the first answer. A slot cleared after use would leave just one entry.
    engine::AndroidRuntime::SendMessage("[PluginManager]", "onPermissionGranted", "100");
    engine::AndroidRuntime::SendMessage("[PluginManager]", "onPermissionDenied", "100");
    engine::AndroidRuntime::SendMessage("[PluginManager]", "onPermissionGranted", "100");
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
}

TEST_F(PluginManagerTest, BannerIsAskedForOnceAfterTheLaunchScene) {
    ShowAdsRecorder& ads = MakeShowAdsRecorder();
    engine::SceneManager::LoadSceneNow("BridgeLaunch");
    PluginManager::Instance();
    Frames(200);  // over 3 s at index 0
    EXPECT_TRUE(ads.requests.empty());

    engine::SceneManager::LoadSceneNow("BridgeHome");
    // The two steps add up to 1.6 s, a little over the 1.5 s between checks, so one check falls
    // inside them wherever the 200 frames before left the timer.
    engine::Engine::StepSeconds(1.4f);
    engine::Engine::StepSeconds(0.2f);
    ASSERT_EQ(ads.requests, std::vector<int>{2720}) << "asked at the first check after index 1, within 1.5 s";
    // Leaving and entering index 1 again would set off a hub that asks on each scene change, and
    // the 5 s leave room for three more checks.
    engine::SceneManager::LoadSceneNow("BridgeLaunch");
    engine::SceneManager::LoadSceneNow("BridgeHome");
    engine::Engine::StepSeconds(5.f);
    EXPECT_EQ(ads.requests.size(), 1u) << "never asked again";
}

TEST_F(PluginManagerTest, BannerCheckStandsStillAtTimeScaleZero) {
    ShowAdsRecorder& ads = MakeShowAdsRecorder();
    PluginManager::Instance();
    engine::SceneManager::LoadSceneNow("BridgeHome");
    // At scale 0 the 3 s of steps add no game time, so the check does not come due. The second
    // half shows that the hub was merely waiting and asks once time runs again.
    engine::Time::setTimeScale(0.f);
    engine::Engine::StepSeconds(3.f);
    EXPECT_TRUE(ads.requests.empty());
    engine::Time::setTimeScale(1.f);
    engine::Engine::StepSeconds(1.6f);
    EXPECT_EQ(ads.requests.size(), 1u);
}

TEST_F(PluginManagerTest, CreatedAfterTheLaunchSceneAsksForTheBannerBeforeTheHandshake) {
    NativeLayer native = NativeLayer::Install();
    engine::SceneManager::LoadSceneNow("BridgeHome");
    ShowAdsRecorder& ads = MakeShowAdsRecorder();
    // 99 is a count the handshake cannot reach here, so reading 0 later proves both that the
    // request callback ran and that no handshake had been made by then.
    std::size_t handshakesAtRequest = 99;
    ads.onRequest = [&] { handshakesAtRequest = native.launch.calls("plumeIsReady").size(); };
    // No frame runs after this call, so the banner request, the registration with the ads service
    // and the handshake must all happen while the hub is being created.
    PluginManager::Instance();
    EXPECT_EQ(ads.requests, std::vector<int>{2720});
    EXPECT_EQ(handshakesAtRequest, 0u);
    EXPECT_EQ(native.launch.calls("plumeIsReady").size(), 1u);
    auto reg = native.ads.calls("setGameObjName");
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(std::get<std::string>(reg[0].args[0]), "[PluginManager]");
}

TEST_F(PluginManagerTest, HandshakeWithoutTheJavaLayerOnlyLogs) {
    engine::LogCapture log;
    // No native layer is installed, so the handshake finds no Java object. The hub has to log
    // that, stay usable under its own name and leave no recorded call. The log text is matched
    // letter for letter.
    PluginManager& hub = PluginManager::Instance();
    EXPECT_TRUE(log.Contains("Something is wrong while atempt to notify plume is ready "));
    EXPECT_EQ(hub.gameObject().name(), "[PluginManager]");
    EXPECT_TRUE(engine::AndroidRuntime::AllCalls().empty());
}

TEST_F(PluginManagerTest, SecondHubDestroysItself) {
    PluginManager& first = PluginManager::Instance();
    auto& other = engine::SceneObject::Create("copy");
    other.AddComponent<PluginManager>();
    // The Ref turns false once its object is destroyed, which is how the test sees the copy go.
    // That takes a frame, and Instance() must still give the first hub afterwards.
    engine::Ref<engine::SceneObject> copy(other);
    Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(&PluginManager::Instance(), &first);
}

TEST_F(PluginManagerTest, FullScreenAdsMuteTheListenerAndBannersDoNot) {
    PluginManager& hub = PluginManager::Instance();
    std::vector<AdType> shown, removed;
    hub.OnAdsShowHandler.AddListener([&](AdType t) { shown.push_back(t); });
    hub.OnAdsRemoveHandler.AddListener([&](AdType t) { removed.push_back(t); });
    // A volume other than 1 shows that closing an ad brings back the earlier value and does not
    // simply set full volume.
    engine::AudioListener::setVolume(0.6f);

    hub.OnAdsExpanded(AdType::AdTypeBannerAds);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.6f);
    EXPECT_TRUE(hub.CheckAdIsShowed(AdType::AdTypeBannerAds));
    EXPECT_FALSE(hub.CheckScreenAdIsShowed());

    hub.OnAdsExpanded(AdType::AdTypeInterstitialAds);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.f);
    EXPECT_TRUE(hub.CheckScreenAdIsShowed());
    // The banner is still open here, so the full-screen check has to look at the kinds of ad that
    // are open and not at whether there is one at all.
    hub.OnAdsCollapsed(AdType::AdTypeInterstitialAds);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.6f);
    EXPECT_FALSE(hub.CheckScreenAdIsShowed());

    hub.OnAdsCollapsed(AdType::AdTypeBannerAds);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.6f);
    EXPECT_FALSE(hub.CheckAdIsShowed(AdType::AdTypeBannerAds));
    EXPECT_EQ(shown, (std::vector<AdType>{AdType::AdTypeBannerAds, AdType::AdTypeInterstitialAds}));
    EXPECT_EQ(removed, (std::vector<AdType>{AdType::AdTypeInterstitialAds, AdType::AdTypeBannerAds}));
}

TEST_F(PluginManagerTest, OverlappingOrUnpairedAdEventsKeepTheSound) {
    PluginManager& hub = PluginManager::Instance();
    engine::AudioListener::setVolume(0.8f);
    hub.OnAdsCollapsed(AdType::AdTypeCrosspromoAds);  // a close with no opening
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.8f);

    hub.OnAdsExpanded(AdType::AdTypeInterstitialAds);
    // The second full-screen ad opens while the volume is already 0. If that 0 were saved as the
    // value to restore, the last close would leave the game silent; the 0.8 has to survive both
    // openings and return with the last close.
    hub.OnAdsExpanded(AdType::AdTypeCrosspromoAds);
    hub.OnAdsCollapsed(AdType::AdTypeCrosspromoAds);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.f) << "the interstitial is still up";
    hub.OnAdsCollapsed(AdType::AdTypeInterstitialAds);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.8f);
}

TEST_F(PluginManagerTest, OffDeviceWrappersCallNothing) {
    // The services exist although the platform is Linux, so a wrapper that skipped its platform
    // test would leave a recorded call. Empty return values alone prove nothing, as an unscripted
    // service answers with them too; the loop at the end is the real check.
    NativeLayer native = NativeLayer::Install(engine::RuntimePlatform::LinuxPlayer);
    PluginManager& hub = PluginManager::Instance();
    hub.internalSDk().popAlertDialog("hi");
    hub.internalSDk().rateUs();
    hub.sharePlugin().ShareToFacebook("m", "/p.png");
    hub.RequestPermission();
    EXPECT_FALSE(hub.HasRated());
    EXPECT_EQ(hub.adsPlugin().GetAdId(2722), "");
    EXPECT_FALSE(hub.adsPlugin().getDebugMode());
    EXPECT_FALSE(hub.internalSDk().isTablet());
    EXPECT_EQ(hub.internalSDk().densityScale(), 0.f);
    EXPECT_EQ(hub.sharePlugin().gameObjectName(), "[PluginManager]");
    EXPECT_EQ(hub.permissiom().gameObjectName(), "[PluginManager]");
    for (const engine::JavaCall& c : engine::AndroidRuntime::AllCalls())
        EXPECT_EQ(c.method, "plumeIsReady") << "only the handshake, which has no platform test";
}

}  // namespace
