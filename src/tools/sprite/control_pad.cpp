/*
 * Forwards widget presses to optional callbacks and keeps the held widgets in currentTouch, in
 * order of pressing. Update reports the oldest of them each frame.
 */
#include "src/tools/sprite/control_pad.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/ui/widgets/ui_touch_scale.h"

void ControlPad::Awake() {
    PGUIDrag* drag = circleDrag.get();
    if (!drag) return;
    circleRect = drag->GetComponent<engine::RectTransform>();
    engine::Ref<engine::RectTransform> rect = circleRect;
    // The listener captures its own Ref instead of this, so it does not depend on the pad and logs
    // nothing once the rect is gone.
    drag->DragValidCheckEvent.AddListener([rect](PGUIDrag::PointerEvent) {
        if (engine::RectTransform* r = rect.get()) {
            engine::Vec2 p = r->anchoredPosition();
            engine::Log::Info("ControlPad circle: (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
        }
        return true;
    });
}

void ControlPad::TouchDown(UITouchScale& w) {
    if (OnTouchDown) OnTouchDown(w);
    currentTouch.emplace_back(&w);
}

void ControlPad::TouchUp(UITouchScale& w) {
    if (OnTouchUp) OnTouchUp(w);
    // Removes each entry for this widget, even repeated ones, along with references to destroyed
    // widgets.
    std::erase_if(currentTouch, [&w](const engine::Ref<UITouchScale>& r) { return !r || r.get() == &w; });
}

void ControlPad::Click(UITouchScale& w) {
    if (OnClick) OnClick(w);
}

void ControlPad::Update() {
    // Dead references must go first, because the front entry is dereferenced next. With A and then
    // B held, A gets the hold callback; after A is released, B does.
    std::erase_if(currentTouch, [](const engine::Ref<UITouchScale>& r) { return !r; });
    if (!currentTouch.empty() && OnTouchDownHold) OnTouchDownHold(*currentTouch.front());
}
