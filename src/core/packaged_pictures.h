// Packaged pictures (textures and sprites by resource path) for the core loaders.
//
// Goes through engine::Resources (shared cache) when the render module teaches it the
// picture types (ResourceLoader<Texture2D> / <Sprite>). Until then it decodes the file
// itself, uncached: a stand-in that keeps the loaders usable on their own.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/io/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#if __has_include("engine/render/render_resources.h")
#include "engine/render/render_resources.h"  // the loaders, when the render module has them
#endif

namespace packaged_pictures {

template <class T>
concept HasLoader = requires(const std::string& p) { engine::ResourceLoader<T>::Load(p); };

std::shared_ptr<engine::Texture2D> DecodeTexture(const std::string& path);

template <class T>
std::shared_ptr<T> Load(const std::string& path) {
    if constexpr (HasLoader<T>) {
        return engine::Resources::Load<T>(path);
    } else if constexpr (std::is_same_v<T, engine::Texture2D>) {
        return DecodeTexture(path);
    } else {
        static_assert(std::is_same_v<T, engine::Sprite>);
        auto tex = DecodeTexture(path);
        return tex ? engine::Sprite::Create(tex, tex->name()) : nullptr;
    }
}

// Every sprite of the sheet at `path`.
inline std::vector<std::shared_ptr<engine::Sprite>> LoadAllSprites(const std::string& path) {
    if constexpr (HasLoader<engine::Sprite>) {
        return engine::Resources::LoadAll<engine::Sprite>(path);
    } else {
        std::vector<std::shared_ptr<engine::Sprite>> out;
        if (auto s = Load<engine::Sprite>(path)) out.push_back(s);
        return out;
    }
}

}  // namespace packaged_pictures
