// Base of every page manager: the component on the root object of a page's scene.
// It pre-loads the page's pictures into static tables shared by all code of the
// running page, starts the page's music when they are in, and frees what it loaded
// when the page object goes (except what was marked for caching). `sharedData`
// carries values from one page to a later one.
#pragma once
#include <any>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "src/ui/asset_preloader.h"
#include "src/ui/preload_asset.h"

namespace engine {
class AudioClip;
}

class BasePageManager : public engine::Component {
public:
    using Asset = PreloadAsset;
    using AssetPath = PreloadAsset::AssetPath;
    using AssetType = PreloadAsset::AssetType;
    using Wrap = PreloadAsset::Wrap;

    // Set in the scene.
    std::shared_ptr<engine::AudioClip> bgMusic;  // none: leave the music alone
    std::vector<Asset> preLoadTextures;

    // Pictures of the current page, and those kept across pages (entries with `cache`).
    static SpriteTable loadedSprite;
    static TextureTable loadedTexture2D;
    static SpriteTable cachedSprite;
    static TextureTable cachedTexture2D;
    // Values handed from one page to a later one; never emptied by a page change.
    static std::unordered_map<std::string, std::any> sharedData;

    // Starts one loader per entry, all at once; 0.1 s after the last has finished
    // PreLoadComplete runs (at once, inside this call, when there are no entries).
    virtual void StartPreLoad();
    // Puts `assets` in front of the current list; only useful before StartPreLoad.
    void AddPreloadAssets(std::vector<Asset> assets);
    // Frees the loaded pair (run when the page object is destroyed).
    void DestroyLoaded();
    // Frees the cached pair (nothing in the game calls it).
    void DestroyCached();

    int m_loadIndex() const { return preloader_.loadIndex(); }
    int m_loadTotal() const { return preloader_.loadTotal(); }

protected:
    // Runs once every loader has finished; the base starts `bgMusic`. Overrides call
    // the base first.
    virtual void PreLoadComplete();
    virtual void displayPreLoadTextures() {}
    // Overrides remove their own listeners first and call the base last.
    void OnDestroy() override;

private:
    AssetPreloader preloader_;
};
