// The pre-loader shared by pages, views and popups: one loader per entry, all started
// at once; each loader counts exactly once, whatever its outcome, and the one that
// counts last waits 0.1 s and runs the completion. With no entries the completion runs
// inside Start, at once.
//
// The loaders are routines of the host component, so destroying the host stops them.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "src/ui/picture_source.h"
#include "src/ui/preload_asset.h"

// A pair of tables that loaded pictures go into.
struct PreloadTables {
    SpriteTable* sprites = nullptr;
    TextureTable* textures = nullptr;
};

class AssetPreloader {
public:
    // Delay between the last loader counting and the completion.
    static constexpr float kSettleSeconds = 0.1f;

    // `cached` receives the entries with `cache` set; leave it empty to put every entry
    // into `loaded` (views and popups ignore the flag).
    void Start(engine::Component& host, const std::vector<PreloadAsset>& assets, PreloadTables loaded,
               PreloadTables cached, std::function<void()> complete);

    int loadIndex() const { return m_loadIndex; }
    int loadTotal() const { return m_loadTotal; }

    // Frees a pair of tables: sprites that cover their whole texture, then every
    // texture, then empties both. Without `destroyPackaged`, pictures that came from
    // the packaged resources are only dropped, never destroyed.
    static void Free(PreloadTables tables, bool destroyPackaged);

private:
    engine::Routine LoadAsset(PreloadAsset asset, PreloadTables tables);

    int m_loadIndex = 0;
    int m_loadTotal = 0;
    std::function<void()> complete_;
};
