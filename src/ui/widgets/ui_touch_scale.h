// UITouchScale: squashes (or pulses) a UI element when it is pressed, raises touch
// events and plays a click sound. It stays quiet while a button or toggle on its target
// is switched off or not interactable.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/toggle.h"


class UITouchScale : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
public:
    engine::Ref<engine::SceneObject> target;  // own object when empty at start
    float changeScale = 0.14f;
    float during = 0.5f;
    bool animable = true;
    bool onlyScale = false;
    engine::Vec3 baseScale{0.8f, 0.8f, 0.8f};
    engine::SceneEvent<> onTouchDown, onTouchUp, onTouchClick;
    std::string clickSound = "UI/button_common";
    bool downPlaySound = false;

    void Start() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    // Plays the squash on the target now.
    void PlayScale();
    bool live() const;

private:
    void PlayClick();
    engine::Ref<engine::Button> m_btn;
    engine::Ref<engine::Toggle> m_Toggle;
    bool m_hasBtn = false, m_hasToggle = false;
};
