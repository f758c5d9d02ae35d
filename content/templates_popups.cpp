// The generic popups: "AlertPopUp", "ConfirmPopUp", "RestartPopUp",
// "CongratulationPopUp" (yes/no popups) and "CheckListPopUp", "FinishRewardPopUp"
// (popup-base popups). Built from plain shapes and the generated star pictures: a dark
// full-screen mask, a panel, and round-cornered coloured buttons.
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/core/packaged_pictures.h"
#include "src/ui/check_list_popup.h"
#include "src/ui/finish_reward_popup.h"
#include "src/ui/yes_no_popup.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Transform;
using engine::UIImage;
using engine::Vec2;

// Builds six popups and registers each under its name. Alert, confirm, restart and congratulation
// share the body made by YesNo, while the check list and the finish reward lay out their own. In
// each case the controller is added to the root and its fields are pointed at the parts, and the
// buttons are bound straight to its member functions. Later siblings are drawn and hit first, so
// the order of creation matters, and one builder changes it afterwards.
const Color kMask{0, 0, 0, 1};
const Color kPanel{1.f, 0.97f, 0.9f, 1};
const Color kPanelEdge{0.78f, 0.52f, 0.25f, 1};
const Color kYes{0.42f, 0.8f, 0.36f, 1};
const Color kNo{0.95f, 0.38f, 0.42f, 1};

// Sets only size and position and leaves the anchors at their defaults, so the size does not
// follow the parent as it does with Stretch.
RectTransform& Rect(const std::string& name, Transform& parent, Vec2 pos, Vec2 size) {
    SceneObject& o = SceneObject::Create(name, &parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return rt;
}

// Zero size delta between corner anchors means exactly the parent's size. A null parent is passed
// on to Create, which is why this takes a pointer.
RectTransform& Stretch(const std::string& name, Transform* parent) {
    SceneObject& o = SceneObject::Create(name, parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    rt.setSizeDelta({0, 0});
    rt.setAnchoredPosition({0, 0});
    return rt;
}

// Without a sprite the image is a plain rectangle of colour c; with one, the colour tints it, so
// callers pass white to keep the picture's own colours.
UIImage& Picture(RectTransform& rt, Color c, std::shared_ptr<engine::Sprite> sprite = nullptr) {
    UIImage& img = rt.gameObject().AddComponent<UIImage>();
    img.setColor(c);
    if (sprite) img.setSprite(std::move(sprite));
    return img;
}

std::shared_ptr<engine::Sprite> Star() { return packaged_pictures::Load<engine::Sprite>("UI/star"); }

// A panel with an edge, under `container`.
void Panel(RectTransform& container, Vec2 size) {
    // The edge goes first, under the panel, and shows 8 units on each side: 576 by 416 around a
    // 560 by 400 panel.
    Picture(Rect("edge", container.transform(), {0, 0}, size + Vec2{16, 16}), kPanelEdge);
    Picture(Rect("panel", container.transform(), {0, 0}, size), kPanel);
}

// The text fills its parent and is centred in it. Raycasts are off so that a tap on the words
// reaches the button underneath.
engine::Text& Label(RectTransform& parent, const std::string& text, int size, Color c = {0.25f, 0.17f, 0.1f, 1}) {
    RectTransform& rt = Stretch("label", &parent.transform());
    engine::Text& t = rt.gameObject().AddComponent<engine::Text>();
    t.setText(text);
    t.setFontSize(size);
    t.setAlignment(engine::TextAnchor::MiddleCenter);
    t.setColor(c);
    t.setRaycastTarget(false);
    return t;
}

// C is deduced from both the target and the method, so the two must name the same class. For a
// method declared in a base class, the caller has to pass a base pointer; passing the derived one
// does not compile.
template <class C>
engine::Button& Btn(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, Color c, C* target,
                    void (C::*fn)(), const std::string& text = "") {
    RectTransform& rt = Rect(name, parent, pos, size);
    Picture(rt, c);
    if (!text.empty()) Label(rt, text, 40, Color::white());
    engine::Button& b = rt.gameObject().AddComponent<engine::Button>();
    b.onClick.Bind(target, fn);
    return b;
}

// A yes or no button: its picture (a tick or a cross, for the child) beside its word
// (for the parent).
template <class C>
engine::Button& AnswerBtn(const std::string& name, Transform& parent, Vec2 pos, Color c, C* target, void (C::*fn)(),
                          const std::string& text, const std::string& picture) {
    // Btn gets no text here, since its label would be centred across the icon. Measured from the
    // button's centre, the icon spans -90 to -18 and the word's box -26 to 94, both within the 200
    // unit width.
    engine::Button& b = Btn(name, parent, pos, {200, 96}, c, target, fn);
    RectTransform& rt = *b.gameObject().GetComponent<RectTransform>();
    Picture(Rect("icon", rt.transform(), {-54, 0}, {72, 72}), Color::white(),
            packaged_pictures::Load<engine::Sprite>(picture))
        .setRaycastTarget(false);
    RectTransform& word = Rect("word", rt.transform(), {34, 0}, {120, 96});
    Label(word, text, 40, Color::white());
    return b;
}

// The shared body of the yes/no popups: mask, container with a panel, a message
// label (txtInfo), and the yes and no buttons.
template <class Controller>
Controller& YesNo(SceneObject& root, Color accent, bool withNo, const std::string& message) {
    Stretch("mask", &root.transform());
    RectTransform& mask = *root.transform().Find("mask")->gameObject().GetComponent<RectTransform>();
    UIImage& maskImg = Picture(mask, kMask);
    RectTransform& container = Rect("container", root.transform(), {0, 40}, {560, 400});
    Panel(container, {560, 400});
    // A tinted band, the accent at a quarter of its opacity, that also serves as the box in which
    // the message is centred.
    RectTransform& band = Rect("info", container.transform(), {0, 50}, {480, 150});
    Picture(band, Color{accent.r, accent.g, accent.b, 0.25f});
    Controller& c = root.AddComponent<Controller>();
    c.mask = &maskImg;
    c.container = &container;
    c.txtInfo = &Label(band, message, 38);
    // The click handlers are named through YesNoPopUp, so the target must have that type as well
    // for Btn's template to match.
    YesNoPopUp* base = &c;
    // With two answers the buttons stand at x -130 and 130, which leaves 60 units between them.
    // With a single answer the button moves to the centre and says OK.
    AnswerBtn("btnYes", container.transform(), {withNo ? -130.f : 0.f, -120}, kYes, base, &YesNoPopUp::OnClickYES,
              withNo ? "YES" : "OK", "UI/icon_yes");
    if (withNo)
        AnswerBtn("btnNo", container.transform(), {130, -120}, kNo, base, &YesNoPopUp::OnClickNO, "NO", "UI/icon_no");
    return c;
}

SceneObject& Root(const std::string& name, Transform* parent) {
    RectTransform& rt = Stretch(name, parent);
    return rt.gameObject();
}

SceneObject& BuildAlert(Transform* parent) {
    SceneObject& root = Root("AlertPopUp", parent);
    YesNo<AlertPopUpController>(root, {0.37f, 0.66f, 1.f, 1}, true, "Are you sure?");
    return root;
}

// The confirm popup has two alternative parts: "home" (going home) and "quit", whose
// label is the title a caller may give.
SceneObject& BuildConfirm(const std::string& name, Transform* parent, Color accent, const std::string& message) {
    // Shared by the confirm and restart templates, which differ only in name, accent and message.
    SceneObject& root = Root(name, parent);
    ConfirmPopUpController& c = YesNo<ConfirmPopUpController>(root, accent, true, message);
    Transform& body = c.container->transform();
    // Home and quit take the same place, so only one of them should be active at a time. Quit
    // starts hidden.
    RectTransform& home = Rect("home", body, {0, 165}, {300, 56});
    Picture(home, {0.37f, 0.66f, 1.f, 1});
    Label(home, "HOME", 36, Color::white());
    RectTransform& quit = Rect("quit", body, {0, 165}, {300, 56});
    Picture(quit, kNo);
    // The title belongs to the quit part, so a new text shows only while quit is active.
    c.txtTitle = &Label(quit, "QUIT", 36, Color::white());
    quit.gameObject().SetActive(false);
    c.home = &home.gameObject();
    c.quit = &quit.gameObject();
    return root;
}

SceneObject& BuildCongratulation(Transform* parent) {
    SceneObject& root = Root("CongratulationPopUp", parent);
    // The full-screen button goes first so that it lies under the panel.
    RectTransform& screen = Stretch("screen", &root.transform());
    // Carries the controller out of the inner block, because the screen button and the star layout
    // below both need it.
    CongratulationPopUpController* ctrl = nullptr;
    {
        CongratulationPopUpController& c =
            YesNo<CongratulationPopUpController>(root, {1.f, 0.82f, 0.25f, 1}, false, "Well done!");
        ctrl = &c;
    }
    // Fully transparent, but still an image, which gives the button an area that can be hit.
    Picture(screen, {0, 0, 0, 0});
    screen.gameObject().AddComponent<engine::Button>().onClick.Bind(ctrl, &CongratulationPopUpController::OnClickScreen);
    // YesNo appended its parts after the screen, so the children are screen, mask, container.
    // Moving the screen to index 1 gives mask, screen, container. Without this the mask would lie
    // over the button and take the taps.
    screen.transform().SetSiblingIndex(1);  // above the mask, below the panel
    // The loop below covers only the container's images, so the screen button, a child of the
    // root, keeps taking hits.
    Transform& body = ctrl->container->transform();
    // A tap anywhere, the panel included, answers: only the yes button stands above.
    for (UIImage* g : body.gameObject().GetComponentsInChildren<UIImage>(true))
        if (g->gameObject().name() != "btnYes") g->setRaycastTarget(false);
    // Three stars at x -140, 0 and 140; the middle one stands 30 units higher, at 230 instead of
    // 200, which makes an arch.
    for (int i = 0; i < 3; ++i)
        Picture(Rect("star" + std::to_string(i), body, {-140.f + 140.f * i, 200.f + (i == 1 ? 30.f : 0.f)}, {110, 110}),
                Color::white(), Star());
    return root;
}

SceneObject& BuildCheckList(Transform* parent) {
    SceneObject& root = Root("CheckListPopUp", parent);
    UIImage& mask = Picture(Stretch("mask", &root.transform()), kMask);
    RectTransform& container = Rect("container", root.transform(), {0, 0}, {640, 480});
    UIImage& bg = Picture(Rect("bg", container.transform(), {0, 0}, {640, 480}), Color::white());
    CheckListPopup& p = root.AddComponent<CheckListPopup>();
    p.mask = &mask;
    p.container = &container;
    p.bg = &bg;
    // Pointers to the five separate fields let one loop fill them. The objects are named from
    // step1, one more than the index, and stand at x -200 to 200 in steps of 100.
    engine::Ref<UIImage>* steps[] = {&p.step1, &p.step2, &p.step3, &p.step4, &p.step5};
    for (int i = 0; i < 5; ++i)
        *steps[i] = &Picture(Rect("step" + std::to_string(i + 1), container.transform(),
                                  {-200.f + 100.f * i, -150}, {80, 80}),
                             Color::white(), Star());
    // Close is named through BasePopUp, so Btn needs the target as a base pointer.
    BasePopUp* base = &p;
    Btn("btnClose", container.transform(), {280, 200}, {80, 80}, kNo, base, &BasePopUp::Close, "X");
    return root;
}

SceneObject& BuildFinishReward(Transform* parent) {
    SceneObject& root = Root("FinishRewardPopUp", parent);
    UIImage& mask = Picture(Stretch("mask", &root.transform()), kMask);
    RectTransform& container = Rect("container", root.transform(), {0, 0}, {620, 760});
    Panel(container, {620, 760});
    FinishRewardPopUp& p = root.AddComponent<FinishRewardPopUp>();
    p.mask = &mask;
    p.container = &container;
    // The wheel runs fast and slows down to a gentle stop.
    p.spineCurveEase = [](float t) {
        // Runs from 0 at t = 0 to 1 at t = 1, with most of the movement early. At t = 0.5, u is
        // 0.5 and its fifth power 0.03125, so about 97 percent of the turn is done by half time.
        float u = 1.f - t;
        return 1.f - u * u * u * u * u;
    };
    // The wheel: six sectors of 60 degrees, a reward on each of the first five.
    RectTransform& wheel = Rect("spinContent", container.transform(), {0, 60}, {440, 440});
    p.spinContent = &Picture(wheel, {1.f, 0.86f, 0.55f, 1});
    // A child of the wheel, so the rewards turn with it.
    RectTransform& rewards = Rect("content", wheel.transform(), {0, 0}, {440, 440});
    const Color tints[] = {{1, 1, 1, 1}, {1, 0.6f, 0.7f, 1}, {0.6f, 0.85f, 1, 1}, {0.7f, 1, 0.6f, 1}, {0.85f, 0.7f, 1, 1}};
    // The tints are indexed by the same counter, so kRewards must not exceed the five colours
    // listed; raising it needs more entries there.
    for (int i = 0; i < FinishRewardPopUp::kRewards; ++i) {
        // Rewards go anticlockwise from the top at a radius of 150. The first, at 90 degrees,
        // lands on 0, 150; the second, at 150 degrees, on about -130, 75; the fifth is at 330. The
        // place at 30 degrees stays empty.
        float a = engine::Mathf::Deg2Rad * (90.f + 60.f * i);
        Picture(Rect("reward" + std::to_string(i + 1), rewards.transform(), {150 * std::cos(a), 150 * std::sin(a)},
                     {90, 90}),
                tints[i], Star());
    }
    p.content = &rewards.gameObject();
    // An empty object without a picture; it draws nothing itself and gives the popup's lightImage
    // field something to point at.
    RectTransform& light = Rect("lightImage", container.transform(), {0, 330}, {10, 10});
    p.lightImage = &light.gameObject();
    // Created after the container, so it dims the whole panel when shown. It starts inactive.
    RectTransform& finish = Stretch("finishMask", &root.transform());
    Picture(finish, {0, 0, 0, 0.35f}).setRaycastTarget(false);  // the close button stays reachable
    finish.gameObject().SetActive(false);
    p.finishMask = &finish.gameObject();
    // OnClickSpin is named through the popup's own class, so this button takes the derived
    // pointer, unlike the close button. The popup keeps the button's image, not the Button.
    engine::Button& spin = Btn("btnSpin", container.transform(), {0, -290}, {220, 96}, kYes, &p,
                               &FinishRewardPopUp::OnClickSpin, "SPIN");
    p.btnSpin = spin.gameObject().GetComponent<UIImage>();
    BasePopUp* base = &p;
    Btn("btnClose", container.transform(), {270, 340}, {80, 80}, kNo, base, &BasePopUp::Close, "X");
    return root;
}

const engine::TemplateRegistrar kAlert("AlertPopUp", &BuildAlert);
// A builder receives only the parent, so a lambda without captures supplies the name, accent and
// message that BuildConfirm also needs.
const engine::TemplateRegistrar kConfirm("ConfirmPopUp", [](Transform* parent) -> SceneObject& {
    return BuildConfirm("ConfirmPopUp", parent, {0.37f, 0.66f, 1.f, 1}, "Go back?");
});
const engine::TemplateRegistrar kRestart("RestartPopUp", [](Transform* parent) -> SceneObject& {
    return BuildConfirm("RestartPopUp", parent, {1.f, 0.6f, 0.25f, 1}, "Start again?");
});
const engine::TemplateRegistrar kCongratulation("CongratulationPopUp", &BuildCongratulation);
const engine::TemplateRegistrar kCheckList("CheckListPopUp", &BuildCheckList);
const engine::TemplateRegistrar kFinishReward("FinishRewardPopUp", &BuildFinishReward);

}  // namespace
