// Where pre-loaders and picture loaders get their pictures: packaged resources (by
// resource path), the read-only app asset folder (by relative path), and the few
// operations on sprites and textures they need. The engine-backed source is the
// default; tests put in their own to control what comes back and when.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/math.h"
#include "src/ui/preload_asset.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

using SpritePtr = std::shared_ptr<engine::Sprite>;
using TexturePtr = std::shared_ptr<engine::Texture2D>;
using SpriteTable = std::unordered_map<std::string, SpritePtr>;
using TextureTable = std::unordered_map<std::string, TexturePtr>;

// A load that completes on a later frame; `asset` is null when nothing was found.
template <class T>
class PendingPicture : public engine::AsyncOperation {
public:
    std::shared_ptr<T> asset;
    void Finish(std::shared_ptr<T> a) {
        asset = std::move(a);
        Complete();
    }
};

// A read of the app asset folder; `error` is empty on success.
class PendingFile : public engine::AsyncOperation {
public:
    std::vector<std::uint8_t> bytes;
    std::string error;
    void Finish(std::vector<std::uint8_t> b) {
        bytes = std::move(b);
        Complete();
    }
    void Fail(std::string e) {
        error = e.empty() ? std::string("read failed") : std::move(e);
        Complete();
    }
};

class PictureSource {
public:
    virtual ~PictureSource() = default;

    // Packaged resources.
    virtual std::shared_ptr<PendingPicture<engine::Sprite>> LoadSpriteAsync(const std::string& path) = 0;
    virtual std::shared_ptr<PendingPicture<engine::Texture2D>> LoadTextureAsync(const std::string& path) = 0;
    // Every sprite of the sheet at `path`, in sheet order (empty when there is none).
    virtual std::vector<SpritePtr> LoadSheet(const std::string& path) = 0;

    // The app asset folder: `relativePath` is read at ResManager's asset-folder URL.
    virtual std::shared_ptr<PendingFile> ReadFile(const std::string& relativePath) = 0;
    // A texture decoded from a read (null on bad data), bilinear, with the wrap mode given.
    virtual TexturePtr MakeTexture(const std::vector<std::uint8_t>& bytes, const std::string& name, bool readable,
                                   PreloadAsset::Wrap wrap) = 0;
    // A sprite over the whole texture, 100 pixels per unit.
    virtual SpritePtr MakeSprite(const TexturePtr& texture, engine::Vec2 pivot, int meshType) = 0;

    // Sprites and textures.
    virtual std::string NameOf(const SpritePtr& sprite) = 0;
    virtual TexturePtr TextureOf(const SpritePtr& sprite) = 0;
    virtual bool Exists(const SpritePtr& sprite) = 0;
    virtual bool Exists(const TexturePtr& texture) = 0;
    // The sprite's rectangle has its texture's width and height (not cut from a sheet).
    virtual bool CoversWholeTexture(const SpritePtr& sprite) = 0;
    // Packed into a shared sheet picture.
    virtual bool IsPacked(const SpritePtr& sprite) = 0;
    // Came from the packaged resources (shared by every loader of that path).
    virtual bool IsPackaged(const SpritePtr& sprite) = 0;
    virtual bool IsPackaged(const TexturePtr& texture) = 0;
    virtual void Destroy(const SpritePtr& sprite) = 0;
    virtual void Destroy(const TexturePtr& texture) = 0;

    // The source in use (the engine-backed one unless a test put another in; reset
    // with the engine).
    static PictureSource& Current();
    static void Set(std::shared_ptr<PictureSource> source);
};
