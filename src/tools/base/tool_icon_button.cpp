/*
 * Start decides the source of the event: once a toggle is found, pointer clicks are ignored and
 * OnToggle reports only changes from off to on.
 */
#include "src/tools/base/tool_icon_button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/toggle.h"

void ToolIconButton::Start() {
    m_tg = engine::Ref<engine::Toggle>(GetComponent<engine::Toggle>());
    if (auto* tg = m_tg.get()) {
        tg->onValueChanged.AddListener(this, &ToolIconButton::OnToggle);
        // A toggle already on at the start must go off before it can raise the event.
        m_tg_default = tg->isOn();
    }
}

void ToolIconButton::OnPointerClick(engine::PointerEventData&) {
    if (!m_tg) m_onClick.Invoke();
}

void ToolIconButton::OnToggle(bool flag) {
    if (flag && !m_tg_default) {
        m_tg_default = flag;
        m_onClick.Invoke();
        return;
    }
    m_tg_default = flag;
}
