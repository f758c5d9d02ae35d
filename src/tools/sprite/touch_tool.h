// TouchTool: a tool switched on by SetTouchEnable(true) and activated by one press of
// its UI press widget (a UITouchScale on the object or below it); it starts untouchable.
#pragma once
#include "engine/core/core.h"
#include "src/ui/widgets/ui_touch_scale.h"


class TouchTool : public engine::Component {
public:
    engine::Ref<UITouchScale> _touchScale;
    engine::SceneEvent<> OnTouchDown;

    void Start() override;
    void SetTouchEnable(bool enable);

private:
    void WidgetDown();
};
