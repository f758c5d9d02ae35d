// Interim source until the engine's resource and picture modules are in: nothing is
// found, every read fails.
#include "engine/core/log.h"
#include "src/ui/picture_source.h"

namespace {

class EnginePictureSource : public PictureSource {
public:
    std::shared_ptr<PendingPicture<engine::Sprite>> LoadSpriteAsync(const std::string&) override {
        auto p = std::make_shared<PendingPicture<engine::Sprite>>();
        p->Finish(nullptr);
        return p;
    }
    std::shared_ptr<PendingPicture<engine::Texture2D>> LoadTextureAsync(const std::string&) override {
        auto p = std::make_shared<PendingPicture<engine::Texture2D>>();
        p->Finish(nullptr);
        return p;
    }
    std::vector<SpritePtr> LoadSheet(const std::string&) override { return {}; }
    std::shared_ptr<PendingFile> ReadFile(const std::string& path) override {
        auto p = std::make_shared<PendingFile>();
        p->Fail("no asset folder reader: " + path);
        return p;
    }
    TexturePtr MakeTexture(const std::vector<std::uint8_t>&, const std::string&, bool, PreloadAsset::Wrap) override {
        return nullptr;
    }
    SpritePtr MakeSprite(const TexturePtr&, engine::Vec2, int) override { return nullptr; }
    std::string NameOf(const SpritePtr&) override { return {}; }
    TexturePtr TextureOf(const SpritePtr&) override { return nullptr; }
    bool Exists(const SpritePtr&) override { return false; }
    bool Exists(const TexturePtr&) override { return false; }
    bool CoversWholeTexture(const SpritePtr&) override { return false; }
    bool IsPacked(const SpritePtr&) override { return false; }
    bool IsPackaged(const SpritePtr&) override { return false; }
    bool IsPackaged(const TexturePtr&) override { return false; }
    void Destroy(const SpritePtr&) override {}
    void Destroy(const TexturePtr&) override {}
};

}  // namespace

std::shared_ptr<PictureSource> MakeEnginePictureSource() { return std::make_shared<EnginePictureSource>(); }
