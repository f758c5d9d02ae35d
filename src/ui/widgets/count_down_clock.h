// CountDownClock: an overlay that dims the screen, pops up an animated clock, lets its
// "2work" animation run with a ticking sound while the background music is silent,
// then shrinks it away, clears the dimming and raises OnCountDownDone. The length of
// the countdown is the length of that animation. The owner removes the clock.
#pragma once
#include "engine/anim/armature_animation.h"
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

class CountDownClock : public engine::Component {
public:
    static constexpr const char* kTemplate = "CountDownClock";
    static constexpr const char* kSound = "clock";

    engine::Event<CountDownClock&> OnCountDownDone;
    engine::Ref<engine::ArmatureAnimation> clockArmature;  // found among the descendants
    engine::Ref<engine::UIImage> bgMask;                   // the image of the child "Mask"

    // Makes the clock under the object tagged "Canvas" (scale 1, position 0). Null, with
    // a log line, when the template or the canvas is missing.
    static CountDownClock* Show();

    void Awake() override;
    void StartAnimation();

private:
    void OnWorkDone();
};
