/*
 * Setting the progress clamps it to 0..1 and starts short tweens from wherever the pieces
 * currently are.
 */
#include "src/ui/kit/progress_bar.h"

#include <algorithm>

#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"

float ProgressBar::FillWidth(float p) {
    // The extra 15 is dropped once the sum passes 183.5: 0.4 gives 161.8, 0.5 gives 183.5, and 0
    // is raised to 30.
    float w = p * MAX_pro + 15;
    if (w > 183.5f) w = p * MAX_pro;
    return std::clamp(w, MIN_Pro, MAX_pro);
}

void ProgressBar::setProgress(float v) {
    m_Progress = std::clamp(v, 0.f, 1.f);
    const float p = m_Progress;
    if (auto* l = lights.get(); l && l->anchoredPosition().x >= Light_POS - 1) {
        engine::Tweens::Kill(*l);
        l->setAnchoredPosition({-Light_POS, l->anchoredPosition().y});
        engine::Tweens::AnchorPosX(*l, Light_POS, 0.5f).SetDelay(1.f);
    }
    if (auto* b = bar.get()) {
        engine::Tweens::Kill(*b);
        engine::Tweens::AnchorPosX(*b, p * BAR_POS, 0.15f);
    }
    if (auto* f = probar.get()) engine::Tweens::SizeDelta(*f, {FillWidth(p), f->sizeDelta().y}, 0.15f);
}
