/*
 * Passes UI requests on to the audio manager and the input flag. The only state held here is the
 * sound event, whose listeners are dropped at an engine reset.
 */
#include "src/ui/ui_services.h"

#include "engine/core/engine.h"
#include "src/core/audio_manager.h"
#include "src/core/input_util.h"

namespace {
struct State {
    engine::Event<const std::string&> sounds;
};
State& S() {
    static State s;
    return s;
}
const bool kReset = (engine::Engine::OnReset([] {
                         S().sounds.RemoveAllListeners();
                     }),
                     true);
}  // namespace

namespace UiServices {

void PlaySound(const std::string& resourcePath, float volume, float delay) {
    // Raised before the audio manager is asked, so listeners hear of a sound even when it can't
    // play.
    S().sounds.Invoke(resourcePath);
    AudioManager::Instance().PlaySoundEffect(resourcePath, volume, delay);
}

void PlayPageMusic(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip) AudioManager::Instance().PlayBgMusic(clip, true);
}

// The flag lives in InputUtil and no copy is kept here, so both functions see what other code
// writes to it.
void SetWorldInputBlocked(bool blocked) { InputUtil::isOnUI = blocked; }
bool worldInputBlocked() { return InputUtil::isOnUI; }

engine::Event<const std::string&>& soundRequested() { return S().sounds; }

}  // namespace UiServices
