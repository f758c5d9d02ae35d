/*
 * Home loads its page at once, the map only after a yes, and sharing opens a popup.
 */
#include "src/shell/screens/comm_ui_button_controller.h"

#include "src/shell/popups/share_popup.h"
#include "src/ui/base_popup.h"
#include "src/ui/loading.h"
#include "src/ui/yes_no_popup.h"

void CommUIButtonController::OnClickHomeButton() { Loading::Create("HomePage", 1.f); }

void CommUIButtonController::OnClickMapButton() {
    ConfirmPopUpController* popup = ConfirmPopUpController::CreateAlert();
    // Without a popup nobody can answer, so the player stays on this page.
    if (!popup) return;
    popup->Show("", [](bool yes) {
        if (yes) Loading::Create("MapPage", 1.f);
    });
}

void CommUIButtonController::OnClickShareButton() { BasePopUp::Show<SharePopUp>("SharePopUp"); }
