// Pictures for scene builders: a sprite of a whole generated picture, from the packaged
// resources (path without extension) or the app asset folder (path with extension).
// Missing pictures give null and a warning; the lookup is still reported to the
// missing-resource check.
#pragma once
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace content {

std::shared_ptr<engine::Sprite> PackagedSprite(const std::string& path);
std::shared_ptr<engine::Sprite> AssetFolderSprite(const std::string& relativePath);

}  // namespace content
