// What the eating tools of the levels do differently. One tool (EatCotton) serves
// every level that eats: Levels 1 to 3 (the ice pops) and Level 5 (the table).
#pragma once
#include <string>

#include "engine/core/math.h"

namespace eating {

struct EatToolPolicy {
    // The level whose view the tool calls when the treat is eaten.
    int level = 1;
    // Completion measured on the canvas just bitten (true) or on the first canvas.
    bool completionOnBitten = false;
    // The spoon stops dragging by its drag's canDrag flag (true) or by disabling the
    // SpriteDrag component.
    bool spoonStopsByCanDrag = false;
    // Local position the spoon moves to after a bite.
    engine::Vec3 spoonTarget{0, -0.4f, 0};
    // Taste-word folders of spoon bites and of taps.
    std::string spoonWordPrefix = "often/";
    std::string tapWordPrefix = "kid/";
    // A debug line written at each spoon bite (empty: none).
    std::string spoonLogLine;

    // The policy of level 1, 2, 3 or 5 (any other number: level 1's, with that level).
    static EatToolPolicy ForLevel(int level);
};

}  // namespace eating
