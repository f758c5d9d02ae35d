// PluginManager: the hub of the native bridge on the persistent object
// "[PluginManager]". It makes the wrappers of the native services on first use (handing
// them its object's name as the target of native answers), tells the launch activity
// that the game is ready, asks once for the banner when a scene of build index 1 or more
// is active (checked every 1.5 s of game time), turns native answers (messages by
// method name) into typed events, and relays the ad manager's ad events on the main
// thread, muting the listener while a full-screen ad is open.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "src/bridge/ad_type.h"
#include "src/bridge/ads_manager_script.h"
#include "src/bridge/analytics_sdk_script.h"
#include "src/bridge/internal_sdk_manager_script.h"
#include "src/bridge/more_game_manager_script.h"
#include "src/bridge/news_blast_script.h"
#include "src/bridge/rate_tool_script.h"
#include "src/bridge/runtime_permission_script.h"
#include "src/bridge/share_controller_script.h"

class PluginManager : public engine::Component {
public:
    // The live hub; made on a new object when there is none.
    static PluginManager& Instance();
    static PluginManager* m_instance();

    int showBannerSceneIdx = 1;

    // Wrappers, made on first use.
    AdsManagerScript& adsPlugin();
    InternalSDKManagerScript& internalSDk();
    ShareControllerScript& sharePlugin();
    RuntimePermissionScript& permissiom();
    RateToolScript& rateTool();
    NewsBlastScript& newsBlast();
    AnalyticsSDKScript& analyticsPlugin();
    MoreGameManagerScript& moreGame();

    static bool netAvailable();
    static bool isWifi();
    bool newsblastIsShow() const { return m_newsblastIsShow; }
    bool isShowRate() const { return m_isShowRate; }

    void RateUs();
    bool HasRated();
    // Write access to external storage (request 100, mask kWriteExternalStorage); the
    // answer arrives as "onPermissionGranted" / "onPermissionDenied".
    void RequestPermission();
    // Asks the native side to end the app. Where there is no Java layer: on a desktop
    // the game's own loop ends; elsewhere the Java failure goes to the caller.
    void QuitGame();

    bool CheckScreenAdIsShowed() const;
    bool CheckAdIsShowed(AdType type) const;

    // Ad events from the ad manager, on the main thread.
    void OnAdsLoaded(AdType type);
    void OnAdsFailed(AdType type);
    void OnAdsExpanded(AdType type);
    void OnAdsCollapsed(AdType type);

    engine::Event<AdType> OnAdsLoadedHandler, OnAdsFailedHandler, OnAdsShowHandler, OnAdsRemoveHandler;
    engine::Event<> OnImageSaveSuccessed, OnImageSaveFailed, OnShareDidSuccessed, OnShareDidFailed;
    // The one receiver of the next permission answers; callers assign it before
    // RequestPermission. Nothing clears it.
    std::function<void(bool)> OnPermissionAction;

    float savedVolume() const { return m_Vol; }

    void Awake() override;
    void OnDestroy() override;

    static void Messages(engine::MessageTable& t);

private:
    engine::Routine CheckIfBannerCanShow();
    void notifyPlumeIsReady();

    // Native answers.
    void NBViewDidShow() { m_newsblastIsShow = true; }
    void NBViewDidNotShow() { m_newsblastIsShow = false; }
    void NBViewDidClickCancel() { m_newsblastIsShow = false; }
    void viewDidClickOK() { m_newsblastIsShow = false; }
    void willShowStoreProductViewController() { m_isShowRate = true; }
    void dismissedStoreProductViewController() { m_isShowRate = false; }
    void OnShareSuccessed() { OnShareDidSuccessed.Invoke(); }
    void OnShareFailed() { OnShareDidFailed.Invoke(); }
    void OnSaveImageSuccessed() { OnImageSaveSuccessed.Invoke(); }
    void OnSaveImageFailed() { OnImageSaveFailed.Invoke(); }
    void onPermissionGranted() {
        if (OnPermissionAction) OnPermissionAction(true);
    }
    void onPermissionDenied() {
        if (OnPermissionAction) OnPermissionAction(false);
    }

    // Open ads per type, counted: two interstitials over each other need two closes.
    std::map<AdType, int> m_adsShowedKV;
    float m_Vol = 0.f;
    bool m_volSaved = false;
    bool m_newsblastIsShow = false;
    bool m_isShowRate = false;
    std::unique_ptr<AdsManagerScript> m_adsPlugin;
    std::unique_ptr<InternalSDKManagerScript> m_internalSDk;
    std::unique_ptr<ShareControllerScript> m_sharePlugin;
    std::unique_ptr<RuntimePermissionScript> m_permissiom;
    std::unique_ptr<RateToolScript> m_rateTool;
    std::unique_ptr<NewsBlastScript> m_newsBlast;
    std::unique_ptr<AnalyticsSDKScript> m_analyticsPlugin;
    std::unique_ptr<MoreGameManagerScript> m_moreGamePage;
};
