/*
 * Reads and writes the player's progress in the preferences. Only currentLv and downloadLink live
 * in memory, and they are static, so the single object from instance() holds no data. Init must
 * run before currentLv reflects the saved level; an engine reset puts it back to 1 without
 * touching the store.
 */
#include "src/core/unlock_manager.h"

#include "engine/core/engine.h"
#include "engine/io/player_prefs.h"
#include "src/core/saturating_count.h"

namespace {

void Flush() { engine::PlayerPrefs::Save(); }

const bool kReset = (engine::Engine::OnReset([] {
                         UnlockManager::currentLv = 1;
                         UnlockManager::downloadLink.clear();
                     }),
                     true);

}  // namespace

int UnlockManager::currentLv = 1;
std::string UnlockManager::downloadLink;

UnlockManager& UnlockManager::instance() {
    static UnlockManager m;
    return m;
}

void UnlockManager::Init() { currentLv = engine::PlayerPrefs::GetInt("CurrentLv", 1); }

void UnlockManager::SaveCurrentlv() {
    engine::PlayerPrefs::SetInt("CurrentLv", currentLv);
    Flush();
}

int UnlockManager::GetUnlockRoleIndex() { return engine::PlayerPrefs::GetInt("UnlockRoleIndex", 0); }

void UnlockManager::SetUnlockRoleIndex(int value) {
    // With 3 saved, 2 and 3 are ignored and 4 is written.
    if (value <= GetUnlockRoleIndex()) return;
    engine::PlayerPrefs::SetInt("UnlockRoleIndex", value);
    Flush();
}

void UnlockManager::ResetUnlockRoleIndex() {
    // Written directly because SetUnlockRoleIndex would refuse to lower the value, for instance
    // from 5 to 1.
    engine::PlayerPrefs::SetInt("UnlockRoleIndex", 1);
    currentLv = 1;
    engine::PlayerPrefs::SetInt("CurrentLv", 1);
    Flush();
}

void UnlockManager::SaveRateused() {
    engine::PlayerPrefs::SetInt("rate_us", 1);
    Flush();
}

bool UnlockManager::GetRateused() { return engine::PlayerPrefs::GetInt("rate_us", 0) == 1; }

void UnlockManager::SaveLvCompleteCount() {
    // A count already at the largest int is written back unchanged.
    engine::PlayerPrefs::SetInt("lv_complete_count", SaturatingIncrement(GetLvCompleteCount()));
    Flush();
}

int UnlockManager::GetLvCompleteCount() { return engine::PlayerPrefs::GetInt("lv_complete_count", 0); }

void UnlockManager::ResetLvCompleteCount() {
    engine::PlayerPrefs::SetInt("lv_complete_count", 0);
    Flush();
}
