// UIToolCompleteCheck: the badge of a tool icon that keeps whether the tool may be used
// and whether it is done. A disabled or completed tool shakes instead of being dragged;
// a click tool turns each press into a tap event with a pulse; completion shows the
// done picture.
#pragma once
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "src/tools/drag/pgui_drag.h"

class UIToolCompleteCheck : public engine::Component {
public:
    bool touchEnable = true;
    bool touchEnableAnimation = true;
    bool clickTool = false;
    engine::Ref<engine::UIImage> doneImage;
    engine::Event<> OnClickToolClick;

    bool Complete() const { return _isComplete; }
    void SetTouchEnable(bool enable) { touchEnable = enable; }
    void SetComplete();
    void OnTouch();

    void Start() override;
    static void Messages(engine::MessageTable& t) { t.on("OnComplete", &UIToolCompleteCheck::SetComplete); }

private:
    bool DragCheck(PGUIDrag::PointerEvent e);
    void Shake();
    void Tap();
    engine::Ref<PGUIDrag> _drag;
    bool _isComplete = false;
    engine::Vec3 _baseScale{1, 1, 1};
    float _clickDeltaTime = 0.2f;
};
