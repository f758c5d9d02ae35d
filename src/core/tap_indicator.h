// TapIndicator: a scene component holding two UI rectangles; no behaviour.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

class TapIndicator : public engine::Component {
public:
    engine::Ref<engine::RectTransform> area;
    engine::Ref<engine::RectTransform> finger;

    void Start() override {}
};
