// The common buttons of the play screens: home, map (after a yes/no question) and
// share. The scenes bind the three handlers to their buttons.
#pragma once
#include "engine/core/component.h"
#include "engine/core/message_table.h"

class CommUIButtonController : public engine::Component {
public:
    void OnClickHomeButton();
    void OnClickMapButton();
    void OnClickShareButton();

    static void Messages(engine::MessageTable& t) {
        t.on("OnClickHomeButton", &CommUIButtonController::OnClickHomeButton);
        t.on("OnClickMapButton", &CommUIButtonController::OnClickMapButton);
        t.on("OnClickShareButton", &CommUIButtonController::OnClickShareButton);
    }
};
