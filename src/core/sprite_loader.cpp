/*
 * Loads a picture and hands it on as a sprite or a texture. The LoadTexture forms share one
 * pattern: they create two shared slots, await LoadPicture, which fills them, and stop if the type
 * was unknown. After that they differ in the target and in what a null texture means. Frames may
 * pass during the wait, so a target is tested after it and not just before.
 */
#include "src/core/sprite_loader.h"

#include "engine/core/log.h"
#include "engine/io/streaming_assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "src/core/packaged_pictures.h"
#include "src/core/res_manager.h"

std::shared_ptr<engine::Sprite> SpriteLoader::WholeSprite(const std::shared_ptr<engine::Texture2D>& texture) {
    // Passing null through lets LoadSprite and the sprite callback report a missing picture
    // without a check of their own.
    if (!texture) return nullptr;
    return engine::Sprite::Create(
        texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f}, 100.f, texture->name());
}

std::shared_ptr<engine::Sprite> SpriteLoader::LoadSprite(const std::string& url) {
    return WholeSprite(packaged_pictures::Load<engine::Texture2D>(url));
}

// Results go out through shared pointers because co_return carries no value here. A failed read
// leaves *out untouched (null from the callers here) and *valid true, so callers can tell it from
// an unknown type.
engine::Routine SpriteLoader::LoadPicture(ResourceType type, std::string url,
                                          std::shared_ptr<std::shared_ptr<engine::Texture2D>> out,
                                          std::shared_ptr<bool> valid) {
    if (type == ResourceType::Resources) {
        *out = packaged_pictures::Load<engine::Texture2D>(url);
        co_return;
    }
    if (type != ResourceType::StreamingAssets) {
        *valid = false;
        co_return;
    }
    std::string fullUrl = ResManager::streamingAssetPath() + url;
    engine::StreamingRequestPtr req = engine::StreamingAssets::Read(fullUrl);
    // Suspends until the read is done; error() and bytes() are used only after this.
    co_await *req;
    if (!req->error().empty()) {
        engine::Log::Warning("SpriteLoader: " + url + ": " + req->error());
        co_return;
    }
    size_t slash = url.rfind('/');
    // The texture is named after the last path part, so "pics/cat.png" becomes "cat.png"; a url
    // without a slash is used whole.
    auto tex = engine::Texture2D::FromBytes(req->bytes(), slash == std::string::npos ? url : url.substr(slash + 1));
    if (!tex) {
        engine::Log::Warning("SpriteLoader: " + url + " is not a picture");
        co_return;
    }
    tex->Apply(false, true);
    *out = tex;
}

engine::Routine SpriteLoader::LoadTexture(ResourceType type, std::string url,
                                          engine::Ref<engine::SceneObject> gameObject, std::function<void()> callBack) {
    engine::Ref<engine::SpriteRenderer> renderer = gameObject ? gameObject->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) {
        co_await engine::NextFrame();
        // The object may have gone during that frame, so it is tested again before the second
        // lookup.
        renderer = gameObject ? gameObject->GetComponent<engine::SpriteRenderer>() : nullptr;
    }
    auto tex = std::make_shared<std::shared_ptr<engine::Texture2D>>();
    auto valid = std::make_shared<bool>(true);
    co_await LoadPicture(type, url, tex, valid);
    // An unknown type ends here without the callback, unlike a missing picture.
    if (!*valid) co_return;
    if (!renderer)
        engine::Log::Warning("SpriteLoader: " + url + ": the object has no sprite renderer to show it");
    else if (*tex)
        renderer->sprite = WholeSprite(*tex);
    if (callBack) callBack();
}

engine::Routine SpriteLoader::LoadTexture(ResourceType type, std::string url, engine::Ref<engine::UIImage> iamge,
                                          std::function<void()> callBack) {
    auto tex = std::make_shared<std::shared_ptr<engine::Texture2D>>();
    auto valid = std::make_shared<bool>(true);
    co_await LoadPicture(type, url, tex, valid);
    if (!*valid) co_return;
    // The image is tested after the wait, since it may have been destroyed meanwhile; callBack
    // runs either way.
    if (*tex && iamge) iamge->setSprite(WholeSprite(*tex));
    if (callBack) callBack();
}

engine::Routine SpriteLoader::LoadTexture(ResourceType type, std::string url,
                                          std::function<void(std::shared_ptr<engine::Sprite>)> callBack) {
    auto tex = std::make_shared<std::shared_ptr<engine::Texture2D>>();
    auto valid = std::make_shared<bool>(true);
    co_await LoadPicture(type, url, tex, valid);
    if (!*valid) co_return;
    if (callBack) callBack(WholeSprite(*tex));
}

engine::Routine SpriteLoader::LoadTexture(ResourceType type, std::string url,
                                          std::function<void(std::shared_ptr<engine::Texture2D>)> callBack) {
    auto tex = std::make_shared<std::shared_ptr<engine::Texture2D>>();
    auto valid = std::make_shared<bool>(true);
    co_await LoadPicture(type, url, tex, valid);
    // A null texture ends the routine here too, so callBack can rely on a non-null argument.
    if (!*valid || !*tex) co_return;
    if (callBack) callBack(*tex);
}
