// UIEffect: a slide-in of a UI element. When it starts it puts its target on the appear
// point (remembering where the target stood as the target position); show() plays the
// show sound and moves the target back to its position in `tweenTime` with `showEase`.
// With `moveBack` the move is followed by a 10% overshoot in 0.2 s and a return in 0.1 s.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace engine {
class RectTransform;
}

class UIEffect : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::RectTransform> target;  // empty: this object's rectangle
    engine::Vec2 appearPos;                    // anchored position the element comes from
    float tweenTime = 0.5f;
    engine::Ease showEase = engine::Ease::OutBack;
    std::string showSound;  // empty: silent
    bool moveBack = false;

    virtual void show();
    bool shown() const { return shown_; }
    engine::Vec2 targetPos() const { return targetPos_; }

protected:
    void Start() override;

private:
    engine::RectTransform* Target();
    void Prepare();
    bool prepared_ = false;
    bool shown_ = false;
    engine::Vec2 targetPos_;
};
