/*
 * Applies the frame rate and touch settings and turns the hub's ad events into pausing and
 * resuming the game. Awake claims the shared reference, and OnEnable relies on that to tell the
 * live manager from a duplicate before it subscribes. Two counters carry the state between events:
 * open full-screen ads drive the sound, and those that also stop time drive the time scale.
 */
#include "src/bridge/global_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "src/bridge/plugin_manager.h"
#include "src/bridge/bridge_platform.h"

namespace {
engine::Ref<GlobalManager> g_instance;
const bool kReset = (engine::Engine::OnReset([] { g_instance.reset(); }), true);
}  // namespace

GlobalManager& GlobalManager::Instance() {
    // Awake sets g_instance, so it must have run by the time AddComponent returns; the next line
    // dereferences the reference.
    if (!g_instance) engine::SceneObject::Create("[GlobalManager]").AddComponent<GlobalManager>();
    return *g_instance;
}

GlobalManager* GlobalManager::m_instance() { return g_instance.get(); }

void GlobalManager::Awake() {
    // A duplicate leaves before it touches the settings or the shared reference.
    if (g_instance && g_instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    gameObject().setName("[GlobalManager]");
    g_instance = this;
    engine::DontDestroyOnLoad(gameObject());
    engine::Application::setTargetFrameRate(frameRate);
    engine::Input::setMultiTouchEnabled(multiTouchEnabled);
    // A reference that is already set is kept; the search by name only fills an empty one.
    if (!adsManager) adsManager = engine::SceneObject::Find("[AdsManager]");
    if (!adsManager && !BridgePlatform::InEditor()) engine::Log::Error("adsManager is null");
    if (!audioManager) audioManager = engine::SceneObject::Find("[AudioManager]");
}

void GlobalManager::OnEnable() {
    // A second copy destroys itself in Awake and must not pause the game meanwhile.
    if (g_instance.get() != this || subscribed_) return;
    subscribed_ = true;
    PluginManager& hub = PluginManager::Instance();
    hub.OnAdsShowHandler.AddListener(this, &GlobalManager::OnAdsShow);
    hub.OnAdsRemoveHandler.AddListener(this, &GlobalManager::OnAdsRemoved);
}

void GlobalManager::OnDestroy() {
    // A dying duplicate must not clear the reference to the live manager.
    if (g_instance.get() == this) g_instance.reset();
}

void GlobalManager::OnAdsShow(AdType type) {
    if (type == AdType::AdTypeBannerAds) return;
    // Sound and time stop with the first ad that opens and come back with the last close.
    if (openScreenAds_++ == 0)
        if (engine::SceneObject* audio = audioManager.get())
            audio->SendMessage("Pause", {}, engine::SendMessageOptions::RequireReceiver);
    if (type != AdType::AdTypeCrosspromoAds) {
        ++openTimeStoppingAds_;
        engine::Time::setTimeScale(0.f);
    }
}

void GlobalManager::OnAdsRemoved(AdType type) {
    if (type == AdType::AdTypeBannerAds) return;
    const bool stopsTime = type != AdType::AdTypeCrosspromoAds;
    // Checked before either counter is lowered, so a stray close cannot take them below zero or
    // resume the game early.
    if (openScreenAds_ == 0 || (stopsTime && openTimeStoppingAds_ == 0)) {
        engine::Log::Warning("ad closed that was never shown: " + std::to_string(static_cast<int>(type)));
        return;
    }
    if (--openScreenAds_ == 0)
        if (engine::SceneObject* audio = audioManager.get())
            audio->SendMessage("Resume", {}, engine::SendMessageOptions::RequireReceiver);
    // With an interstitial and a cross-promotion ad both open the counters are 2 and 1; closing
    // the interstitial leaves 1 and 0, so time runs again while the sound waits for the other
    // close.
    if (stopsTime && --openTimeStoppingAds_ == 0) engine::Time::setTimeScale(1.f);
}
