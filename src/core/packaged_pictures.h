// Packaged pictures (textures and sprites by resource path) for the core loaders,
// through engine::Resources and its shared cache: the same path gives the same object
// to every caller, so callers release these pictures and never destroy them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/io/resources.h"
#include "engine/render/render_resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace packaged_pictures {

template <class T>
std::shared_ptr<T> Load(const std::string& path) {
    return engine::Resources::Load<T>(path);
}

// Every sprite of the sheet at `path`.
inline std::vector<std::shared_ptr<engine::Sprite>> LoadAllSprites(const std::string& path) {
    return engine::Resources::LoadAll<engine::Sprite>(path);
}

}  // namespace packaged_pictures
