/*
 * Opens, shows and closes the yes/no popups. A create function instantiates a template through
 * Open, Awake puts it in its closed look, and Show sends the pause event, adds the callback and
 * starts the opening tweens. A click goes through Answer, which stores the result and calls Close;
 * CloseRoutine then waits, sends the resume event, invokes OnCallBack and destroys the object. The
 * flags shown_ and closing_ keep pause and resume paired and the answer single.
 */
#include "src/ui/yes_no_popup.h"

#include "engine/core/log.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/templates.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/core/messenger.h"
#include "src/ui/base_popup.h"
#include "src/ui/director.h"
#include "src/ui/ui_services.h"
#include "src/ui/popup_layer.h"

engine::Ref<AlertPopUpController> AlertPopUpController::instance;
engine::Ref<ConfirmPopUpController> ConfirmPopUpController::instance;
engine::Ref<CongratulationPopUpController> CongratulationPopUpController::instance;

namespace {

// A null from Open passes straight through; only an object that lacks the component T is logged
// here.
template <class T>
T* Controller(engine::SceneObject* obj, const char* name) {
    if (!obj) return nullptr;
    T* c = obj->GetComponent<T>();
    if (!c) engine::Log::Error(std::string("Popup template \"") + name + "\" has no controller");
    return c;
}

}  // namespace

engine::SceneObject* YesNoPopUp::Open(const std::string& name) {
    engine::TemplatePtr t = engine::Templates::Find(name);
    if (!t) return nullptr;
    engine::SceneObject* canvas = engine::SceneObject::Find("/Canvas");
    if (!canvas) {
        engine::Log::Error("Popup \"" + name + "\" needs a root object named \"Canvas\" in the scene; not opened");
        return nullptr;
    }
    engine::SceneObject& obj = engine::Instantiate(t, &canvas->transform(), false);
    // Scale 1 and position 0 are relative to the canvas and replace whatever the template carries.
    obj.transform().setLocalScale({1, 1, 1});
    obj.transform().setLocalPosition({0, 0, 0});
    PopupLayer::DrawAboveScene(obj);
    return &obj;
}

// Gives the tweens in Show their starting point: a transparent mask and a container of zero size.
// The derived popups override Awake and have to call this one.
void YesNoPopUp::Awake() {
    if (auto* m = mask.get()) {
        engine::Color c = m->color();
        c.a = 0;
        m->setColor(c);
    }
    if (auto* c = container.get()) c->setLocalScale({0, 0, 0});
}

void YesNoPopUp::ShowInfo(const std::string& info) {
    if (!info.empty())
        if (auto* t = txtInfo.get()) t->setText(info);
}

void YesNoPopUp::Show(const std::string& info, std::function<void(bool)> callBack) {
    ShowInfo(info);
    Messenger::DispatchEvent("event_popup");
    if (!shown_) {
        // One pause per popup, so that its one resume balances it.
        shown_ = true;
        Messenger::DispatchEvent(Director::EVENT_PAUSE);
    }
    // Needed for a second Show, when the first one's tween may already have enlarged the
    // container.
    if (auto* c = container.get()) c->setLocalScale({0, 0, 0});
    // Listeners add up: after two calls with two callbacks, both receive the one answer.
    if (callBack) OnCallBack.AddListener(std::move(callBack));
    if (auto* m = mask.get()) FadeAlpha(*m, 0.5f, 0.25f);
    UiServices::PlaySound("UI/pop_up_open", 1.f, 0.5f);
    // Full size is reached 1.2 s after Show: 0.5 s of delay and 0.7 s of growth.
    if (auto* c = container.get())
        engine::Tweens::Scale(*c, 1.f, 0.7f).SetEase(engine::Ease::OutQuart).SetDelay(0.5f);
}

void YesNoPopUp::Answer(bool result) {
    // A late click must not overwrite m_result, which CloseRoutine reads only at its end.
    if (!enabled() || closing_) return;
    UiServices::PlaySound("UI/button_common", 1.f, 0.f);
    m_result = result;
    Close();
}

void YesNoPopUp::OnClickYES() { Answer(true); }
void YesNoPopUp::OnClickNO() { Answer(false); }

void YesNoPopUp::Close() {
    // A second call (a double tap, or a caller after a click) would answer and resume twice.
    if (closing_) return;
    closing_ = true;
    setEnabled(false);
    for (engine::Button* b : gameObject().GetComponentsInChildren<engine::Button>(true)) b->setEnabled(false);
    UiServices::PlaySound("UI/pop_up_close", 1.f, 0.5f);
    if (auto* c = container.get())
        engine::Tweens::Scale(*c, 0.f, 0.7f).SetEase(engine::Ease::InQuart).SetDelay(0.5f);
    StartCoroutine(CloseRoutine());  // routines run on while the component is disabled
}

// Waits 1.3 s with or without a mask: 1 s of delay plus a 0.3 s fade, or one plain wait. The
// container has shrunk after 0.5 + 0.7 = 1.2 s, so the object is destroyed only once the tween is
// over.
engine::Routine YesNoPopUp::CloseRoutine() {
    if (auto* m = mask.get()) {
        engine::Tween fade = FadeAlpha(*m, 0.f, 0.3f);
        fade.SetDelay(1.f);
        co_await fade;
    } else {
        co_await engine::WaitSeconds(1.3f);
    }
    // Closed without having been shown: no pause to balance.
    if (shown_) Messenger::DispatchEvent(Director::EVENT_RESUME);
    // Runs after the resume event and before the destruction, so a callback still finds the popup
    // in place. Without an answer m_result keeps its initial false.
    if (OnCallBack.listenerCount() > 0) OnCallBack.Invoke(m_result);
    engine::Destroy(gameObject());
}

// --- the three popups ---------------------------------------------------------------

AlertPopUpController* AlertPopUpController::Create() {
    return Controller<AlertPopUpController>(Open("AlertPopUp"), "AlertPopUp");
}
void AlertPopUpController::Awake() {
    instance = this;
    YesNoPopUp::Awake();
}
void AlertPopUpController::OnDestroy() {
    // A newer popup may have taken over `instance`. If A opens and then B, destroying A has to
    // leave the reference to B alone.
    if (instance.get() == this) instance.reset();
}

ConfirmPopUpController* ConfirmPopUpController::CreateAlert() {
    return Controller<ConfirmPopUpController>(Open("ConfirmPopUp"), "ConfirmPopUp");
}
// Same controller as CreateAlert, with another template behind it.
ConfirmPopUpController* ConfirmPopUpController::CreateRestart() {
    return Controller<ConfirmPopUpController>(Open("RestartPopUp"), "RestartPopUp");
}
void ConfirmPopUpController::Awake() {
    instance = this;
    YesNoPopUp::Awake();
}
void ConfirmPopUpController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}
// Reached through the virtual call in Show, so the parts are switched before the container starts
// to grow.
void ConfirmPopUpController::ShowInfo(const std::string& info) {
    if (info.empty()) return;
    YesNoPopUp::ShowInfo(info);
    if (auto* q = quit.get()) q->SetActive(true);
    if (auto* h = home.get()) h->SetActive(false);
}
void ConfirmPopUpController::Show(const std::string& title, const std::string& info,
                                  std::function<void(bool)> callBack) {
    if (!title.empty())
        if (auto* t = txtTitle.get()) t->setText(title);
    // Two arguments select the base class overload, which is visible here only through the
    // using-declaration in the class.
    Show(info, std::move(callBack));
}

CongratulationPopUpController* CongratulationPopUpController::Create() {
    return Controller<CongratulationPopUpController>(Open("CongratulationPopUp"), "CongratulationPopUp");
}
void CongratulationPopUpController::OnClickScreen() { Answer(true); }
void CongratulationPopUpController::Awake() {
    instance = this;
    YesNoPopUp::Awake();
}
void CongratulationPopUpController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}
