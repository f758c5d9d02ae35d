// ControlPad: turns presses of a set of UI press widgets into typed callbacks, with a
// hold callback every frame for the first widget still held. The scenes route each
// widget's press, release and click to TouchDown / TouchUp / Click with the widget.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/ui/widgets/ui_touch_scale.h"


class ControlPad : public engine::Component {
public:
    using Callback = std::function<void(UITouchScale&)>;

    std::vector<engine::Ref<UITouchScale>> currentTouch;
    Callback OnTouchDown, OnTouchUp, OnClick, OnTouchDownHold;
    engine::Ref<engine::RectTransform> circleRect;
    engine::Ref<UITouchScale> circleTouch;
    engine::Ref<PGUIDrag> circleDrag;
    float radius = 0;

    void Awake() override;
    void Update() override;

    void TouchDown(UITouchScale& w);
    void TouchUp(UITouchScale& w);
    void Click(UITouchScale& w);
};
