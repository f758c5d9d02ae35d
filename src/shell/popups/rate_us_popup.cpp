/*
 * Carries out the player's answer to the rating question. Rating is recorded before the bridge is
 * called, while closing or a later "no" resets the completed-level count. OnClickWhy uses the
 * base's Close, so the count stays untouched until the second popup is answered.
 */
#include "src/shell/popups/rate_us_popup.h"

#include "src/bridge/internal_sdk_manager_script.h"
#include "src/bridge/plugin_manager.h"
#include "src/core/unlock_manager.h"
#include "src/ui/yes_no_popup.h"

namespace {
void Rate() {
    UnlockManager::instance().SaveRateused();
    PluginManager::Instance().internalSDk().rateUs();
}
}  // namespace

void RateUsPopUp::OnClickRateUs() {
    if (!enabled()) return;
    Rate();
}

void RateUsPopUp::Close() {
    BasePopUp::Close();
    UnlockManager::instance().ResetLvCompleteCount();
}

void RateUsPopUp::OnClickWhy() {
    // A second click while closing would add another listener and open the question twice.
    if (isClosing()) return;
    onCloseEvent.AddListener([] {
        ConfirmPopUpController* second = BasePopUp::Show<ConfirmPopUpController>(kSecondTemplate);
        if (!second) return;
        second->Show(kWhyText, [](bool yes) {
            if (yes)
                Rate();
            else
                UnlockManager::instance().ResetLvCompleteCount();
        });
    });
    BasePopUp::Close();
}
