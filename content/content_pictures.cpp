/*
 * Turns a picture's raw bytes into a sprite: each public lookup reads from its own source, then
 * both share one step that makes the texture and wraps it under the requested path as its name.
 */
#include "content/content_pictures.h"

#include "engine/core/log.h"
#include "engine/io/asset_paths.h"
#include "engine/io/resources.h"
#include "engine/io/streaming_assets.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace content {

namespace {
std::shared_ptr<engine::Sprite> FromBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
    auto tex = engine::Texture2D::FromBytes(bytes, name);
    // Bytes that were found but gave no texture end as null here without a warning, so a null
    // result does not always come with a log line.
    return tex ? engine::Sprite::Create(tex, name) : nullptr;
}
}  // namespace

std::shared_ptr<engine::Sprite> PackagedSprite(const std::string& path) {
    auto bytes = engine::Resources::ReadBytes(path, {".png", ".jpg"});
    if (!bytes) {
        engine::Log::Warning("picture not found: " + path);
        return nullptr;
    }
    return FromBytes(*bytes, path);
}

std::shared_ptr<engine::Sprite> AssetFolderSprite(const std::string& relativePath) {
    std::string error;
    auto bytes = engine::StreamingAssets::ReadNow(engine::AssetPaths::StreamingAssetsURL() + relativePath, &error);
    if (!bytes) {
        engine::Log::Warning("picture not found: " + relativePath + " (" + error + ")");
        return nullptr;
    }
    return FromBytes(*bytes, relativePath);
}

}  // namespace content
