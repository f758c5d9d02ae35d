/*
 * Answers pointer messages with scale tweens; the sound precedes the enabled check, so a disabled
 * component still plays it.
 */
#include "src/tools/sprite/sprite_touch_scale.h"

#include "engine/tween/transform_tweens.h"
#include "src/core/audio_manager.h"

void SpriteTouchScale::OnMouseDown() {
    AudioManager::Instance().PlaySoundEffect("UI/button", 1.f, 0.f);
    if (!enabled()) return;
    // Aims from baseScale, not the current scale, so quick presses do not add up: 1 with scale 0.1
    // gives 1.1.
    engine::Tweens::Scale(transform(), baseScale * (1.f + scale), during);
}

void SpriteTouchScale::OnMouseUp() {
    if (!enabled()) return;
    engine::Tweens::Scale(transform(), baseScale, during);
}
