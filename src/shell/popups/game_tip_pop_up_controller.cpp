/*
 * Shows a tip box: CreateAlert builds it from the template, Awake puts it in its hidden state,
 * Show opens it and CloseTip closes it. The caller has to check the created box for null and then
 * call Show itself. The pause event goes out on opening and the resume event once the closing
 * animation has ended, so the two pair up when a shown box is closed through OnClickClose.
 */
#include "src/shell/popups/game_tip_pop_up_controller.h"

#include "engine/core/core.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/core/audio_manager.h"
#include "src/core/messenger.h"
#include "src/ui/director.h"
#include "src/ui/popup_layer.h"

engine::Ref<GameTipPopUpController> GameTipPopUpController::instance;

namespace {
const bool kReset = (engine::Engine::OnReset([] { GameTipPopUpController::instance = {}; }), true);

void SetAlpha(engine::Graphic& g, float a) {
    engine::Color c = g.color();
    c.a = a;
    g.setColor(c);
}
}  // namespace

GameTipPopUpController* GameTipPopUpController::CreateAlert() {
    auto tpl = engine::Templates::Find(kTemplate);
    if (!tpl) {
        engine::Log::Warning(std::string("GameTipPopUpController: no template \"") + kTemplate + "\"");
        return nullptr;
    }
    engine::SceneObject* canvas = engine::SceneObject::FindWithTag("Canvas");
    if (!canvas) {
        engine::Log::Warning("GameTipPopUpController: no object tagged \"Canvas\"");
        return nullptr;
    }
    engine::SceneObject& obj = engine::Instantiate(tpl, &canvas->transform());
    obj.transform().setLocalScale({1, 1, 1});
    obj.transform().setLocalPosition({0, 0, 0});
    PopupLayer::DrawAboveScene(obj);
    return obj.GetComponent<GameTipPopUpController>();
}

void GameTipPopUpController::Awake() {
    instance = this;
    if (auto* m = mask.get()) SetAlpha(*m, 0.f);
    if (auto* c = container.get()) c->setLocalScale({0, 0, 0});
}

void GameTipPopUpController::OnDestroy() {
    // A newer box may have taken over the static reference, and an older one going away must not
    // clear it.
    if (instance.get() == this) instance = {};
}

void GameTipPopUpController::Show(const std::string& tip, std::function<void()> callBack) {
    Messenger::DispatchEvent(Director::EVENT_PAUSE);
    Messenger::DispatchEvent("event_popup");
    if (auto* w = word.get()) w->setText(tip);
    if (auto* m = mask.get()) engine::Tweens::Fade(*m, 0.5f, 0.25f);
    AudioManager::Instance().PlaySoundEffect("UI/pop_up_open", 1.f, 0.f);
    // Grows from the zero scale set in Awake and is fully open after 0.2 s of delay plus 0.3 s.
    if (auto* c = container.get()) engine::Tweens::Scale(*c, 1.f, 0.3f).SetEase(engine::Ease::OutBack).SetDelay(0.2f);
    if (callBack) OnCallBack.AddListener(std::move(callBack));
}

void GameTipPopUpController::OnClickClose() {
    // CloseTip disables the component first, so a second tap during the closing animation is
    // ignored and the listeners run once.
    if (!enabled()) return;
    AudioManager::Instance().PlaySoundEffect("UI/button_common", 1.f, 0.f);
    CloseTip();
}

void GameTipPopUpController::CloseTip() {
    setEnabled(false);
    if (auto* m = mask.get()) engine::Tweens::Fade(*m, 0.f, 0.25f);
    AudioManager::Instance().PlaySoundEffect("UI/pop_up_close", 1.f, 0.f);
    // The box may be destroyed before the tween ends, so the callback holds a reference and checks
    // it.
    engine::Ref<GameTipPopUpController> self(this);
    auto done = [self] {
        GameTipPopUpController* p = self.get();
        if (!p) return;
        // Resume goes out before the listeners run, so if one of them opens another box, that
        // box's pause event comes last. The object is destroyed after them, so they can still use
        // it.
        Messenger::DispatchEvent(Director::EVENT_RESUME);
        if (p->OnCallBack.listenerCount() > 0) p->OnCallBack.Invoke();
        engine::Destroy(p->gameObject());
    };
    if (auto* c = container.get())
        engine::Tweens::Scale(*c, 0.f, 0.3f).SetEase(engine::Ease::InBack).OnComplete(done);
    else
        done();
}
