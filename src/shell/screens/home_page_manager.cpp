/*
 * Runs the home page from its timed intro to the button handlers. Init hides and disables Play;
 * once the loading overlay is gone, ShowAnim plays the intro and enables Play as its last step but
 * one. The handlers then start the map, reset progress or open popups, and Update turns the back
 * key into a quit question. The scene references may be empty, so they are checked before use.
 */
#include "src/shell/screens/home_page_manager.h"

#include "engine/ui/rect_transform.h"
#include "engine/anim/armature_animation.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/io/player_prefs.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/application.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/bridge/ads/ads_manager.h"
#include "src/bridge/plugin_manager.h"
#include "src/core/audio_manager.h"
#include "src/core/unlock_manager.h"
#include "src/shell/popups/rate_us_popup.h"
#include "src/ui/loading.h"
#include "src/ui/effects/ui_effect.h"
#include "src/ui/yes_no_popup.h"

// The members are listed by hand, so a new scene field must be added here too, or a copied page
// gets its default value.
HomePageManager::HomePageManager(const HomePageManager& o)
    : GamePageManager(o),
      btnPlay(o.btnPlay),
      btnPrivacy(o.btnPrivacy),
      btnReset(o.btnReset),
      btnRateUs(o.btnRateUs),
      btnMore(o.btnMore),
      androidPrivacyUrl(o.androidPrivacyUrl),
      skAnimation(o.skAnimation),
      logoAni(o.logoAni),
      logops(o.logops) {}

// Scale 0 gives ShowAnim something to grow from, and the disabled Button keeps taps out until the
// intro enables it. The idle check reads that same enabled flag.
void HomePageManager::Init() {
    if (engine::RawImage* play = btnPlay.get()) {
        play->transform().setLocalScale({0, 0, 0});
        if (auto* b = play->gameObject().GetComponent<engine::Button>()) b->setEnabled(false);
    }
}

void HomePageManager::OnLoadingRemoved() { StartCoroutine(ShowAnim()); }

engine::Routine HomePageManager::ShowAnim() {
    AudioManager& audio = AudioManager::Instance();
    for (float d : {0.4f, 0.6f, 1.f, 1.2f}) audio.PlaySoundEffect("proj/mould", 1.f, d);
    audio.PlaySoundEffect("proj/icepop", 1.f, 4.f);
    if (auto* sk = skAnimation.get()) sk->state().SetAnimation(0, "startpage", false);
    co_await engine::WaitSeconds(6.f);

    if (auto* ps = logops.get()) ps->Play();
    AudioManager::Instance().PlaySoundEffect("proj/logo", 1.f, 0.1f);
    if (auto* logo = logoAni.get()) {
        // The callback runs later, when the logo may be gone, so it holds a Ref and checks it
        // instead of keeping the raw pointer.
        engine::Ref<engine::ArmatureAnimation> ref(logo);
        logo->Play("logo", [ref] {
            if (auto* l = ref.get()) l->Play("logostandby", 0);
        });
    }
    AudioManager::Instance().PlaySoundEffect("proj/1", 1.f, 1.f);
    co_await engine::WaitSeconds(2.3f);

    if (auto* sk = skAnimation.get()) sk->state().SetAnimation(0, "startpagestandby", true);
    for (engine::RawImage* b : {btnPrivacy.get(), btnReset.get(), btnRateUs.get(), btnMore.get()})
        if (b)
            if (auto* fx = b->gameObject().GetComponent<UIEffect>()) fx->show();
    co_await engine::WaitSeconds(1.f);

    AudioManager::Instance().PlaySoundEffect("UI/button_close", 1.f, 0.f);
    engine::RawImage* play = btnPlay.get();
    if (!play) co_return;
    engine::Tween grow = engine::Tweens::Scale(play->transform(), 1.3f, 0.5f).SetEase(engine::Ease::OutBack);
    co_await grow;
    // The reference is read again because the button may have been destroyed while the tween was
    // awaited.
    play = btnPlay.get();
    if (!play) co_return;
    if (auto* b = play->gameObject().GetComponent<engine::Button>()) b->setEnabled(true);
    // Endless pulse between 1.3, where the growth ended, and 1.1, taking 0.8 s each way. It is not
    // awaited, since it has no end.
    engine::Tweens::Scale(play->transform(), 1.1f, 0.8f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void HomePageManager::OnClickPlay() {
    AudioManager::Instance().PlaySoundEffect("proj/2", 1.f, 0.f);
    if (engine::RawImage* play = btnPlay.get()) {
        auto systems = play->gameObject().GetComponentsInChildren<engine::ParticleSystem>(false);
        if (!systems.empty()) systems.front()->Play();
    }
    Loading::Create("MapPage", 1.f);
    engine::PlayerPrefs::SetInt("lockNum", 0);
    AdsManager::Instance().ShowAds(AdType::AdTypeCrosspromoAds);
}

void HomePageManager::OnClickReset() {
    ConfirmPopUpController* popup = ConfirmPopUpController::CreateAlert();
    if (!popup) return;
    // Enlarges this question's text by 5; if txtInfo is not an engine::Text, the popup is still
    // shown at its usual size.
    if (auto* text = dynamic_cast<engine::Text*>(popup->txtInfo.get())) text->setFontSize(text->fontSize() + 5);
    popup->Show("RESET", "Reset all progress?", [](bool yes) {
        if (yes) UnlockManager::instance().ResetUnlockRoleIndex();
    });
}

void HomePageManager::OnClickRateus() { BasePopUp::Show<RateUsPopUp>("RateUsPopUp"); }

void HomePageManager::OnClickPrivacy() { engine::Application::OpenURL(androidPrivacyUrl); }

// The back key counts only when no loading overlay is up and no confirm popup is registered, so
// repeated presses don't stack quit questions.
void HomePageManager::Update() {
    if (Loading::current) return;
    if (!engine::Input::backPressed()) return;
    if (ConfirmPopUpController::instance) return;
    ConfirmPopUpController* popup = ConfirmPopUpController::CreateAlert();
    if (!popup) return;
    popup->Show("QUIT", "Are you sure you want to quit this game?", [](bool yes) {
        if (yes) PluginManager::Instance().QuitGame();
    });
}
