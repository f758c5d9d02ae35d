/*
 * Hooks the object's own Button to a web link and, if autoShow is set, reveals it through its
 * UIEffect after showDelay seconds.
 */
#include "src/shell/screens/more_game_button.h"

#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "src/ui/effects/ui_effect.h"

namespace shell {

void MoreGameButton::Start() {
    if (auto* b = gameObject().GetComponent<engine::Button>()) {
        _button = b;
        b->onClick.AddListener(this, &MoreGameButton::OnClick);
    }
    if (autoShow) StartCoroutine(AutoShow());
}

engine::Routine MoreGameButton::AutoShow() {
    co_await engine::WaitSeconds(showDelay);
    if (auto* fx = gameObject().GetComponent<UIEffect>()) fx->show();
}

void MoreGameButton::OnClick() {
    // An empty address makes the tap do nothing.
    if (!androidUrl.empty()) engine::Application::OpenURL(androidUrl);
}

}  // namespace shell
