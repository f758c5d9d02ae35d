// AudioListener: the global volume and pause of every sound.
#pragma once
#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
public:
    // 0..1, scales every source; 0 silences all (sources still run and are recorded).
    static float volume();
    static void setVolume(float v);
    // While paused every source stands still (except those that ignore the pause).
    static bool pause();
    static void setPause(bool p);
};

}  // namespace engine
