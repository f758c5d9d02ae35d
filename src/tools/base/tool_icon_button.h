// ToolIconButton: a plain icon of a side or bottom bar. It raises onClickEvent when it
// is clicked, or, when its object has a toggle, when that toggle turns on.
#pragma once
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/toggle.h"


class ToolIconButton : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Event<>& onClickEvent() { return m_onClick; }
    void Start() override;
    void OnPointerClick(engine::PointerEventData& e) override;

private:
    void OnToggle(bool flag);
    engine::Event<> m_onClick;
    engine::Ref<engine::Toggle> m_tg;
    bool m_tg_default = false;
};
