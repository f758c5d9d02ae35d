// The yes/no popups (alert, confirm, congratulation): one design, apart from the popup
// base. A caller creates one, shows it with a text and a callback, and gets true (yes)
// or false (no, or closed without an answer) once the popup has shrunk and its mask
// has cleared: 1.3 s after the click.
#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include "engine/ui/text.h"

namespace engine {
class UIImage;
class RectTransform;
class SceneObject;
}  // namespace engine

class YesNoPopUp : public engine::Component {
public:
    // Set in the template.
    engine::Ref<engine::UIImage> mask;
    engine::Ref<engine::RectTransform> container;
    engine::Ref<engine::Text> txtInfo;  // the message
    // Receives the answer.
    engine::Event<bool> OnCallBack;
    bool m_result = false;

    YesNoPopUp() = default;
    YesNoPopUp(const YesNoPopUp& o)
        : engine::Component(o), mask(o.mask), container(o.container), txtInfo(o.txtInfo) {}

    // Opens the popup; `callBack` (may be empty) is added to OnCallBack.
    virtual void Show(const std::string& info, std::function<void(bool)> callBack);
    void OnClickYES();
    void OnClickNO();
    // Closes without changing the answer. Only the first call counts.
    void Close();

    bool isShown() const { return shown_; }
    bool isClosing() const { return closing_; }

    static void Messages(engine::MessageTable& t) {
        t.on("OnClickYES", &YesNoPopUp::OnClickYES);
        t.on("OnClickNO", &YesNoPopUp::OnClickNO);
        t.on("Close", &YesNoPopUp::Close);
    }

protected:
    void Awake() override;
    // Writes the message (the confirm popup switches its parts instead).
    virtual void ShowInfo(const std::string& info);
    void Answer(bool result);
    // The template `name` under the scene's root object "Canvas" (found by name).
    static engine::SceneObject* Open(const std::string& name);

private:
    engine::Routine CloseRoutine();
    bool shown_ = false;
    bool closing_ = false;
};

class AlertPopUpController : public YesNoPopUp {
public:
    static engine::Ref<AlertPopUpController> instance;
    // The popup from the template "AlertPopUp", or null when it is missing.
    static AlertPopUpController* Create();

protected:
    void Awake() override;
    void OnDestroy() override;
};

class ConfirmPopUpController : public YesNoPopUp {
public:
    static engine::Ref<ConfirmPopUpController> instance;
    // Two alternative parts of the template: a non-empty info shows `quit`, hides `home`
    // (and is written into `txtInfo`); an empty one leaves both and the template's text.
    engine::Ref<engine::SceneObject> home;
    engine::Ref<engine::SceneObject> quit;
    engine::Ref<engine::Text> txtTitle;  // the title on `quit`

    ConfirmPopUpController() = default;
    ConfirmPopUpController(const ConfirmPopUpController& o)
        : YesNoPopUp(o), home(o.home), quit(o.quit), txtTitle(o.txtTitle) {}

    // From "ConfirmPopUp" / "RestartPopUp"; null when the template is missing.
    static ConfirmPopUpController* CreateAlert();
    static ConfirmPopUpController* CreateRestart();

    using YesNoPopUp::Show;
    // As Show(info, callBack), with `title` (when not empty) written over the question.
    void Show(const std::string& title, const std::string& info, std::function<void(bool)> callBack);

protected:
    void Awake() override;
    void OnDestroy() override;
    void ShowInfo(const std::string& info) override;
};

class CongratulationPopUpController : public YesNoPopUp {
public:
    static engine::Ref<CongratulationPopUpController> instance;
    static CongratulationPopUpController* Create();
    // The full-screen button: answers like yes.
    void OnClickScreen();

    static void Messages(engine::MessageTable& t) {
        YesNoPopUp::Messages(t);
        t.on("OnClickScreen", &CongratulationPopUpController::OnClickScreen);
    }

protected:
    void Awake() override;
    void OnDestroy() override;
};
