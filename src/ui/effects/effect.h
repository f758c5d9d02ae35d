// Effect: base of the show and hide effects. It decides when to show (at start, after a
// delay) and when to disappear (on the messenger event "event_ui_disappear_effect",
// which every listening effect of the scene hears at once), and raises the end events.
// It moves nothing itself; subclasses override show() and disAppear().
#pragma once
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/ref.h"

class Effect : public engine::Component {
public:
    static constexpr const char* EVENT_UI_DISAPPEAR_EFFECT = "event_ui_disappear_effect";

    engine::Ref<engine::SceneObject> effectTarget;
    bool autoShow = true;
    float delay = 0;
    float disappearDelay = 0;
    bool showDisAppearEffect = true;
    engine::Event<> OnShowEnd, OnDisAppearEnd;

    // Tells every listening effect to disappear.
    static void DisAppearUI();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override {}
    virtual void show() {}
    virtual void disAppear() {}

    // Shows at once for times up to 0.01 s, else later; an inactive effect drops it.
    void delayShow(float time);
    // Disappears at once for times up to 0.01 s, else later.
    void delayDisAppear(float time);

protected:
    void showEnd() { OnShowEnd.Invoke(); }
    void disAppearEnd() { OnDisAppearEnd.Invoke(); }

private:
    void OnDisappearEvent();
    bool listening_ = false;
};
