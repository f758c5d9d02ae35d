/*
 * Maps each state of the tool onto two helpers, one turning the halves to fixed angles and one
 * shifting them by mirrored x offsets. The shifts are relative, so they add up across calls.
 */
#include "src/tools/sprite/sperate_tool.h"

#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"

void SperateTool::Rotate(float leftZ, float rightZ, float seconds) {
    if (engine::RectTransform* l = left.get()) engine::Tweens::LocalRotate(*l, {0, 0, leftZ}, seconds);
    if (engine::RectTransform* r = right.get()) engine::Tweens::LocalRotate(*r, {0, 0, rightZ}, seconds);
}

void SperateTool::Move(float by, float seconds, std::function<void()> callback) {
    if (engine::RectTransform* l = left.get()) engine::Tweens::AnchorPosX(*l, -by, seconds).SetRelative();
    if (engine::RectTransform* r = right.get()) {
        // The callback rides on the right half's tween alone, so a move reports once and not once
        // per half.
        auto t = engine::Tweens::AnchorPosX(*r, by, seconds).SetRelative();
        if (callback) t.SetOwner(*this).OnComplete(std::move(callback));
    }
}

void SperateTool::OnPick() { Rotate(0.f, 180.f, 0.5f); }
void SperateTool::OnPut() { Rotate(123.5f, 55.7f, 0.5f); }
void SperateTool::OnMoveToTarget(std::function<void()> callback) { Move(38.f, 0.5f, std::move(callback)); }
void SperateTool::OnUse(std::function<void()> callback) { Move(80.f, 2.5f, std::move(callback)); }

void SperateTool::OnReset() {
    // Undoes OnMoveToTarget and OnUse together: 38 + 80 = 118. It counts on both having run.
    Move(-118.f, 0.5f, nullptr);
    Rotate(123.5f, 55.7f, 0.5f);
}
