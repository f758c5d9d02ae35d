/*
 * Passes the presses of a UI widget on as the tool's own event while the tool is switched on.
 * Start finds the widget, subscribes to it and then switches it off, so enabling the tool has to
 * come after Start.
 */
#include "src/tools/sprite/touch_tool.h"

#include "engine/ui/graphic.h"
#include "src/ui/widgets/ui_touch_scale.h"

void TouchTool::Start() {
    _touchScale = GetComponentInChildren<UITouchScale>(true);
    UITouchScale* w = _touchScale.get();
    if (!w) {
        engine::Log::Warning("TouchTool: no UITouchScale on " + gameObject().name());
        return;
    }
    w->onTouchDown.AddListener(this, &TouchTool::WidgetDown);
    SetTouchEnable(false);
}

void TouchTool::SetTouchEnable(bool enable) {
    UITouchScale* w = _touchScale.get();
    if (!w) return;
    w->setEnabled(enable);
    if (auto* g = w->GetComponent<engine::Graphic>()) g->setRaycastTarget(enable);
}

void TouchTool::WidgetDown() {
    // Drops a press that the widget reports while it is disabled.
    if (UITouchScale* w = _touchScale.get(); w && w->enabled()) OnTouchDown.Invoke();
}
