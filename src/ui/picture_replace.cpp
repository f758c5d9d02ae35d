/*
 * Loads pictures from files and frees textures and sprites through the current PictureSource,
 * sparing packaged assets.
 */
#include "src/ui/picture_replace.h"

#include "engine/core/log.h"

namespace PictureReplace {

// A packed sprite is left alone entirely. The texture is fetched first, while the sprite still
// exists.
void ReleaseSprite(const SpritePtr& sprite) {
    PictureSource& src = PictureSource::Current();
    if (!sprite || !src.Exists(sprite) || src.IsPacked(sprite)) return;
    TexturePtr tex = src.TextureOf(sprite);
    if (!tex) return;
    if (!src.IsPackaged(tex)) src.Destroy(tex);
    if (!src.IsPackaged(sprite)) src.Destroy(sprite);
}

void ReleaseTexture(const TexturePtr& texture) {
    PictureSource& src = PictureSource::Current();
    if (texture && src.Exists(texture) && !src.IsPackaged(texture)) src.Destroy(texture);
}

// The parameters are held by value because the coroutine outlives the call. A failed read leaves
// out untouched; bytes that are no picture set it to null.
engine::Routine ReadTexture(std::string url, std::shared_ptr<TexturePtr> out) {
    std::shared_ptr<PendingFile> req = PictureSource::Current().ReadFile(url);
    co_await *req;
    if (!req->error.empty()) {
        engine::Log::Warning(req->error);
        co_return;
    }
    *out = PictureSource::Current().MakeTexture(req->bytes, url, false, PreloadAsset::Wrap::Clamp);
    if (!*out) engine::Log::Warning("Not a picture: " + url);
}

SpritePtr WholeSprite(const TexturePtr& texture) {
    return texture ? PictureSource::Current().MakeSprite(texture, {0.5f, 0.5f}, PreloadAsset::FullRect) : nullptr;
}

}  // namespace PictureReplace
