// Popup templates of the screens: "RateUsPopUp", its second question "ReteUsSecondPopUp",
// "SharePopUp" and the tip box "GameTipAlertPop". Plain shapes and the generated button
// pictures: a dark full-screen mask, a panel, round buttons.
#include <string>

#include "content/screens_parts.h"
#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/render/sprite_renderer.h"
#include "src/shell/popups/game_tip_pop_up_controller.h"
#include "src/shell/popups/menu_popup.h"
#include "src/shell/popups/rate_us_popup.h"
#include "src/shell/popups/share_popup.h"
#include "src/ui/yes_no_popup.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Transform;
using engine::UIImage;
using engine::Vec2;
using namespace screens_parts;

// Builds the object trees of five popups in code and registers each builder under its template
// name. The builders share one order: a root as large as its parent, a mask, a container, the
// controller component with its fields pointed at those parts, and last the buttons. The
// controller has to come before the buttons because their callbacks hold an engine::Ref to it,
// which they test before calling. Later siblings are drawn over earlier ones, so the order of
// creation is also the drawing order.
const Color kMask{0, 0, 0, 1};
const Color kPanel{1.f, 0.97f, 0.9f, 1};
const Color kEdge{0.78f, 0.52f, 0.25f, 1};
const Color kInk{0.4f, 0.25f, 0.2f, 1};

// Anchors on opposite corners with a zero size delta make the root exactly as large as its parent,
// whatever the screen size.
SceneObject& Root(const std::string& name, Transform* parent) {
    SceneObject& o = SceneObject::Create(name, parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    rt.setSizeDelta({0, 0});
    return o;
}

// The edge is made first so that the panel covers its middle. It is 16 units larger in both
// directions, which leaves a border of 8 on each side: a 560 by 460 panel gets a 576 by 476 edge.
// Callers put their content in the returned container, so it moves and scales together with the
// panel.
RectTransform& Panel(SceneObject& root, Vec2 size) {
    RectTransform& container = Rect("container", root.transform(), {0, 0}, size);
    Picture(Rect("edge", container.transform(), {0, 0}, size + Vec2{16, 16}), kEdge);
    Picture(Rect("panel", container.transform(), {0, 0}, size), kPanel);
    return container;
}

// Takes any callable, so callers can pass lambdas with their own captures. The picture and the
// button sit on the same object, and that lets a caller reach the picture from the returned button
// with GetComponent.
template <class F>
engine::Button& Btn(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, const std::string& picture,
                    Color tint, F&& onClick) {
    RectTransform& rt = Rect(name, parent, pos, size);
    Picture(rt, tint, picture);
    engine::Button& b = ButtonOn(rt);
    b.onClick.Bind(std::forward<F>(onClick));
    return b;
}

SceneObject& BuildRateUs(Transform* parent) {
    SceneObject& root = Root("RateUsPopUp", parent);
    UIImage& mask = Picture(Stretch("mask", root.transform()), kMask);
    RectTransform& container = Panel(root, {560, 460});
    RateUsPopUp& p = root.AddComponent<RateUsPopUp>();
    p.mask = &mask;
    p.container = &container;
    // Looks up the child by the name Panel gave it and uses the result at once, so the two names
    // must stay equal.
    p.bg = container.transform().Find("panel")->gameObject().GetComponent<UIImage>();
    Label(Rect("title", container.transform(), {0, 140}, {500, 80}), "Do you like Glacimo?", 40, kInk);
    // Five stars centred on the container: x runs -160, -80, 0, 80, 160, and a width of 70 leaves
    // gaps of 10. They are plain pictures and take no clicks of their own.
    for (int i = 0; i < 5; ++i)
        Picture(Rect("star" + std::to_string(i), container.transform(), {-160.f + 80.f * i, 40}, {70, 70}),
                Color::white(), "UI/star");
    engine::Ref<RateUsPopUp> ref(&p);
    // The popup keeps the button's image, not its Button. This works because Btn puts both on one
    // object.
    p.btnRateus = Btn("btnRateus", container.transform(), {-120, -120}, {120, 120}, "UI/btn_rate", Color::white(),
                      [ref] { if (ref) ref->OnClickRateUs(); })
                      .gameObject().GetComponent<UIImage>();
    p.btnNotNow = Btn("btnNotNow", container.transform(), {120, -120}, {120, 120}, "UI/btn_no", Color::white(),
                      [ref] { if (ref) ref->Close(); })
                      .gameObject().GetComponent<UIImage>();
    p.btnClose = Btn("btnClose", container.transform(), {250, 200}, {80, 80}, "UI/btn_close", Color::white(),
                     [ref] { if (ref) ref->Close(); })
                     .gameObject().GetComponent<UIImage>();
    // The popup gets no pointer to this button; only its callback ties the two together.
    Btn("btnWhy", container.transform(), {-250, 200}, {80, 80}, "UI/btn_why", Color::white(),
        [ref] { if (ref) ref->OnClickWhy(); });
    return root;
}

// Reuses the yes/no confirm controller with another layout and the fixed kWhyText as its message.
SceneObject& BuildRateUsSecond(Transform* parent) {
    SceneObject& root = Root(RateUsPopUp::kSecondTemplate, parent);
    UIImage& mask = Picture(Stretch("mask", root.transform()), kMask);
    RectTransform& container = Panel(root, {560, 400});
    engine::Text& info = Label(Rect("txtInfo", container.transform(), {0, 60}, {500, 200}), RateUsPopUp::kWhyText, 30, kInk);
    ConfirmPopUpController& c = root.AddComponent<ConfirmPopUpController>();
    c.mask = &mask;
    c.container = &container;
    c.txtInfo = &info;
    // Both parts are empty rects without a picture, so they draw nothing. They exist to give the
    // controller's home and quit fields real objects to point at.
    RectTransform& home = Rect("home", container.transform(), {0, 150}, {10, 10});
    RectTransform& quit = Rect("quit", container.transform(), {0, 150}, {10, 10});
    // Home starts active and quit inactive, the same starting state as in the other confirm
    // popups.
    quit.gameObject().SetActive(false);
    c.home = &home.gameObject();
    c.quit = &quit.gameObject();
    engine::Ref<ConfirmPopUpController> ref(&c);
    Btn("btnYes", container.transform(), {-130, -120}, {120, 120}, "UI/btn_yes", Color::white(),
        [ref] { if (ref) ref->OnClickYES(); });
    Btn("btnNo", container.transform(), {130, -120}, {120, 120}, "UI/btn_no", Color::white(),
        [ref] { if (ref) ref->OnClickNO(); });
    return root;
}

SceneObject& BuildShare(Transform* parent) {
    SceneObject& root = Root("SharePopUp", parent);
    // Half transparent, unlike kMask, so the screen stays visible behind the photo.
    UIImage& mask = Picture(Stretch("mask", root.transform()), Color{0, 0, 0, 0.5f});
    // A container of zero size serves only as the origin for the children's positions.
    RectTransform& container = Rect("container", root.transform(), {0, 60}, {0, 0});
    // Made before the picture so that it lies behind it. Its 40 by 40 is only a starting size,
    // smaller than the photo; the popup receives the rect through photoIn.
    RectTransform& frame = Rect("photoIn", container.transform(), {0, 0}, {40, 40});
    Picture(frame, Color::white());
    RectTransform& picRect = Rect("pic", container.transform(), {0, 0}, {400, 600});
    // Picture and frame share one scale, so a size in the picture's units means the same on the
    // frame. At 0.6 the 400 by 600 picture appears as 240 by 360.
    picRect.setLocalScale({0.6f, 0.6f, 1});
    frame.setLocalScale({0.6f, 0.6f, 1});
    engine::RawImage& pic = picRect.gameObject().AddComponent<engine::RawImage>();
    picRect.gameObject().AddComponent<engine::AspectRatioFitter>();
    SharePopUp& p = root.AddComponent<SharePopUp>();
    p.mask = &mask;
    p.container = &container.transform();
    p.pic = &pic;
    p.photoIn = &frame;
    engine::Ref<SharePopUp> ref(&p);
    // One row for each button; the member function pointer lets a single loop bind a different
    // handler to each.
    struct B {
        const char* name;
        const char* picture;
        void (SharePopUp::*fn)();
    };
    const B buttons[] = {
        {"btnDown", "UI/btn_save", &SharePopUp::OnClickDown},
        {"btnFB", "UI/btn_share_link", &SharePopUp::OnClickFB},
        {"btnTwitter", "UI/btn_share_chat", &SharePopUp::OnClickTwitter},
        {"btnEmail", "UI/btn_share_mail", &SharePopUp::OnClickEmail},
        {"btnIns", "UI/btn_share_photo", &SharePopUp::OnClickIns},
    };
    int i = 0;
    for (const B& b : buttons) {
        // The callback needs its own copy of the pointer, because the table is local and is gone
        // once the builder returns.
        auto fn = b.fn;
        // The row is centred: x runs -260, -130, 0, 130, 260. Adding a button means moving the
        // start left by 65, half a step.
        Btn(b.name, container.transform(), {-260.f + 130.f * i++, -440}, {110, 110}, b.picture, Color::white(),
            [ref, fn] { if (ref) (ref.get()->*fn)(); });
    }
    Btn("btnClose", container.transform(), {300, 420}, {90, 90}, "UI/btn_close", Color::white(),
        [ref] { if (ref) ref->OnClickClose(); });
    return root;
}

SceneObject& BuildTip(Transform* parent) {
    SceneObject& root = Root(GameTipPopUpController::kTemplate, parent);
    UIImage& mask = Picture(Stretch("mask", root.transform()), kMask);
    RectTransform& container = Panel(root, {520, 340});
    // Starts empty; the controller reaches the label through its word field.
    engine::Text& word = Label(Rect("word", container.transform(), {0, 50}, {460, 180}), "", 36, kInk);
    GameTipPopUpController& c = root.AddComponent<GameTipPopUpController>();
    c.mask = &mask;
    c.container = &container;
    c.word = &word;
    engine::Ref<GameTipPopUpController> ref(&c);
    Btn("btnClose", container.transform(), {0, -110}, {120, 120}, "UI/btn_yes", Color::white(),
        [ref] { if (ref) ref->OnClickClose(); });
    return root;
}

// The menu: its background is a world sprite (what the camera button captures).
SceneObject& BuildMenu(Transform* parent) {
    SceneObject& root = Root(MenuPopup::kTemplate, parent);
    UIImage& mask = Picture(Stretch("mask", root.transform()), kMask);
    RectTransform& container = Panel(root, {600, 760});
    // A plain object without a RectTransform. No sprite is set here; the popup gets the object
    // through bg.
    SceneObject& bg = SceneObject::Create("bg", &container.transform());
    bg.AddComponent<engine::SpriteRenderer>();
    bg.transform().setLocalScale({0.7f, 0.7f, 1});
    MenuPopup& p = root.AddComponent<MenuPopup>();
    p.mask = &mask;
    p.container = &container;
    p.bg = &bg;
    p.sound = "Sounds/bg_home";
    engine::Ref<MenuPopup> ref(&p);
    struct B {
        const char* name;
        const char* picture;
        void (MenuPopup::*fn)();
    };
    const B buttons[] = {
        {"btnDown", "UI/btn_save", &MenuPopup::OnClickDown},
        {"btnFB", "UI/btn_share_link", &MenuPopup::OnClickFB},
        {"btnTwitter", "UI/btn_share_chat", &MenuPopup::OnClickTwitter},
        {"btnEmail", "UI/btn_share_mail", &MenuPopup::OnClickEmail},
    };
    int i = 0;
    for (const B& b : buttons) {
        auto fn = b.fn;
        // Four buttons at x -195, -65, 65 and 195: the start is half of the three steps of 130,
        // which centres the row.
        Btn(b.name, container.transform(), {-195.f + 130.f * i++, -300}, {110, 110}, b.picture, Color::white(),
            [ref, fn] { if (ref) (ref.get()->*fn)(); });
    }
    Btn("btnClose", container.transform(), {270, 350}, {90, 90}, "UI/btn_close", Color::white(),
        [ref] { if (ref) ref->OnClickClose(); });
    return root;
}

// These constants exist for their constructors, which run during static initialisation and
// register the builders. Nothing refers to them by name, so this file must be linked in for the
// templates to exist.
const engine::TemplateRegistrar kMenu(MenuPopup::kTemplate, &BuildMenu);
const engine::TemplateRegistrar kRateUs("RateUsPopUp", &BuildRateUs);
const engine::TemplateRegistrar kRateUsSecond(RateUsPopUp::kSecondTemplate, &BuildRateUsSecond);
const engine::TemplateRegistrar kShare("SharePopUp", &BuildShare);
const engine::TemplateRegistrar kTip(GameTipPopUpController::kTemplate, &BuildTip);

}  // namespace
