// "screensTest": the screens' pieces on one page: the common buttons, the logo, the
// more-games button, a sound toggle and buttons that open the rate-us, share and tip
// popups. The tip box opens by itself so that a short headless run shows a popup.
#include <string>

#include "content/screens_parts.h"
#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/shell/popups/game_tip_pop_up_controller.h"
#include "src/shell/popups/rate_us_popup.h"
#include "src/shell/popups/share_popup.h"
#include "src/shell/screens/comm_ui_button_controller.h"
#include "src/shell/screens/logo_controller.h"
#include "src/shell/screens/more_game_button.h"
#include "src/ui/effects/ui_effect.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using namespace screens_parts;

// Opens the tip box on its first frame.
class ScreensTestPage : public engine::Component {
protected:
    void Start() override {
        // CreateAlert can return null, so the box is shown only when one was made.
        if (auto* tip = GameTipPopUpController::CreateAlert()) tip->Show("Tap a button to open a popup", nullptr);
    }
};

// Builds the page top to bottom: backdrop, logo, three common buttons, two popup buttons, the
// more-games button and last the page object. Root is the canvas transform, so the positions are
// canvas units; the common-button controller and the page object are scene objects of their own,
// outside the canvas.
void Build() {
    SceneObject& canvas = CameraAndCanvas({0.97f, 0.94f, 0.99f, 1});
    engine::Transform& root = canvas.transform();
    // The backdrop covers the whole canvas, so it is taken out of raycasts and cannot catch taps
    // meant for the buttons.
    Picture(Stretch("bg", root), Color::white(), "bg/map").setRaycastTarget(false);

    RectTransform& logo = Rect("logo", root, {0, 420}, {420, 140});
    Picture(logo, {1, 0.55f, 0.65f, 1});
    Label(Rect("text", logo.transform(), {0, 0}, {400, 120}), "Screens", 64, Color::white());
    logo.gameObject().AddComponent<LogoController>();

    SceneObject& comm = SceneObject::Create("CommButtons");
    // One controller serves all three buttons. They bind to its address, so its object has to stay
    // alive as long as they can be clicked.
    CommUIButtonController& c = comm.AddComponent<CommUIButtonController>();
    struct Entry {
        const char* name;
        const char* picture;
        // A pointer to a member function lets one loop bind a different handler of the same
        // controller to each button.
        void (CommUIButtonController::*fn)();
    };
    const Entry entries[] = {
        {"btnHome", "UI/btn_home", &CommUIButtonController::OnClickHomeButton},
        {"btnMap", "UI/btn_map", &CommUIButtonController::OnClickMapButton},
        {"btnShare", "UI/btn_share", &CommUIButtonController::OnClickShareButton},
    };
    int i = 0;
    for (const Entry& e : entries) {
        // The post-increment gives x = -200, 0 and 200 for the three entries, which centres the
        // row.
        RectTransform& rt = Rect(e.name, root, {-200.f + 200.f * i++, 180}, {130, 130});
        Picture(rt, Color::white(), e.picture);
        ButtonOn(rt).onClick.Bind(&c, e.fn);
    }

    RectTransform& rate = Rect("btnRateUs", root, {-120, -60}, {150, 150});
    Picture(rate, Color::white(), "UI/btn_rate");
    // The handler captures nothing, so it does not depend on any object made in Build still being
    // alive.
    ButtonOn(rate).onClick.Bind([] { BasePopUp::Show<RateUsPopUp>("RateUsPopUp"); });
    RectTransform& tip = Rect("btnTip", root, {120, -60}, {150, 150});
    Picture(tip, Color::white(), "UI/btn_why");
    ButtonOn(tip).onClick.Bind([] {
        // Each tap asks for a new tip box and does nothing if none could be made.
        if (auto* t = GameTipPopUpController::CreateAlert()) t->Show("A tip for you", nullptr);
    });

    RectTransform& more = Rect("btnMore", root, {0, -300}, {130, 130});
    Picture(more, Color::white(), "UI/btn_more");
    // No handler is bound here; this button gets its behaviour from the components added below.
    ButtonOn(more);
    auto& fx = more.gameObject().AddComponent<UIEffect>();
    fx.autoShow = false;  // the more-games button shows it
    fx.appearDirection = UIEffect::AppearDirection::Up;
    fx.appearOffset = -4.f;
    fx.showMoveBackEffect = true;
    auto& mg = more.gameObject().AddComponent<shell::MoreGameButton>();
    // The two autoShow flags are separate: the effect's is off so that it does not play by itself,
    // while the button's is on with a showDelay of 0.1.
    mg.autoShow = true;
    mg.showDelay = 0.1f;

    SceneObject::Create("Page").AddComponent<ScreensTestPage>();
}

const engine::SceneRegistrar kScene("screensTest", &Build);

}  // namespace
