// The "icepopDecorTest" scene: a level page with a frozen pop under "Dec", the level
// UI and decorating and eating built by the content helper, and the crayon of the colour
// bar with its canvas. BuildScene builds the same
// page for another level's policy (tests register such scenes of their own).
#pragma once
#include "src/levels/icepop/decorate/decor_policy.h"

namespace icepop_demo {

void BuildScene(const IcePop::DecorPolicy& policy);
// Level 1's bars with a colour bar ("DecColor") after the coat: the coat painted with a
// crayon.
IcePop::DecorPolicy DemoPolicy();

}  // namespace icepop_demo
