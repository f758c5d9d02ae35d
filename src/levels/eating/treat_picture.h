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
// every active sprite and paint canvas under `root`, except those under `skip`. Pieces
// are drawn unrotated. Null when nothing under the root shows.
std::shared_ptr<engine::Texture2D> TreatPicture(engine::Transform& root, engine::Vec3 centre, int width, int height,
                                                const std::vector<const engine::Transform*>& skip);

// Check points on a `cell`-pixel grid over the picture's opaque pixels, in the local
// units of a canvas showing the picture centred on its object.
std::shared_ptr<ScribbleCheckData> EdibleCheckPoints(const engine::Texture2D& picture, float cell);

}  // namespace eating
