// Renders chosen objects (with their children) into a picture of the screen's size,
// cleared to transparent white, through a camera that sees only the "ScreenShot" layer
// from where the main camera stands. The objects go back to their layers afterwards.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {
class Texture2D;
}

namespace menu_capture {

// Null when `targets` holds no live object.
std::shared_ptr<engine::Texture2D> Capture(const std::vector<engine::Ref<engine::Transform>>& targets);

}  // namespace menu_capture
