/*
 * Starts from the struct defaults, which serve Levels 1 to 3, and overrides them for Level 5
 * alone; the level number and scene name are set for any input.
 */
#include "src/levels/eating/eat_scene_policy.h"

namespace eating {

EatScenePolicy EatScenePolicy::ForLevel(int level) {
    EatScenePolicy p;
    p.level = level;
    p.levelScene = "Level" + std::to_string(level);
    if (level == 5) {
        p.openingWait = 1.5f;
        p.countPlayTime = false;
        p.openingResetsButton = false;
        p.voicePrefix = "Vo/";
        p.buttonScale = 90.f;
        p.pulseScale = 110.f;
        p.tableEnding = true;
    }
    return p;
}

}  // namespace eating
