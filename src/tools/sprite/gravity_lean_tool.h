// GravityLeanTool: the child tilts the device to turn `target` to endEulerAngles about
// z (negative: clockwise, tilt right; positive: counter-clockwise, tilt left), at 80
// degrees per second while the tilt exceeds 0.1; tilting the other way does nothing.
// A tap on the object's SpriteTouch instead makes it turn by itself at 300 degrees per
// second. begin() shows the lean hint and arms both; reaching the angle ends the wait
// and raises onFinished.
#pragma once
#include "engine/core/core.h"

class GravityLeanTool : public engine::Component {
public:
    float endEulerAngles = 0;
    engine::SceneEvent<> onFinished;
    bool _enableRotate = false;
    float _endEulerAngles = 0;
    bool _isManualTrigger = false;
    engine::Ref<engine::Transform> target;
    bool enableSpriteTouchTrigger = true;

    void begin();
    void end();
    void manualTrigger();

    void Start() override;
    void Update() override;

    // The local z angle brought into [0, 360).
    static float Angle360(float degrees);

private:
    void OnTouchDown() { manualTrigger(); }
    void Finish();
    int touchToken_ = -1;
};
