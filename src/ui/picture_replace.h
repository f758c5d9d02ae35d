// Replacing the picture a target shows with one read from the app asset folder: the
// shared steps of the views' and popups' picture loaders.
#pragma once
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "src/ui/picture_source.h"

namespace PictureReplace {

// Releases a picture a target shows before it gets a new one: a sprite that is not
// packed into a sheet and was made at run time is destroyed with its texture; a
// packed or packaged one (shared with every other user) is only let go.
void ReleaseSprite(const SpritePtr& sprite);
// A texture shown directly: destroyed when made at run time, else only let go.
void ReleaseTexture(const TexturePtr& texture);

// Reads `url` (relative to the app asset folder) and decodes it: clamped, bilinear,
// not readable, named `url`. `*out` stays null after an error (logged).
engine::Routine ReadTexture(std::string url, std::shared_ptr<TexturePtr> out);

// A sprite over the whole texture, pivot at the centre, 100 pixels per unit.
SpritePtr WholeSprite(const TexturePtr& texture);

}  // namespace PictureReplace
