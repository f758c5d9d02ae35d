// A one-button message box made from the template "GameTipAlertPop". It announces
// itself with the pause and resume events and calls back once it has closed.
#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"


class GameTipPopUpController : public engine::Component {
public:
    static constexpr const char* kTemplate = "GameTipAlertPop";
    static engine::Ref<GameTipPopUpController> instance;

    GameTipPopUpController() = default;
    GameTipPopUpController(const GameTipPopUpController& o)
        : engine::Component(o), mask(o.mask), container(o.container), word(o.word) {}

    // From the template.
    engine::Ref<engine::Graphic> mask;
    engine::Ref<engine::RectTransform> container;
    engine::Ref<engine::Text> word;
    engine::Event<> OnCallBack;

    // Under the object tagged "Canvas"; null when the template (or the canvas) is missing.
    static GameTipPopUpController* CreateAlert();
    void Show(const std::string& tip, std::function<void()> callBack);
    void OnClickClose();

    static void Messages(engine::MessageTable& t) { t.on("OnClickClose", &GameTipPopUpController::OnClickClose); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CloseTip();
};
