// The edible picture of an eat scene: a canvas on `pic` that shows `picture` whole and is
// bitten away by the eating tool, with the coverage checker over the picture's opaque
// part (one check point a `cell` pixels). Without a picture the canvas shows nothing and
// the checker has no points.
#pragma once
#include <memory>

namespace engine {
class SceneObject;
class Texture2D;
}  // namespace engine
class RenderTexturePainter;

namespace edible_parts {

RenderTexturePainter& EdibleCanvas(engine::SceneObject& pic, std::shared_ptr<engine::Texture2D> picture, int order,
                                   float cell);

}  // namespace edible_parts
