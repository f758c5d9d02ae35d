// One picture a page, view or popup pre-loads: where it comes from, what is made of
// it, and in which table it lands. Pages reach it as BasePageManager::Asset.
#pragma once
#include <string>

#include "engine/core/math.h"

struct PreloadAsset {
    enum class AssetPath { StreamingAssets = 0, Resources = 1 };
    enum class AssetType { Sprite = 0, Texture2D = 1, Sprites = 2 };
    enum class Wrap { Clamp = 0, Repeat = 1 };
    // Sprite mesh kinds of a sprite made from an app asset folder picture.
    enum MeshType { FullRect = 0, Tight = 1 };

    std::string path;
    AssetPath folder = AssetPath::StreamingAssets;
    AssetType type = AssetType::Sprite;
    int meshType = FullRect;
    engine::Vec2 pivot{0.5f, 0.5f};
    bool readable = false;
    bool cache = false;
    Wrap warpMode = Wrap::Clamp;
};
