// Level 1 from its start to the chosen pop, played with taps and drags only, for two
// different moulds and fruit sets (a knife fruit and a spoon fruit by touch; the banana
// and a tap fruit by mouse). Whenever the level waits for the child no input blocker is
// up.
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "level1_fixture.h"
#include "src/levels/level1/layer_clip.h"
#include "src/shell/framework/base_game_ui_controller.h"

using namespace engine;

namespace level1_test {
namespace {

TEST_F(Level1Play, BarMouldWithStrawberryAndWatermelon) { MakePop("1", {1, 5}, "2"); }

// Played with the mouse, as in a window.
TEST_F(Level1Play, LollyMouldWithBananaAndGrapesByMouse) {
    ScriptedInput::SetUseMouse(true);
    MakePop("3", {4, 7}, "1");
    ScriptedInput::SetUseMouse(false);
}

}  // namespace
}  // namespace level1_test

