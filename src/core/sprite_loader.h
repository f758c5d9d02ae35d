// SpriteLoader: one picture to a sprite or a texture, without cache or bookkeeping.
// Every sprite covers the whole texture, pivot at the centre, 100 pixels per unit;
// asset-folder textures keep no CPU copy. Every call loads again and the caller owns
// what it gets.
//
// The LoadTexture forms are routines the caller runs on one of its components
//     StartCoroutine(SpriteLoader::LoadTexture(SpriteLoader::ResourceType::StreamingAssets, url, cb));
// A packaged load completes in the first step; an asset-folder read takes as many
// frames as it needs. An asset-folder read that fails (or is not a picture) is logged
// and treated like a missing packaged picture: renderer and image stay unchanged and
// are still called back, the sprite form gets null, the texture form is not called.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
class UIImage;
}

class SpriteLoader {
public:
    // Note the order: the reverse of ResManager::AssetPath.
    enum class ResourceType { Resources = 0, StreamingAssets = 1 };

    // The packaged picture at `url` as a new sprite; null when there is none.
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& url);

    // Gives the sprite renderer of `gameObject` (waiting one frame for one to appear) a
    // sprite of the picture, then calls back (also when no picture was found).
    static engine::Routine LoadTexture(ResourceType type, std::string url, engine::Ref<engine::SceneObject> gameObject,
                                       std::function<void()> callBack);
    // Gives the UI image a sprite of the picture, then calls back (also when none was
    // found). The image's previous sprite is released, not destroyed: its texture may
    // be shown elsewhere (a page cache, another image).
    static engine::Routine LoadTexture(ResourceType type, std::string url, engine::Ref<engine::UIImage> iamge,
                                       std::function<void()> callBack);
    // Calls back with a sprite of the picture, or null when it is missing.
    static engine::Routine LoadTexture(ResourceType type, std::string url,
                                       std::function<void(std::shared_ptr<engine::Sprite>)> callBack);
    // Calls back with the texture; not at all when it is missing.
    static engine::Routine LoadTexture(ResourceType type, std::string url,
                                       std::function<void(std::shared_ptr<engine::Texture2D>)> callBack);

    // The common loading step: the texture, or null (logged for asset-folder reads).
    // `valid` is cleared for a type value outside the enumeration.
    static engine::Routine LoadPicture(ResourceType type, std::string url,
                                       std::shared_ptr<std::shared_ptr<engine::Texture2D>> out,
                                       std::shared_ptr<bool> valid);
    static std::shared_ptr<engine::Sprite> WholeSprite(const std::shared_ptr<engine::Texture2D>& texture);
};
