// The picture source over the engine: packaged resources, the app asset folder reader
// and the render module's textures and sprites.
#include <memory>

#include "engine/core/routine.h"
#include "engine/io/streaming_assets.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "src/core/packaged_pictures.h"
#include "src/core/res_manager.h"
#include "src/ui/picture_source.h"
#include "src/ui/runtime_assets.h"

namespace {

// Runs `fn` one frame later. The packaged loads return their result directly; the delay lets the
// caller receive its request object before that request is finished.
engine::Routine NextFrameThen(std::function<void()> fn) {
    co_await engine::NextFrame();
    fn();
}


// Serves pictures through two routes: packaged ones come from the resource loader, others are
// built here from bytes read out of the asset folder. Whatever is built here gets a mark in
// RuntimeAssets, and the IsPackaged tests rest on that mark alone.
class EnginePictureSource : public PictureSource {
public:
    std::shared_ptr<PendingPicture<engine::Sprite>> LoadSpriteAsync(const std::string& path) override {
        auto req = std::make_shared<PendingPicture<engine::Sprite>>();
        // Request and path are captured by value because this call has returned by the time the
        // routine goes on; the shared pointer keeps the request alive until then.
        engine::StartRoutine(NextFrameThen([req, path] {
            req->Finish(packaged_pictures::Load<engine::Sprite>(path));
        }));
        return req;
    }
    std::shared_ptr<PendingPicture<engine::Texture2D>> LoadTextureAsync(const std::string& path) override {
        auto req = std::make_shared<PendingPicture<engine::Texture2D>>();
        engine::StartRoutine(NextFrameThen([req, path] { req->Finish(packaged_pictures::Load<engine::Texture2D>(path)); }));
        return req;
    }
    // Unlike the single loads, a sheet is loaded within the call and returned directly, without a
    // pending request.
    std::vector<SpritePtr> LoadSheet(const std::string& path) override {
        return packaged_pictures::LoadAllSprites(path);
    }

    std::shared_ptr<PendingFile> ReadFile(const std::string& relativePath) override {
        auto req = std::make_shared<PendingFile>();
        // The two parts are joined as they are, so any separator has to be in one of them.
        engine::StreamingRequestPtr read = engine::StreamingAssets::Read(ResManager::streamingAssetPath() + relativePath);
        // The read is reached through the callback's argument: a copy of its own pointer
        // held inside it kept a read still pending at Engine::Reset (and its picture
        // request) alive for good.
        read->OnCompleted([req](engine::AsyncOperation& op) {
            // The operation passed in is the streaming read this callback was attached to, which
            // makes the downcast valid. An empty error text is what counts as success.
            auto& done = static_cast<engine::StreamingRequest&>(op);
            if (done.error().empty()) req->Finish(done.bytes());
            else req->Fail(done.error());
        });
        return req;
    }
    TexturePtr MakeTexture(const std::vector<std::uint8_t>& bytes, const std::string& name, bool readable,
                           PreloadAsset::Wrap wrap) override {
        TexturePtr t = engine::Texture2D::FromBytes(bytes, name);
        if (!t) return nullptr;
        t->setWrapMode(wrap == PreloadAsset::Wrap::Repeat ? engine::TextureWrapMode::Repeat
                                                          : engine::TextureWrapMode::Clamp);
        t->setFilterMode(engine::FilterMode::Bilinear);
        // The second argument is the inverse of `readable`: a texture meant to stay readable
        // passes false.
        t->Apply(false, !readable);
        // Without the mark, IsPackaged would report this texture as a packaged one.
        RuntimeAssets::Mark(*t);
        return t;
    }
    // The unnamed int is not used. The rectangle spans the whole texture, so 256 by 128 pixels
    // give {0, 0, 256, 128}, and the sprite takes over the texture's name.
    SpritePtr MakeSprite(const TexturePtr& texture, engine::Vec2 pivot, int) override {
        if (!texture) return nullptr;
        SpritePtr s = engine::Sprite::Create(
            texture, engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
            pivot, 100.f, texture->name());
        if (s) RuntimeAssets::Mark(*s);
        return s;
    }

    std::string NameOf(const SpritePtr& s) override { return s ? s->name() : std::string(); }
    TexturePtr TextureOf(const SpritePtr& s) override { return s ? s->texture() : nullptr; }
    bool Exists(const SpritePtr& s) override { return engine::IsAlive(s); }
    bool Exists(const TexturePtr& t) override { return engine::IsAlive(t); }
    // Sizes are cut to whole pixels before comparing, so a width of 255.9 does not match 256. The
    // origin needs no test: a rectangle as large as its texture can only start at the corner.
    bool CoversWholeTexture(const SpritePtr& s) override {
        TexturePtr t = TextureOf(s);
        if (!t) return false;
        engine::Rect r = s->textureRect();
        return static_cast<int>(r.width) == t->width() && static_cast<int>(r.height) == t->height();
    }
    bool IsPacked(const SpritePtr& s) override { return s && s->packed(); }
    // Null gives false as well, so a false answer alone does not mean that the picture was made at
    // run time.
    bool IsPackaged(const SpritePtr& s) override { return s && !RuntimeAssets::IsRuntime(*s); }
    bool IsPackaged(const TexturePtr& t) override { return t && !RuntimeAssets::IsRuntime(*t); }
    void Destroy(const SpritePtr& s) override { engine::Destroy(s); }
    void Destroy(const TexturePtr& t) override { engine::Destroy(t); }
};

}  // namespace

std::shared_ptr<PictureSource> MakeEnginePictureSource() { return std::make_shared<EnginePictureSource>(); }
