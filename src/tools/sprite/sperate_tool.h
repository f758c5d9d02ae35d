// SperateTool: the animation of a two-part UI tool whose halves open, close, move apart
// and come back (rotations set the local z angle; moves are relative along x of the
// anchored position).
#pragma once
#include <functional>

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"

class SperateTool : public engine::Component {
public:
    engine::Ref<engine::RectTransform> left, right;

    void OnPick();
    void OnPut();
    void OnReset();
    void OnMoveToTarget(std::function<void()> callback);
    void OnUse(std::function<void()> callback);

private:
    void Rotate(float leftZ, float rightZ, float seconds);
    void Move(float by, float seconds, std::function<void()> callback);
};
