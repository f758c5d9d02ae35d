// Scene parts the cupcake and the table levels share: the level canvas (top buttons,
// Next / Before, the hand hints, the bottom item bar with its scroll view and store),
// the shared particles, the icon sets of a picture set and the mirrored back button.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/math.h"

namespace engine {
class ParticleSystem;
class RectTransform;
class Texture2D;
}  // namespace engine
struct ScribbleCheckData;

namespace level45_parts {

struct BarSpec {
    std::string category;  // the bar is "<category>_Icons", its icons "<category>_<n>"
    int items = 10;
};
struct SetSpec {
    std::string name;  // the first element of the picture paths
    std::vector<BarSpec> bars;
};

// The scene canvas ("Canvas", tagged) with the level UI's objects; the level adds its UI
// controller to it. Also creates the camera, the event system and the particles
// "leveldone", "tooldone_fullscreen" and "tool_small".
engine::SceneObject& LevelCanvas(engine::Color background);
// The icon sets under a hidden "IconSets" holder of the bottom anchor; child k is the
// set of type k + 1. Icons carry a toggle of their bar's group and a ToolIconButton,
// with a background image (child 0) and a picture image (child 1).
engine::SceneObject& IconSets(engine::SceneObject& canvas, const std::vector<SetSpec>& sets);
// The back button of the bars (hidden, scale 0), above the bottom bar on the left.
engine::SceneObject& ForwardButton(engine::SceneObject& canvas);
// A world sprite from a packaged picture (empty picture: no sprite yet).
engine::SceneObject& WorldSprite(const std::string& name, engine::Transform* parent, engine::Vec3 localPos,
                                 const std::string& picture = "", int order = 0);

// Coverage check points over the opaque pixels of a picture, `cell` pixels apart, in the
// local units of a paint canvas that shows the picture centred.
std::shared_ptr<ScribbleCheckData> OpaqueCheckPoints(const engine::Texture2D& picture, float cell);

}  // namespace level45_parts
