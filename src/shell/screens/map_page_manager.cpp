/*
 * Passes the page's life-cycle steps on to the map's view and interface, and asks for a rating
 * when the stored play count is right.
 */
#include "src/shell/screens/map_page_manager.h"

#include "engine/core/core.h"
#include "engine/io/player_prefs.h"
#include "src/shell/popups/rate_us_popup.h"
#include "src/shell/screens/map_page_view_controller.h"
#include "src/shell/screens/map_ui_controller.h"

engine::Ref<MapPageManager> MapPageManager::Instance;

namespace {
// Empties the static reference on an engine reset; the comma expression yields true so that a
// static initializer can do the registering.
const bool kReset = (engine::Engine::OnReset([] { MapPageManager::Instance = {}; }), true);
}

void MapPageManager::Awake() { Instance = this; }

void MapPageManager::Init() {
    if (auto* v = viewController.get()) v->Init();
    if (auto* u = uiController.get()) u->Init();
}

void MapPageManager::OnLoadingRemoved() { StartIntros(); }

// Shared by the first showing and rateus, so the intros can run more than once per page.
void MapPageManager::StartIntros() {
    if (auto* v = viewController.get()) v->StartCoroutine(v->ShowAnim());
    if (auto* u = uiController.get()) u->StartCoroutine(u->ShowUI());
}

int MapPageManager::GetPlayLvTimes() { return engine::PlayerPrefs::GetInt("play_lv_times", 0); }

void MapPageManager::ResetPlayLvTimes() {
    engine::PlayerPrefs::SetInt("play_lv_times", 0);
    engine::PlayerPrefs::Save();
}

void MapPageManager::rateus() {
    int times = GetPlayLvTimes();
    StartIntros();
    // Only a count of exactly 3 asks; it then restarts from 0.
    if (times == 3) {
        BasePopUp::Show<RateUsPopUp>("RateUsPopUp");
        ResetPlayLvTimes();
    }
}
