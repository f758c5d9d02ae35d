/*
 * Keeps one hub object alive across scenes and routes traffic between the game and the native
 * wrappers. Awake claims the global reference, starts the banner check and reports readiness;
 * Instance() depends on that claim. Outgoing calls go through wrappers built on first use, and
 * native answers come back through the message table. Ad events update a count of open ads per
 * type, which decides when the listener is muted and restored, before the game's handlers are
 * told.
 */
#include "src/bridge/plugin_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/android_java.h"
#include "engine/platform/application.h"
#include "src/bridge/android_helper.h"
#include "src/bridge/bridge_platform.h"
#include "src/bridge/permission.h"

namespace {
engine::Ref<PluginManager> g_instance;
// The comma expression exists to run OnReset during static initialisation; its value is just true.
// The callback drops the reference on an engine reset, so that the next Instance() makes a new
// hub.
const bool kReset = (engine::Engine::OnReset([] { g_instance.reset(); }), true);
}  // namespace

// The strings are matched against what senders use, so their mixed capitalisation must stay. The
// two save-image names are also sent by ShareControllerScript::SaveImage, so a rename has to reach
// both places.
void PluginManager::Messages(engine::MessageTable& t) {
    t.on("NBViewDidShow", &PluginManager::NBViewDidShow);
    t.on("NBViewDidNotShow", &PluginManager::NBViewDidNotShow);
    t.on("NBViewDidClickCancel", &PluginManager::NBViewDidClickCancel);
    t.on("viewDidClickOK", &PluginManager::viewDidClickOK);
    t.on("willShowStoreProductViewController", &PluginManager::willShowStoreProductViewController);
    t.on("dismissedStoreProductViewController", &PluginManager::dismissedStoreProductViewController);
    t.on("OnShareSuccessed", &PluginManager::OnShareSuccessed);
    t.on("OnShareFailed", &PluginManager::OnShareFailed);
    t.on("OnSaveImageSuccessed", &PluginManager::OnSaveImageSuccessed);
    t.on("OnSaveImageFailed", &PluginManager::OnSaveImageFailed);
    t.on("onPermissionGranted", &PluginManager::onPermissionGranted);
    t.on("onPermissionDenied", &PluginManager::onPermissionDenied);
}

PluginManager& PluginManager::Instance() {
    // The dereference below relies on Awake having run inside AddComponent, since Awake is what
    // sets g_instance.
    if (!g_instance) engine::SceneObject::Create("[PluginManager]").AddComponent<PluginManager>();
    return *g_instance;
}

// Unlike Instance(), this never creates a hub: it gives null before the first one wakes and after
// it is destroyed.
PluginManager* PluginManager::m_instance() { return g_instance.get(); }

void PluginManager::Awake() {
    // A second hub destroys its own object and returns before starting anything, so the banner
    // routine and the ready call belong to the first one alone.
    if (g_instance && g_instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    // The name must be set before any wrapper is made, because wrappers pass gameObject().name()
    // to the native side, and notifyPlumeIsReady below already makes the ads wrapper.
    gameObject().setName("[PluginManager]");
    g_instance = this;
    engine::DontDestroyOnLoad(gameObject());
    StartCoroutine(CheckIfBannerCanShow());
    notifyPlumeIsReady();
}

void PluginManager::OnDestroy() {
    // The comparison keeps a destroyed duplicate from clearing the reference to the live hub.
    if (g_instance.get() == this) g_instance.reset();
}

engine::Routine PluginManager::CheckIfBannerCanShow() {
    while (true) {
        // The check comes before the wait, and the threshold is read again on each pass. With the
        // default of 1, build index 0 leads to another wait, while index 1 requests the banner and
        // ends the routine for good.
        if (engine::SceneManager::GetActiveScene().buildIndex() >= showBannerSceneIdx) {
            adsPlugin().ShowAd(static_cast<int>(AdType::AdTypeBannerAds));
            co_return;
        }
        co_await engine::WaitSeconds(1.5f);
    }
}

void PluginManager::notifyPlumeIsReady() {
    // The ads wrapper is made first, so it exists by the time the launch activity hears that the
    // game is ready. An exception from either step is logged and goes no further, which lets Awake
    // finish.
    try {
        (void)adsPlugin();
        AndroidHelper::getLaunchActivity().Call("plumeIsReady");
    } catch (const std::exception&) {
        engine::Log::Info("Something is wrong while atempt to notify plume is ready ");
    }
}

// ------------------------------------------------------------------ wrappers

AdsManagerScript& PluginManager::adsPlugin() {
    // The object name is handed over once, when the wrapper is made; renaming the object later
    // does not reach the native side. The next five accessors follow the same pattern.
    if (!m_adsPlugin) {
        m_adsPlugin = std::make_unique<AdsManagerScript>();
        m_adsPlugin->SetGameObjectName(gameObject().name());
    }
    return *m_adsPlugin;
}

InternalSDKManagerScript& PluginManager::internalSDk() {
    if (!m_internalSDk) {
        m_internalSDk = std::make_unique<InternalSDKManagerScript>();
        m_internalSDk->setGameObjectNameForInternal(gameObject().name());
    }
    return *m_internalSDk;
}

ShareControllerScript& PluginManager::sharePlugin() {
    if (!m_sharePlugin) {
        m_sharePlugin = std::make_unique<ShareControllerScript>();
        m_sharePlugin->SetGameObjectNameForShare(gameObject().name());
    }
    return *m_sharePlugin;
}

RuntimePermissionScript& PluginManager::permissiom() {
    if (!m_permissiom) {
        m_permissiom = std::make_unique<RuntimePermissionScript>();
        m_permissiom->setGameObjectName(gameObject().name());
    }
    return *m_permissiom;
}

RateToolScript& PluginManager::rateTool() {
    if (!m_rateTool) {
        m_rateTool = std::make_unique<RateToolScript>();
        m_rateTool->SetGameObjectNameForRT(gameObject().name());
    }
    return *m_rateTool;
}

NewsBlastScript& PluginManager::newsBlast() {
    if (!m_newsBlast) {
        m_newsBlast = std::make_unique<NewsBlastScript>();
        m_newsBlast->SetGameObjectNameForNB(gameObject().name());
    }
    return *m_newsBlast;
}

AnalyticsSDKScript& PluginManager::analyticsPlugin() {
    // This wrapper and the more-games one below are given no object name, unlike the six above.
    if (!m_analyticsPlugin) m_analyticsPlugin = std::make_unique<AnalyticsSDKScript>();
    return *m_analyticsPlugin;
}

MoreGameManagerScript& PluginManager::moreGame() {
    if (!m_moreGamePage) m_moreGamePage = std::make_unique<MoreGameManagerScript>();
    return *m_moreGamePage;
}

// ------------------------------------------------------------------ queries and requests

bool PluginManager::netAvailable() {
    // Any connection counts here, mobile data included, whereas isWifi accepts only the local area
    // network.
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool PluginManager::isWifi() {
    return engine::Application::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void PluginManager::RateUs() { Instance().internalSDk().rateUs(); }

bool PluginManager::HasRated() { return rateTool().HasRated(); }

void PluginManager::RequestPermission() { permissiom().requestRuntimePermissions(100, kWriteExternalStorage); }

void PluginManager::QuitGame() {
    try {
        AndroidHelper::getObj().Call("quitGame");
    } catch (const engine::JavaError&) {
        // The bare throw passes the same JavaError on to the caller when this is not a desktop.
        if (!BridgePlatform::OnDesktop()) throw;
        engine::Application::Quit();
    }
}

bool PluginManager::CheckScreenAdIsShowed() const {
    // The count has to be tested, not just the key, because a type stays in the map with 0 after
    // its ads close. A banner count of 1 alone gives false.
    for (auto& [type, open] : m_adsShowedKV)
        if (open > 0 && type != AdType::AdTypeBannerAds) return true;
    return false;
}

bool PluginManager::CheckAdIsShowed(AdType type) const {
    // A lookup with find adds no entry, so a type that was never opened gives false and leaves the
    // map as it was.
    auto it = m_adsShowedKV.find(type);
    return it != m_adsShowedKV.end() && it->second > 0;
}

// ------------------------------------------------------------------ ad events

void PluginManager::OnAdsLoaded(AdType type) { OnAdsLoadedHandler.Invoke(type); }

void PluginManager::OnAdsFailed(AdType type) { OnAdsFailedHandler.Invoke(type); }

void PluginManager::OnAdsExpanded(AdType type) {
    engine::Log::Info("---OnAdsExpanded: " + AdTypeName(type));
    // The volume is saved when the first full-screen ad opens, so that a second one
    // opening on top does not save the muted volume.
    bool screenAdWasOpen = CheckScreenAdIsShowed();
    // The count goes up only after the check above. In the other order the new ad would count as
    // already open, and the volume would never be saved or muted.
    ++m_adsShowedKV[type];
    if (type != AdType::AdTypeBannerAds && !screenAdWasOpen) {
        m_Vol = engine::AudioListener::volume();
        m_volSaved = true;
        engine::AudioListener::setVolume(0.f);
    }
    OnAdsShowHandler.Invoke(type);
}

void PluginManager::OnAdsCollapsed(AdType type) {
    engine::Log::Info("---OnAdsCollapsed: " + AdTypeName(type));
    // An unseen type is inserted with 0, and the guard stops an unmatched close there; at -1, the
    // next opening would reach only 0 and look closed. With volume 0.8, two openings give 1, then
    // 2; the first close leaves 1 and stays muted, the second leaves 0 and restores 0.8.
    int& open = m_adsShowedKV[type];
    if (open > 0) --open;
    // Restored when the last full-screen ad closes; a close without an opening leaves
    // the volume alone.
    if (type != AdType::AdTypeBannerAds && m_volSaved && !CheckScreenAdIsShowed()) {
        engine::AudioListener::setVolume(m_Vol);
        m_volSaved = false;
    }
    // Handlers run last, so they already see the lowered count and any restored volume.
    OnAdsRemoveHandler.Invoke(type);
}
