// The picture of a decorated treat for its eat scene: what the sprites and paint
// canvases under a root show, drawn on the CPU in their sorting order, so the child eats
// the very treat it decorated. And the coverage check points of such a picture.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Texture2D;
class Transform;
}  // namespace engine
struct ScribbleCheckData;

namespace eating {

// A width x height picture (100 pixels a unit) centred on the world point `centre` of
// every active sprite and paint canvas under the roots, except those under `skip`, in
// one sorting order across the roots (a treat may stand apart from its decoration).
// Pieces are drawn unrotated. Null when nothing under the roots shows.
std::shared_ptr<engine::Texture2D> TreatPicture(const std::vector<engine::Transform*>& roots, engine::Vec3 centre,
                                                int width, int height, const std::vector<const engine::Transform*>& skip);
inline std::shared_ptr<engine::Texture2D> TreatPicture(engine::Transform& root, engine::Vec3 centre, int width,
                                                       int height, const std::vector<const engine::Transform*>& skip) {
    return TreatPicture(std::vector<engine::Transform*>{&root}, centre, width, height, skip);
}

// Takes off the stage what TreatPicture of the same roots and skip list draws (sprites
// switched off, paint canvases hidden): once the child eats the picture, the pieces it
// shows must not stay on show under the bites.
void HideTreat(const std::vector<engine::Transform*>& roots, const std::vector<const engine::Transform*>& skip);

// `picture` scaled to fit a width x height picture, centred, keeping its proportions:
// one piece the child chose, shown at the size of the eat scene's treat.
std::shared_ptr<engine::Texture2D> FittedPicture(const engine::Texture2D& picture, int width, int height);

// Check points on a `cell`-pixel grid over the picture's opaque pixels, in the local
// units of a canvas showing the picture centred on its object.
std::shared_ptr<ScribbleCheckData> EdibleCheckPoints(const engine::Texture2D& picture, float cell);

}  // namespace eating
