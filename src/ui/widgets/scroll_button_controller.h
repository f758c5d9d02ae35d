// ScrollButtonController: an arrow button that moves a scroll view by a tenth of its
// range (over 0.4 s) per click, with the click sound.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/scroll_rect.h"

class ScrollButtonController : public engine::Component {
public:
    enum class Direction { LeftBtn = 0, RightBtn = 1, TopBtn = 2, DownBtn = 3 };

    engine::Ref<engine::ScrollRect> scrollRect;
    Direction direction = Direction::LeftBtn;

    void Start() override;
    void OnClick();
};
