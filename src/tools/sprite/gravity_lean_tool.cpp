/*
 * Turns a transform about z until it meets an end angle, driven either by device tilt or by a
 * self-running turn. Start fixes the goal as an angle in 0 to 360, begin() arms the tilt and the
 * tap, and manualTrigger() swaps the tilt for the self turn. Update then runs at most one of the
 * two branches per frame, with _enableRotate tested before _isManualTrigger. Both branches leave
 * through Finish.
 */
#include "src/tools/sprite/gravity_lean_tool.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "src/core/messenger.h"
#include "src/tools/sprite/game_indicatior.h"
#include "src/tools/sprite/sprite_touch.h"

namespace {
constexpr float kTiltSpeed = 80.f, kSelfTurnSpeed = 300.f, kTiltThreshold = 0.1f;
}

float GravityLeanTool::Angle360(float d) {
    // fmod keeps the sign of its input, so -390 becomes -30 here and the next line makes it 330.
    d = std::fmod(d, 360.f);
    return d < 0 ? d + 360.f : d;
}

void GravityLeanTool::Start() {
    if (!target) target = &transform();
    // The goal is worked out once. A later change of endEulerAngles alters the direction test in
    // Update but not this angle.
    _endEulerAngles = endEulerAngles < 0 ? endEulerAngles + 360.f : endEulerAngles;
}

void GravityLeanTool::begin() {
    Messenger::DispatchEvent(GameIndicatior::EVENT_SHOW_LEAN, transform().position(), endEulerAngles < 0);
    _enableRotate = true;
    if (enableSpriteTouchTrigger) {
        if (auto* touch = GetComponent<SpriteTouch>()) {
            // A token below 0 means no listener is held, so calling begin() twice does not
            // subscribe twice.
            if (touchToken_ < 0) touchToken_ = touch->onDown().AddListener(this, &GravityLeanTool::OnTouchDown);
            touch->setEnabled(true);
        }
    }
}

void GravityLeanTool::end() {
    if (enableSpriteTouchTrigger) {
        if (auto* touch = GetComponent<SpriteTouch>(); touch && touchToken_ >= 0) touch->onDown().RemoveListener(touchToken_);
    }
    touchToken_ = -1;
    _enableRotate = false;
    Messenger::DispatchEvent(GameIndicatior::EVENT_HIDE_LEAN);
}

void GravityLeanTool::manualTrigger() {
    // end() clears _enableRotate, which lets Update reach the self-turn branch, and drops the tap
    // listener.
    end();
    _isManualTrigger = true;
}

void GravityLeanTool::Finish() {
    // Disarming comes before the event, so a handler may call begin() again without having it
    // undone.
    end();
    onFinished.Invoke();
}

void GravityLeanTool::Update() {
    engine::Transform* t = target.get();
    if (!t) return;
    // Turns by up to `step` degrees (sign: direction), never past the end angle, so a
    // large frame step cannot jump over the finishing window and swing for ever.
    auto turn = [this, t](float step, bool clockwise) {
        engine::Vec3 e = t->localEulerAngles();
        float z = Angle360(e.z);
        // The arc still to go in the turning direction: clockwise from 10 to 330 gives -320, which
        // wraps to 40.
        float left = clockwise ? Angle360(z - _endEulerAngles) : Angle360(_endEulerAngles - z);
        if (left > 0 && step > left) step = left;
        t->setLocalEulerAngles({e.x, e.y, Angle360(clockwise ? z - step : z + step)});
    };
    auto within = [this, t](float degrees) {
        return std::fabs(Angle360(t->localEulerAngles().z) - _endEulerAngles) < degrees;
    };
    if (_enableRotate) {
        float step = kTiltSpeed * engine::Time::deltaTime();
        float ax = engine::Input::acceleration().x;
        if (ax > kTiltThreshold && endEulerAngles < 0) turn(step, true);
        else if (ax < -kTiltThreshold && endEulerAngles > 0) turn(step, false);
        // Tested without any tilt too, so a target already within 1 degree finishes on the first
        // armed frame.
        if (within(1.f)) Finish();
    } else if (_isManualTrigger) {
        float step = kSelfTurnSpeed * engine::Time::deltaTime();
        float d = _endEulerAngles - Angle360(t->localEulerAngles().z);
        // Counter-clockwise when the goal lies less than 180 ahead: from 10 to 90, d is 80. From
        // 10 to 330, d is 320, so it turns clockwise through 0.
        turn(step, !(d > 0 && d < 180));
        if (within(2.f)) {
            _isManualTrigger = false;
            Finish();
        }
    }
}
