// ResManager: the keyed picture loader of "[ResManager]", for the packaged resources
// and the app asset folder.
//
// A picture is loaded once per key ("Resources" or "StreamingAssets" + url) while it
// stays stored; at most `maxLoadingCount` loads run at a time; a request for a key
// whose first read is under way joins it. Asset-folder pictures are read first from
// the reversed-bytes variant (url + ".txt") when `priorityLoadEncrypted` is set, then
// from the plain file. A `Sprites` asset of the asset folder is an XML atlas
// ("TextureAtlas" with one child per sprite) next to its ".png" picture. Every
// single-mode scene load disposes what is not marked cached.
//
// A load that fails (picture missing in both variants, not decodable, empty sprite set,
// bad atlas) logs why, stores nothing and never calls `onLoaded`; it calls `onFailed`
// when one is given. Requests joined to it stop waiting, and a group counts it as
// arrived, so a group with a missing picture still completes (that record has no
// picture).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
class Scene;
}

class ResManager : public engine::Component {
public:
    enum class AssetType { Sprite = 0, Texture2D = 1, Sprites = 2 };
    enum class AssetPath { StreamingAssets = 0, Resources = 1 };
    enum class SpriteMeshType { FullRect = 0, Tight = 1 };

    class Asset;
    using AssetPtr = std::shared_ptr<Asset>;

    // One picture.
    class Asset {
    public:
        Asset() = default;
        Asset(std::string url_, AssetType type_, AssetPath path_, bool cached_)
            : url(std::move(url_)), type(type_), path(path_), cached(cached_) {}

        std::string url;
        AssetType type = AssetType::Sprite;
        AssetPath path = AssetPath::StreamingAssets;
        std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
        std::shared_ptr<engine::Sprite> sprite;
        std::shared_ptr<engine::Texture2D> texture;
        SpriteMeshType meshType = SpriteMeshType::FullRect;
        bool textureReadonly = true;
        engine::TextureWrapMode warpMode = engine::TextureWrapMode::Clamp;
        bool cached = false;

        // "Resources" for packaged assets, else "StreamingAssets".
        std::string pathName() const { return path == AssetPath::Resources ? "Resources" : "StreamingAssets"; }
        std::string key() const { return pathName() + url; }
        // Asks the live manager to dispose this asset.
        void Dispose();
    };

    using LoadedFn = std::function<void(const AssetPtr&)>;
    using FailedFn = std::function<void(const AssetPtr&)>;
    using GroupLoadedFn = std::function<void(const std::vector<AssetPtr>&)>;
    using GroupProgressFn = std::function<void(const std::vector<AssetPtr>&, float)>;

    bool disposeAssetsOnSceneLoad = true;
    bool priorityLoadEncrypted = true;
    int maxLoadingCount = 5;
    bool debug = true;

    // The live manager; made on a new object when there is none.
    static ResManager& Instance();
    // A live manager exists (makes none).
    static bool IsInited();
    // Root URL of the app asset folder, ending in "/".
    static std::string streamingAssetPath();

    // Loads the asset, or hands over the stored record of its key at once (inside the
    // call). `onLoaded` receives the stored record, which may be another object than
    // `asset`.
    void LoadAsset(const AssetPtr& asset, LoadedFn onLoaded, FailedFn onFailed = {});
    // Loads every asset; progress after each arrival (1 - left / count), then
    // `onLoaded` with the array once all have arrived or failed. An empty group never
    // calls back.
    void LoadGroup(const std::vector<AssetPtr>& assetGroup, GroupLoadedFn onLoaded, GroupProgressFn onProgress = {});

    AssetPtr GetAsset(const std::string& url, AssetPath path) const;
    void DisposeAsset(const std::string& url, AssetPath path);
    void DisposeAsset(const AssetPtr& asset);
    // Stops every load and wait (no callbacks), disposes the stored records that are not
    // cached (all with `containCache`) and empties both tables.
    void DisposeAll(bool containCache);

    static std::vector<std::uint8_t> ReverseBytes(const std::vector<std::uint8_t>& bytes);
    // Sprites of an atlas description over `texture`; false (logged) when the text is
    // not a "TextureAtlas" document or a number does not parse.
    static bool ParseAtlas(const std::string& xml, const std::shared_ptr<engine::Texture2D>& texture,
                           std::map<std::string, std::shared_ptr<engine::Sprite>>& out, std::string* error);

    // Loads running now.
    int currentCount() const { return m_CurrentCount; }
    // Static tables, for tests and diagnostics.
    static bool IsLoading(const std::string& key);
    static bool IsLoaded(const std::string& key);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine LoadingAsset(AssetPtr asset, LoadedFn onLoaded, FailedFn onFailed);
    engine::Routine WaitLoad(AssetPtr asset, LoadedFn onLoaded, FailedFn onFailed);
    engine::Routine LoadingSpritesByXML(std::string config, AssetPtr asset, LoadedFn onLoaded, FailedFn onFailed);
    // Reads url (".txt" variant first when asked), falling back to the other variant.
    struct ReadResult {
        std::vector<std::uint8_t> bytes;
        std::string error;
        bool reversed = false;
    };
    engine::Routine ReadVariants(std::string baseUrl, std::shared_ptr<ReadResult> out, std::function<void()> firstDone);
    std::shared_ptr<engine::Texture2D> MakeTexture(const ResManager::Asset& asset, const ReadResult& read,
                                                   std::string* error) const;
    void Fail(const AssetPtr& asset, const std::string& why, const FailedFn& onFailed);
    void Store(const AssetPtr& asset, const LoadedFn& onLoaded);
    void OnSceneLoaded(engine::Scene& scene);
    void DisposeRecord(Asset& record);

    int m_CurrentCount = 0;
    int sceneListener_ = 0;
};
