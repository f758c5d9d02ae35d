// The tappable logo of the home page: a tap squashes it and plays "button"; taps are
// ignored until the squash has ended.
#pragma once
#include "engine/ui/event_interfaces.h"
#include "engine/ui/ui_behaviour.h"

class LogoController : public engine::UIBehaviour, public engine::IPointerClickHandler {
public:
    float m_sc = 1.f;  // the logo's resting scale

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
