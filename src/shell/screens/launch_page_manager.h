// The launch scene's one component: app-wide settings (60 frames per second, a single
// pointer, saved progress, sound volume), then the home page through the loading
// overlay with the studio splash and 2 s of extra wait.
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"

class LaunchPageManager : public engine::Component {
public:
    float bgVolume = 1.f;  // handed to the audio manager's background-music channel

protected:
    void Start() override;

private:
    engine::Routine StartUp();
};
