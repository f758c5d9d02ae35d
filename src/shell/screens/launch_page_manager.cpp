#include "src/shell/screens/launch_page_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/io/player_prefs.h"
#include "engine/platform/application.h"
#include "src/bridge/ads/ads_manager.h"
#include "src/bridge/global_manager.h"
#include "src/bridge/plugin_manager.h"
#include "src/core/audio_manager.h"
#include "src/core/unlock_manager.h"
#include "src/ui/loading.h"

void LaunchPageManager::Start() { StartCoroutine(StartUp()); }

engine::Routine LaunchPageManager::StartUp() {
    engine::Application::setTargetFrameRate(60);
    engine::Input::setMultiTouchEnabled(false);
    UnlockManager::instance().Init();
    // The bridge starts with the game: the ready hand-shake and the banner check run
    // from launch, not from the first tap on Play.
    // The audio and ad managers come before the global manager, which looks both up once,
    // when it is made.
    AudioManager::Instance();
    PluginManager::Instance();
    AdsManager::Instance();
    GlobalManager::Instance();
    co_await engine::WaitSeconds(0.12f);
    engine::AudioListener::setVolume(static_cast<float>(engine::PlayerPrefs::GetInt("audio", 1)));
    AudioManager::Instance().setBgMusicVolume(bgVolume);
    if (Loading* overlay = Loading::Create("HomePage", 0.f)) {
        overlay->isLaunchLoading = true;
        overlay->nextDelay = 2.f;
    }
}
