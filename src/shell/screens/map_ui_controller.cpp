/*
 * Slides in the map's two controls and ties the sound toggle to the stored setting and the
 * listener volume. ShowUI restores the saved state into the toggle, and OnAudioChange writes later
 * changes back.
 */
#include "src/shell/screens/map_ui_controller.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/core.h"
#include "engine/io/player_prefs.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "src/core/audio_manager.h"

engine::Ref<MapUIController> MapUIController::Instance;

namespace {
const bool kReset = (engine::Engine::OnReset([] { MapUIController::Instance = {}; }), true);
}

void MapUIController::Awake() { Instance = this; }

engine::Routine MapUIController::ShowUI() {
    co_await engine::WaitSeconds(0.1f);
    if (auto* home = btnHome.get()) engine::Tweens::AnchorPosY(*home, -60.f, 0.2f).SetEase(engine::Ease::OutBack);
    AudioManager::Instance().PlaySoundEffect("UI/RopeSwing", 1.f, 0.f);
    engine::Toggle* sound = btnSound.get();
    if (!sound) co_return;
    if (auto* rt = sound->gameObject().GetComponent<engine::RectTransform>())
        engine::Tweens::AnchorPosY(*rt, -60.f, 0.2f).SetEase(engine::Ease::OutBack).SetDelay(0.2f);
    AudioManager::Instance().PlaySoundEffect("UI/RopeSwing", 1.f, 0.2f);
    // A stored 0 switches the toggle on, meaning muted. On the first run the listener is added
    // afterwards, so restoring the state does not trigger OnAudioChange.
    sound->setIsOn(engine::PlayerPrefs::GetInt("audio", 1) == 0);
    sound->onValueChanged.AddListener(this, &MapUIController::OnAudioChange);
}

void MapUIController::OnAudioChange(bool flag) {
    AudioManager::Instance().PlaySoundEffect("UI/button_common", 1.f, 0.f);
    // Set without notifying, otherwise this handler could call itself again.
    if (auto* sound = btnSound.get()) sound->SetIsOnWithoutNotify(flag);
    // Toggle on stores 0 and sets volume 0; off stores 1 and sets volume 1.
    engine::PlayerPrefs::SetInt("audio", flag ? 0 : 1);
    engine::AudioListener::setVolume(flag ? 0.f : 1.f);
    engine::PlayerPrefs::Save();
}
