/*
 * Sends ad events into the PluginManager and checks what the GlobalManager makes of them: sound
 * paused through the audio object and game time stopped through Time::timeScale. The recorders
 * stand in for the audio and ad managers and are found by object name, so each is created before
 * the code that looks it up. Later tests cover a duplicate manager, the foreground message from
 * the Java side and the route of ShowAd to the ad manager.
 */
#include "src/bridge/global_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/platform/application.h"
#include "native_layer.h"
#include "recorders.h"
#include "src/bridge/plugin_manager.h"
#include "test_support.h"

namespace {

using GlobalManagerTest = testing_support::EngineTest;

TEST_F(GlobalManagerTest, FullScreenAdsPauseSoundAndTimeButCrossPromotionKeepsTime) {
    struct Case {
        AdType type;
        std::vector<std::string> audioWhileOpen;
        float timeScaleWhileOpen;
        // The recorder is not emptied between the two checks, so this list repeats the Pause from
        // the opening.
        std::vector<std::string> audioAfter;
    };
    const Case cases[] = {
        {AdType::AdTypeInterstitialAds, {"Pause"}, 0.f, {"Pause", "Resume"}},
        {AdType::AdTypeCrosspromoAds, {"Pause"}, 1.f, {"Pause", "Resume"}},
        {AdType::AdTypeBannerAds, {}, 1.f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AdTypeName(c.type));
        // Without a reset, the managers and the recorder of the previous case would live on and
        // carry their calls into this one.
        engine::Engine::Reset();
        AudioRecorder& audio = MakeAudioRecorder();
        GlobalManager::Instance();
        PluginManager& hub = PluginManager::Instance();
        hub.OnAdsExpanded(c.type);
        EXPECT_EQ(audio.calls, c.audioWhileOpen);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.timeScaleWhileOpen);
        hub.OnAdsCollapsed(c.type);
        EXPECT_EQ(audio.calls, c.audioAfter);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    }
}

TEST_F(GlobalManagerTest, ClosingAnInterstitialSetsTimeScaleOneWhateverItWas) {
    GlobalManager::Instance();
    PluginManager& hub = PluginManager::Instance();
    hub.OnAdsExpanded(AdType::AdTypeInterstitialAds);
    engine::Time::setTimeScale(0.f);  // the game's own pause meanwhile
    hub.OnAdsCollapsed(AdType::AdTypeInterstitialAds);
    // Closing writes a fixed 1 and does not restore an earlier scale, so the 0 set while the ad
    // was open is lost.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(GlobalManagerTest, OverlappingAdsResumeOnlyWhenTheLastClosesAndAnUnpairedCloseDoesNothing) {
    engine::LogCapture log;
    log.Quiet();
    AudioRecorder& audio = MakeAudioRecorder();
    GlobalManager::Instance();
    PluginManager& hub = PluginManager::Instance();
    // Comes before the first opening on purpose: if it lowered a count to -1, the openings below
    // would be one short and the sound would resume too early.
    hub.OnAdsCollapsed(AdType::AdTypeInterstitialAds);  // never opened
    EXPECT_TRUE(audio.calls.empty());

    hub.OnAdsExpanded(AdType::AdTypeInterstitialAds);
    hub.OnAdsExpanded(AdType::AdTypeInterstitialAds);
    hub.OnAdsExpanded(AdType::AdTypeCrosspromoAds);
    hub.OnAdsCollapsed(AdType::AdTypeInterstitialAds);
    hub.OnAdsCollapsed(AdType::AdTypeCrosspromoAds);
    // Three openings gave a single Pause. Of two interstitials and one cross promotion, one of
    // each has closed, which leaves 2 + 1 - 2 = 1 ad open.
    EXPECT_EQ(audio.calls, std::vector<std::string>{"Pause"}) << "one interstitial is still open";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(hub.CheckScreenAdIsShowed());

    hub.OnAdsCollapsed(AdType::AdTypeInterstitialAds);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"Pause", "Resume"}));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(hub.CheckScreenAdIsShowed());
}

TEST_F(GlobalManagerTest, WithoutAudioManagerTimeStillStops) {
    engine::LogCapture log;
    log.Quiet();
    // The capture has to exist before this line, because the error checked below is logged while
    // the manager is being created.
    GlobalManager& gm = GlobalManager::Instance();
    EXPECT_FALSE(gm.audioManager);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "adsManager is null"));
    PluginManager::Instance().OnAdsExpanded(AdType::AdTypeInterstitialAds);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    PluginManager::Instance().OnAdsCollapsed(AdType::AdTypeInterstitialAds);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(GlobalManagerTest, SecondCopyDestroysItselfAndDoesNotPauseTwice) {
    AudioRecorder& audio = MakeAudioRecorder();
    GlobalManager& first = GlobalManager::Instance();
    engine::Ref<engine::SceneObject> audioObj(audio.gameObject());
    auto& copyObj = engine::SceneObject::Create("copy");
    copyObj.AddComponent<GlobalManager>();
    engine::Ref<engine::SceneObject> copy(copyObj);
    // The ad opens before the frame that removes the copy, so a copy that also listened for ads
    // would add a second Pause.
    PluginManager::Instance().OnAdsExpanded(AdType::AdTypeInterstitialAds);
    EXPECT_EQ(audio.calls, std::vector<std::string>{"Pause"});
    Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(&GlobalManager::Instance(), &first);
    // audioManager refers to the scene object and not to its AudioRecorder component, hence the
    // Ref to gameObject() above.
    EXPECT_EQ(first.audioManager.get(), audioObj.get());
}

TEST_F(GlobalManagerTest, ForegroundMessageRaisesOnAppResume) {
    GlobalManager& gm = GlobalManager::Instance();
    int resumed = 0;
    gm.onAppResume.Bind([&] { ++resumed; });
    // The message is addressed by object name, so renaming the manager's object would break this
    // route.
    engine::AndroidRuntime::SendMessage("[GlobalManager]", "OnApplicationWillEnterForeground");
    Frames(1);
    EXPECT_EQ(resumed, 1);
}

TEST_F(GlobalManagerTest, ShowAdReachesTheAdManagerByName) {
    ShowAdsRecorder& ads = MakeShowAdsRecorder();
    AdsManagerScript script;
    EXPECT_TRUE(script.ShowAd(2722));
    // With the answer switched, a false result shows that ShowAd hands back what the component
    // returned and not merely that it was reached.
    ads.answer = false;
    EXPECT_FALSE(script.ShowAd(2725));
    EXPECT_EQ(ads.requests, (std::vector<int>{2722, 2725}));

    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    EXPECT_FALSE(script.ShowAd(2720));
    // The recorder still answers false, so the result above proves nothing by itself; the request
    // count staying at 2 does.
    EXPECT_EQ(ads.requests.size(), 2u) << "the editor never reaches the ad manager";
}

TEST_F(GlobalManagerTest, ShowAdIsFalseWithoutAnAdManagerOrItsOperation) {
    engine::LogCapture log;
    log.Quiet();
    AdsManagerScript script;
    EXPECT_FALSE(script.ShowAd(2722));  // none at the global manager's creation

    engine::Engine::Reset();
    auto& o = engine::SceneObject::Create("[AdsManager]");
    // The object is found by name this time, but its message table holds only Pause and Resume, so
    // ShowAd must turn the unanswered call into false.
    o.AddComponent<AudioRecorder>();  // some component without ShowAds
    EXPECT_FALSE(script.ShowAd(2722));
}

}  // namespace
