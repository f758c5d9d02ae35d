/*
 * Drives the map scene: Awake plays the opening animation, whose end enables the level buttons,
 * and ShowAnim adds the sounds and, on repeat runs, an ad. LoadLevel turns the tapped node into a
 * level number, saves it and starts the loading overlay. Animation and tween callbacks can outlive
 * the objects they touch, so they hold Refs and check them.
 */
#include "src/shell/screens/map_page_view_controller.h"

#include "engine/anim/armature_animation.h"
#include "engine/core/core.h"
#include "engine/io/player_prefs.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "src/bridge/ads/ads_manager.h"
#include "src/bridge/ads_manager_script.h"
#include "src/bridge/plugin_manager.h"
#include "src/core/audio_manager.h"
#include "src/core/unlock_manager.h"
#include "src/shell/popups/rate_us_popup.h"
#include "src/ui/block_layer.h"
#include "src/ui/loading.h"

void MapPageViewController::Awake() {
    // The popup appears only when the stored count is exactly 3, and the count is then cleared so
    // that the next Awake does not ask again.
    if (engine::PlayerPrefs::GetInt("myplaytime", 0) == 3) {
        BasePopUp::Show<RateUsPopUp>("RateUsPopUp");
        engine::PlayerPrefs::SetInt("myplaytime", 0);
    }
    engine::ArmatureAnimation* arm = armature.get();
    if (!arm) return;
    engine::Ref<MapPageViewController> self(this);
    arm->Play("choose", [self] {
        MapPageViewController* v = self.get();
        if (!v) return;
        if (auto* a = v->armature.get()) a->Play("choosestandby", 0);
        AudioManager::Instance().PlaySoundEffect("proj/3", 1.f, 0.3f);
        // The level buttons wake only here, so without an armature this code leaves them as the
        // scene set them.
        for (engine::Button* b : {v->b1.get(), v->b2.get(), v->b3.get(), v->b4.get(), v->b5.get()})
            if (b) b->setEnabled(true);
    });
}

engine::Routine MapPageViewController::ShowAnim() {
    // The first run only sets the flag; each later run on this view shows the cross-promotion ad.
    if (!_isAds)
        _isAds = true;
    else
        AdsManager::Instance().ShowAds(AdType::AdTypeCrosspromoAds);
    co_await engine::WaitSeconds(0.2f);
    // Delays count from the end of the 0.2 s wait, so the drops sound at about 0.4, 1.9 and 3.2 s.
    for (float d : {3.f, 1.7f, 0.2f}) AudioManager::Instance().PlaySoundEffect("often/drop", 1.f, d);
}

const char* MapPageViewController::SceneForLevel(int level) {
    switch (level) {
        case 2: return "Level2";
        case 3: return "Level3";
        case 4: return "Level4";
        case 5: return "Level5";
        case 6: return "Level6";
        default: return "Level1";
    }
}

// The node's object name, "1" to "5", selects the level. The block layer goes up first and comes
// off last, covering the whole method.
void MapPageViewController::LoadLevel(engine::Transform& t) {
    BlockLayer::Show("BlockLayer2");
    AudioManager::Instance().PlaySoundEffect("proj/choose", 1.f, 0.f);
    if (auto* ps = special.get()) {
        ps->transform().setPosition(t.position());
        ps->Play();
    }
    // The starting scale is kept so the second tween returns to it exactly: 1 grows to 1.1 in 0.4
    // s and is back at 1 after 0.8 s.
    engine::Vec3 scale = t.localScale();
    engine::Ref<engine::Transform> node(&t);
    engine::Tweens::Scale(t, scale * 1.1f, 0.4f).OnComplete([node, scale] {
        if (auto* n = node.get()) engine::Tweens::Scale(*n, scale, 0.4f);
    });
    const std::string& name = t.gameObject().name();
    if (name == "1") m_NextLv = 1;
    else if (name == "2") m_NextLv = 2;
    else if (name == "3") m_NextLv = 3;
    // The cupcake and the table levels have their own nodes too.
    else if (name == "4") m_NextLv = 4;
    else if (name == "5") m_NextLv = 5;
    // SaveCurrentlv takes no argument, so the current level has to be set before the call.
    UnlockManager::currentLv = m_NextLv;
    UnlockManager::instance().SaveCurrentlv();
    if (Loading* overlay = Loading::Create(SceneForLevel(m_NextLv), 2.f))
        overlay->OnLoadStart.AddListener([](Loading&) { PluginManager::Instance().adsPlugin().ShowAd(2722); });
    BlockLayer::Remove(0.f);
}

void MapPageViewController::TapCoconut(engine::Button& b) {
    b.setEnabled(false);
    AudioManager::Instance().PlaySoundEffect("proj/coconut", 1.f, 0.f);
    engine::ArmatureAnimation* arm = armature.get();
    // With no armature there is no animation end to wake the button, so it is enabled again at
    // once.
    if (!arm) {
        b.setEnabled(true);
        return;
    }
    engine::Ref<engine::Button> button(&b);
    engine::Ref<MapPageViewController> self(this);
    arm->Play("coconut", [button, self] {
        if (auto* bb = button.get()) bb->setEnabled(true);
        if (auto* v = self.get())
            if (auto* a = v->armature.get()) a->Play("choosestandby", 0);
    });
}

void MapPageViewController::rateus() {
    // Counts before testing, so the 2nd, 4th and 6th calls ask and the odd ones don't.
    i += 1;
    if (i % 2 == 0) BasePopUp::Show<RateUsPopUp>("RateUsPopUp");
}
