/*
 * Decodes a picture's raw bytes into a texture named after the last path segment ("ui/a" gives
 * "a"), or returns null without bytes.
 */
#include "src/core/packaged_pictures.h"

namespace packaged_pictures {

std::shared_ptr<engine::Texture2D> DecodeTexture(const std::string& path) {
    auto bytes = engine::Resources::ReadBytes(path, {".png", ".jpg", ".jpeg"});
    if (!bytes) return nullptr;
    size_t slash = path.rfind('/');
    return engine::Texture2D::FromBytes(*bytes, slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace packaged_pictures
