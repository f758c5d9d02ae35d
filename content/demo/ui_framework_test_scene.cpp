/*
 * Builds two near-identical pages that lead to each other and gives their buttons something to do.
 * Build lays out a page for either scene and binds each button to a method of the page component.
 * When pre-loading ends, PreLoadComplete puts the book picture in and removes the loading overlay
 * if there is one; started turns true once the page is clear. Popups that ask a question report
 * back through a callback that adds to the page's answers, while the Next button opens the overlay
 * that leads to the other scene.
 */
#include "content/demo/ui_framework_test_scene.h"

#include "content/screens_parts.h"

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/ui/check_list_popup.h"
#include "src/ui/finish_reward_popup.h"
#include "src/ui/loading.h"
#include "src/ui/yes_no_popup.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;

using screens_parts::Rect;

// Takes the scene to go to, not the one being built, which is why the title is reversed: a page
// leading to scene A is Page B.
void Build(const std::string& other, Color background) {
    SceneObject& canvasObj = screens_parts::CameraAndCanvas(background);

    SceneObject& pageObj = SceneObject::Create("Page");
    UiFrameworkTestPage& page = pageObj.AddComponent<UiFrameworkTestPage>();
    page.otherScene = other;
    BasePageManager::Asset book;
    // The same text is used as the lookup key in PreLoadComplete, so the two must be changed
    // together or the book stays empty.
    book.path = "comm/openBook.png";
    page.preLoadTextures = {book};
    page.book = &Rect("book", canvasObj.transform(), {0, 120}, {640, 480}).gameObject().AddComponent<engine::UIImage>();
    RectTransform& title = Rect("title", canvasObj.transform(), {0, 460}, {700, 80});
    engine::Text& t = title.gameObject().AddComponent<engine::Text>();
    t.setText(other == UiFrameworkTestPage::kSceneA ? "Page B" : "Page A");
    t.setFontSize(48);
    t.setAlignment(engine::TextAnchor::MiddleCenter);
    t.setColor({0.25f, 0.17f, 0.1f, 1});

    // One button per popup, and one to the other scene.
    struct Entry {
        const char* name;
        const char* label;
        Color color;
        // Handlers are methods of the page, bound to its address, so a new button needs a table
        // row and a method.
        void (UiFrameworkTestPage::*open)();
    };
    const Entry entries[] = {
        {"btnAlert", "Alert", {0.37f, 0.66f, 1.f, 1}, &UiFrameworkTestPage::OpenAlert},
        {"btnConfirm", "Confirm", {0.2f, 0.45f, 0.9f, 1}, &UiFrameworkTestPage::OpenConfirm},
        {"btnRestart", "Restart", {1.f, 0.6f, 0.25f, 1}, &UiFrameworkTestPage::OpenRestart},
        {"btnCongratulation", "Bravo", {1.f, 0.82f, 0.25f, 1}, &UiFrameworkTestPage::OpenCongratulation},
        {"btnCheckList", "List", {0.78f, 0.52f, 0.25f, 1}, &UiFrameworkTestPage::OpenCheckList},
        {"btnReward", "Reward", {0.95f, 0.38f, 0.42f, 1}, &UiFrameworkTestPage::OpenReward},
        {"btnNext", "Next", {0.42f, 0.8f, 0.36f, 1}, &UiFrameworkTestPage::GoToOtherScene},
    };
    int i = 0;
    for (const Entry& e : entries) {
        // Seven buttons at steps of 104 run from -312 through 0 for the fourth to 312, so the row
        // is centred, with gaps of 16 between the 88-wide squares. An eighth entry would need a
        // new starting point to stay centred.
        RectTransform& rt = Rect(e.name, canvasObj.transform(), {-312.f + 104.f * i++, -420}, {88, 88});
        rt.gameObject().AddComponent<engine::UIImage>().setColor(e.color);
        rt.gameObject().AddComponent<engine::Button>().onClick.Bind(&page, e.open);
        RectTransform& label = Rect("label", rt.transform(), {0, 0}, {88, 88});
        engine::Text& t = label.gameObject().AddComponent<engine::Text>();
        t.setText(e.label);
        t.setFontSize(18);
        t.setAlignment(engine::TextAnchor::MiddleCenter);
        // The label is as large as its button and lies over it, so it must let touches through.
        t.setRaycastTarget(false);
    }
}

// Each registration passes the other scene's name, which makes the two pages a loop.
const engine::SceneRegistrar kA(UiFrameworkTestPage::kSceneA, [] {
    Build(UiFrameworkTestPage::kSceneB, {0.99f, 0.93f, 0.96f, 1});
});
const engine::SceneRegistrar kB(UiFrameworkTestPage::kSceneB, [] {
    Build(UiFrameworkTestPage::kSceneA, {0.88f, 0.96f, 0.9f, 1});
});

}  // namespace

// Runs when the pre-loading has finished. The base class goes first, then the book is filled in
// while the overlay still covers the page, so that the picture is not seen popping in.
void UiFrameworkTestPage::PreLoadComplete() {
    BasePageManager::PreLoadComplete();
    auto it = loadedSprite.find("comm/openBook.png");
    // A picture that did not load clears the image instead of stopping the page.
    if (auto* b = book.get()) b->setSprite(it == loadedSprite.end() ? nullptr : it->second);
    if (Loading* l = Loading::current.get()) {
        // The listener is added before Remove so that the signal cannot be missed. Opened
        // directly, without an overlay, the page counts as started at once.
        l->OnRemoved.AddListener(this, &UiFrameworkTestPage::OnOverlayRemoved);
        l->Remove();
    } else {
        started = true;
    }
}

void UiFrameworkTestPage::OnOverlayRemoved(Loading&) { started = true; }

// Shows the pattern of the four question popups: the callback holds a Ref, so an answer that comes
// after the page is gone is dropped. A yes is stored here as "AlertPopUp:yes".
void UiFrameworkTestPage::OpenAlert() {
    engine::Ref<UiFrameworkTestPage> self(this);
    if (auto* p = AlertPopUpController::Create())
        p->Show("Alert", [self](bool yes) { if (self) self->Record("AlertPopUp", yes); });
}
void UiFrameworkTestPage::OpenConfirm() {
    engine::Ref<UiFrameworkTestPage> self(this);
    if (auto* p = ConfirmPopUpController::CreateAlert())
        p->Show("", [self](bool yes) { if (self) self->Record("ConfirmPopUp", yes); });
}
// Uses the same controller class as OpenConfirm but another factory, and records under its own
// name so that the answers can be told apart.
void UiFrameworkTestPage::OpenRestart() {
    engine::Ref<UiFrameworkTestPage> self(this);
    if (auto* p = ConfirmPopUpController::CreateRestart())
        p->Show("Restart", [self](bool yes) { if (self) self->Record("RestartPopUp", yes); });
}
void UiFrameworkTestPage::OpenCongratulation() {
    engine::Ref<UiFrameworkTestPage> self(this);
    if (auto* p = CongratulationPopUpController::Create())
        p->Show("Well done", [self](bool yes) { if (self) self->Record("CongratulationPopUp", yes); });
}
// This popup and the reward one are opened without a callback, so they leave nothing in answers.
void UiFrameworkTestPage::OpenCheckList() { BasePopUp::Show<CheckListPopup>("CheckListPopUp"); }
void UiFrameworkTestPage::OpenReward() { BasePopUp::Show<FinishRewardPopUp>("FinishRewardPopUp"); }
void UiFrameworkTestPage::GoToOtherScene() { Loading::Create(otherScene, 0.f); }
