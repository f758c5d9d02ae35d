// ProgressBar: a three-piece bar animated each time its progress is set: the marker
// (`bar`) moves to progress x 335, the fill (`probar`) grows, and the shine (`lights`)
// sweeps from -270 to 270 after a 1 s delay, but only when its last sweep has ended.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

class ProgressBar : public engine::Component {
public:
    static constexpr float Light_POS = 270;
    static constexpr float BAR_POS = 335;
    static constexpr float MIN_Pro = 30;
    static constexpr float MAX_pro = 367;

    engine::Ref<engine::RectTransform> bar;
    engine::Ref<engine::RectTransform> lights;
    engine::Ref<engine::RectTransform> probar;
    float m_Progress = 0;

    float progress() const { return m_Progress; }
    void setProgress(float v);
    // The fill width shown at progress p (0..1).
    static float FillWidth(float p);
};
