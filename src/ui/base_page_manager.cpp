/*
 * Defines the static tables that pages share and ties a page's life to AssetPreloader:
 * StartPreLoad fills the tables, PreLoadComplete starts the music, and OnDestroy frees the loaded
 * pair but leaves the cached one.
 */
#include "src/ui/base_page_manager.h"

#include "engine/core/engine.h"
#include "src/ui/ui_services.h"

SpriteTable BasePageManager::loadedSprite;
TextureTable BasePageManager::loadedTexture2D;
SpriteTable BasePageManager::cachedSprite;
TextureTable BasePageManager::cachedTexture2D;
std::unordered_map<std::string, std::any> BasePageManager::sharedData;

namespace {
// The comma expression registers the callback during static initialisation; the constant only
// gives it a place to run. The reset drops the entries without going through AssetPreloader::Free.
const bool kReset = (engine::Engine::OnReset([] {
                         BasePageManager::loadedSprite.clear();
                         BasePageManager::loadedTexture2D.clear();
                         BasePageManager::cachedSprite.clear();
                         BasePageManager::cachedTexture2D.clear();
                         BasePageManager::sharedData.clear();
                     }),
                     true);
}  // namespace

void BasePageManager::StartPreLoad() {
    preloader_.Start(*this, preLoadTextures, {&loadedSprite, &loadedTexture2D}, {&cachedSprite, &cachedTexture2D},
                     [this] { PreLoadComplete(); });
}

void BasePageManager::AddPreloadAssets(std::vector<Asset> assets) {
    // Adding {A, B} to a list holding {C} gives {A, B, C}.
    assets.insert(assets.end(), preLoadTextures.begin(), preLoadTextures.end());
    preLoadTextures = std::move(assets);
}

void BasePageManager::DestroyLoaded() { AssetPreloader::Free({&loadedSprite, &loadedTexture2D}, false); }

void BasePageManager::DestroyCached() { AssetPreloader::Free({&cachedSprite, &cachedTexture2D}, false); }

void BasePageManager::PreLoadComplete() {
    if (bgMusic) UiServices::PlayPageMusic(bgMusic);
}

void BasePageManager::OnDestroy() { DestroyLoaded(); }
