// Game clock. Scaled time stands still at time scale 0; unscaled time runs on.
#pragma once

namespace engine {

struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float s);
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float s);
    static int frameCount();
    // True while fixed steps run (deltaTime then reads the fixed step).
    static bool inFixedTimeStep();
};

}  // namespace engine
