/*
 * Starts from the struct defaults, which Levels 1 and 5 keep; Level 2 changes the completion and
 * spoon handling, Level 3 only the folder of the spoon's words.
 */
#include "src/levels/eating/eat_tool_policy.h"

namespace eating {

EatToolPolicy EatToolPolicy::ForLevel(int level) {
    EatToolPolicy p;
    p.level = level;
    switch (level) {
        case 2:
            p.completionOnBitten = true;
            p.spoonStopsByCanDrag = true;
            p.spoonTarget = {0, -1.5f, 0};
            p.spoonLogLine = "hello------------------------------------------------------------";
            break;
        case 3: p.spoonWordPrefix = "kid/"; break;
        default: break;  // levels 1 and 5
    }
    return p;
}

}  // namespace eating
