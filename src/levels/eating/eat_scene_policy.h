// What the eat scenes of the levels do differently: Levels 1 to 3 (the ice pops) share
// one shape, Level 5 (the table) its own timings, voices and ending.
#pragma once
#include <string>

namespace eating {

struct EatScenePolicy {
    int level = 1;
    // The opening: seconds before the picture pop-up shows; whether "myplaytime" counts.
    float openingWait = 0.5f;
    bool countPlayTime = true;
    // Whether the opening also shows the button's first child and sets its scale to 0.
    bool openingResetsButton = true;
    // Folder of the "taptoeat" and "eatagain" voices.
    std::string voicePrefix = "kid/";
    // The button grows to `buttonScale`, then pulses up to `pulseScale`.
    float buttonScale = 70.f;
    float pulseScale = 80.f;
    // Level 5: Next is offered 1 s after eating (with the button), the map loads at once
    // and "lockNum" = 5; the eat-again sparkle is the page's small full-screen particle.
    bool tableEnding = false;
    // The scene reloaded by PlayAgain.
    std::string levelScene = "Level1";

    static EatScenePolicy ForLevel(int level);
};

}  // namespace eating
