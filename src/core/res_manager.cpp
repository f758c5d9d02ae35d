/*
 * Turns picture requests into stored records, keyed by path kind plus url. LoadAsset answers from
 * `loaded`, joins a key listed in `loading` through WaitLoad, or starts LoadingAsset, which waits
 * for a free slot and then loads a packaged picture or reads the asset folder. Asset-folder
 * pictures go through ReadVariants and MakeTexture, atlases on to LoadingSpritesByXML and
 * ParseAtlas; results end in Store or Fail. The tables are static and can outlive a manager, while
 * the slot count belongs to the component; DisposeAll stops the routines before resetting them.
 */
#include "src/core/res_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <pugixml.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/io/asset_paths.h"
#include "engine/io/resources.h"
#include "engine/io/streaming_assets.h"
#include "src/core/packaged_pictures.h"

namespace {

struct Tables {
    std::map<std::string, ResManager::AssetPtr> loaded;   // m_LoadedKV
    std::map<std::string, ResManager::AssetPtr> loading;  // m_LoadingAssets
    std::map<std::string, int> failures;                  // failed loads per key
    std::map<std::string, int> inFlight;                  // loads of a key not yet ended
    engine::Ref<ResManager> instance;                     // m_instance
};

// Built on first use, so it is ready whatever the order of static initialization.
Tables& T() {
    static Tables t;
    return t;
}

// Registered during static initialization; an engine reset then drops the records and counts, and
// the next manager starts empty.
const bool kReset = (engine::Engine::OnReset([] {
                         Tables& t = T();
                         t.loaded.clear();
                         t.loading.clear();
                         t.failures.clear();
                         t.inFlight.clear();
                         t.instance.reset();
                     }),
                     true);

std::string AfterLastSlash(const std::string& url) {
    size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

bool ParseDecimal(const char* text, float& out) {
    std::string_view s = text ? std::string_view(text) : std::string_view();
    // std::from_chars accepts no leading plus sign, so "+12.5" is stripped to "12.5" first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be consumed: "12px" fails, as do empty text, infinity and NaN.
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Counts a load of `key` as running while it lives.
struct InFlight {
    // A count and not a flag, because loads of one key can overlap: a request made while the first
    // is still queued for a slot finds nothing in `loading` and starts its own.
    explicit InFlight(std::string k) : key(std::move(k)) { ++T().inFlight[key]; }
    ~InFlight() {
        auto it = T().inFlight.find(key);
        // DisposeAll and OnDestroy empty this table while guards may still be alive, so a missing
        // entry must be tolerated.
        if (it != T().inFlight.end() && --it->second <= 0) T().inFlight.erase(it);
    }
    // A copy would lower the count twice for one increment.
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
    std::string key;
};

}  // namespace

// ------------------------------------------------------------------ instance

void ResManager::Asset::Dispose() {
    // The check keeps a disposal from creating a manager just to serve it.
    if (IsInited()) Instance().DisposeRecord(*this);
}

ResManager& ResManager::Instance() {
    // Awake assigns the instance, and the dereference below relies on AddComponent having run it.
    if (!T().instance) engine::SceneObject::Create().AddComponent<ResManager>();
    return *T().instance;
}

bool ResManager::IsInited() { return static_cast<bool>(T().instance); }

std::string ResManager::streamingAssetPath() { return engine::AssetPaths::StreamingAssetsURL(); }

bool ResManager::IsLoading(const std::string& key) { return T().loading.count(key) != 0; }
bool ResManager::IsLoaded(const std::string& key) { return T().loaded.count(key) != 0; }

void ResManager::Awake() {
    // The first manager wins; a second one destroys its own object and registers no listener.
    if (T().instance && T().instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    T().instance = this;
    gameObject().setName("[ResManager]");
    engine::DontDestroyOnLoad(gameObject());
    sceneListener_ = engine::SceneManager::sceneLoaded().AddListener(this, &ResManager::OnSceneLoaded);
}

void ResManager::OnDestroy() {
    if (sceneListener_) engine::SceneManager::sceneLoaded().RemoveListener(sceneListener_);
    sceneListener_ = 0;
    // A rejected duplicate also gets here and must leave the tables of the live manager alone.
    // `loaded` is kept, so a manager made later can still hand out the stored records.
    if (T().instance.get() == this) {
        T().instance.reset();
        T().loading.clear();
        T().inFlight.clear();
    }
}

void ResManager::OnSceneLoaded(engine::Scene&) {
    // Every load of this engine replaces the current scenes (single mode).
    if (disposeAssetsOnSceneLoad) DisposeAll(false);
}

// ------------------------------------------------------------------ requests

void ResManager::LoadAsset(const AssetPtr& asset, LoadedFn onLoaded, FailedFn onFailed) {
    // Neither callback runs for a null asset, so entries passed to LoadGroup must not be null if
    // the group is to complete.
    if (!asset) return;
    const std::string key = asset->key();
    if (auto it = T().loaded.find(key); it != T().loaded.end()) {
        // The copied pointer keeps the record alive if the callback disposes it and so erases the
        // table entry.
        AssetPtr stored = it->second;
        if (onLoaded) onLoaded(stored);
        return;
    }
    if (T().loading.count(key)) {
        StartCoroutine(WaitLoad(asset, std::move(onLoaded), std::move(onFailed)));
        return;
    }
    StartCoroutine(LoadingAsset(asset, std::move(onLoaded), std::move(onFailed)));
}

void ResManager::LoadGroup(const std::vector<AssetPtr>& assetGroup, GroupLoadedFn onLoaded,
                           GroupProgressFn onProgress) {
    if (assetGroup.empty()) return;
    // The list and the counter are shared because the callbacks can run long after this call has
    // returned.
    auto group = std::make_shared<std::vector<AssetPtr>>(assetGroup);
    auto left = std::make_shared<size_t>(assetGroup.size());
    auto arrived = [group, left, onLoaded, onProgress](const AssetPtr&) {
        if (*left == 0) return;
        --*left;
        // With four assets the first arrival leaves three and reports 1 - 3/4 = 0.25; the last
        // reports 1 just before `onLoaded`.
        if (onProgress) onProgress(*group, 1.f - static_cast<float>(*left) / static_cast<float>(group->size()));
        if (*left == 0 && onLoaded) onLoaded(*group);
    };
    // The same function serves success and failure, so a failed picture counts as arrived. Stored
    // records answer inside this loop, and a fully stored group completes before LoadGroup
    // returns.
    for (const AssetPtr& a : assetGroup) LoadAsset(a, arrived, arrived);
}

engine::Routine ResManager::WaitLoad(AssetPtr asset, LoadedFn onLoaded, FailedFn onFailed) {
    const std::string key = asset->key();
    // Failures add up per key and a success does not reset them. The snapshot keeps older ones
    // from ending this wait: with 2 recorded here, the count must move past 2 first.
    const int failuresAtStart = T().failures[key];
    while (true) {
        // Polls once per fixed update; success is tested before failure, so a record stored by
        // another load of the key still counts.
        co_await engine::WaitFixedUpdate();
        if (auto it = T().loaded.find(key); it != T().loaded.end()) {
            AssetPtr stored = it->second;
            if (onLoaded) onLoaded(stored);
            co_return;
        }
        // The load this request joined has failed and no other load of the key runs:
        // nothing will arrive.
        if (T().failures[key] != failuresAtStart && !T().inFlight.count(key) && !T().loading.count(key)) {
            if (onFailed) onFailed(asset);
            co_return;
        }
    }
}

void ResManager::Store(const AssetPtr& asset, const LoadedFn& onLoaded) {
    // When loads of one key overlap, the later one to finish replaces the stored record.
    T().loaded[asset->key()] = asset;
    if (onLoaded) onLoaded(asset);
}

void ResManager::Fail(const AssetPtr& asset, const std::string& why, const FailedFn& onFailed) {
    // Raised before the callback and whatever `debug` says, because WaitLoad recognizes a failed
    // load by this count.
    ++T().failures[asset->key()];
    if (debug) engine::Log::Warning(why);
    if (onFailed) onFailed(asset);
}

engine::Routine ResManager::LoadingAsset(AssetPtr asset, LoadedFn onLoaded, FailedFn onFailed) {
    const std::string key = asset->key();
    // Taken before the wait for a slot, so joined requests also see a queued load as running and
    // do not give up.
    InFlight flight(key);
    while (m_CurrentCount >= maxLoadingCount) co_await engine::NextFrame();
    // No suspension lies between the loop's last test and this increment, so two queued routines
    // cannot both take the last slot.
    ++m_CurrentCount;

    if (asset->path == AssetPath::Resources) {
        // From here on, further requests for the key join this load through WaitLoad.
        T().loading[key] = asset;
        switch (asset->type) {
            case AssetType::Sprite: {
                co_await engine::NextFrame();  // the request completes on a later frame
                auto sprite = packaged_pictures::Load<engine::Sprite>(asset->url);
                T().loading.erase(key);
                // The slot is released before Store or Fail, here and in the other branches. A
                // callback can then start a load in it, and a DisposeAll called there, which
                // zeroes the count, is not followed by a stray decrement.
                --m_CurrentCount;
                if (!sprite) {
                    Fail(asset, "ResManager>>>>> Load error :" + asset->url, onFailed);
                    co_return;
                }
                asset->sprite = sprite;
                asset->texture = asset->sprite->texture();
                Store(asset, onLoaded);
                co_return;
            }
            case AssetType::Texture2D: {
                co_await engine::NextFrame();
                auto texture = packaged_pictures::Load<engine::Texture2D>(asset->url);
                T().loading.erase(key);
                --m_CurrentCount;
                asset->texture = texture;  // stored even when missing
                // A null texture therefore reaches `onLoaded`, whereas a null sprite above goes to
                // Fail.
                Store(asset, onLoaded);
                co_return;
            }
            case AssetType::Sprites: {
                // This branch never suspends between listing the key and removing it, so no other
                // routine sees it as loading.
                T().loading.erase(key);
                auto all = packaged_pictures::LoadAllSprites(asset->url);
                --m_CurrentCount;
                if (all.empty()) {
                    Fail(asset, "ResManager>>>>> Load error :" + asset->url, onFailed);
                    co_return;
                }
                // Keyed by sprite name: of two sprites with the same name the later one stays.
                for (auto& s : all)
                    if (s) asset->sprites[s->name()] = s;
                Store(asset, onLoaded);
                co_return;
            }
        }
        --m_CurrentCount;
        co_return;
    }

    // App asset folder.
    T().loading[key] = asset;
    // Arguments of a routine awaited here are named locals: temporaries inside a
    // co_await expression are not reliably destroyed once by GCC 12.
    auto read = std::make_shared<ReadResult>();
    std::string baseUrl = streamingAssetPath() + asset->url;
    // `loading` covers just the first read. A request arriving during the fallback read starts its
    // own load, while those already joined keep waiting because the key is still in flight.
    std::function<void()> firstDone = [key] { T().loading.erase(key); };
    co_await ReadVariants(baseUrl, read, firstDone);
    if (!read->error.empty()) {
        --m_CurrentCount;
        Fail(asset, read->error, onFailed);
        co_return;
    }
    if (asset->type == AssetType::Sprites) {
        --m_CurrentCount;
        if (asset->url.find(".xml") == std::string::npos) {
            Fail(asset, "ResManager>>>>> " + asset->url + ": a sprite set of the asset folder needs an .xml atlas",
                 onFailed);
            co_return;
        }
        // The atlas picture loads outside the throttle.
        std::string config(read->bytes.begin(), read->bytes.end());
        StartCoroutine(LoadingSpritesByXML(std::move(config), asset, std::move(onLoaded), std::move(onFailed)));
        co_return;
    }
    std::string error;
    auto tex = MakeTexture(*asset, *read, &error);
    --m_CurrentCount;
    if (!tex) {
        Fail(asset, error, onFailed);
        co_return;
    }
    asset->texture = tex;
    if (asset->type == AssetType::Sprite) {
        // Asset-folder sprites are clamped whatever `warpMode` says; that field is applied to
        // Texture2D assets below.
        tex->setWrapMode(engine::TextureWrapMode::Clamp);
        asset->sprite = engine::Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(tex->width()),
                                                                 static_cast<float>(tex->height())),
                                               {0.5f, 0.5f}, 100.f, tex->name());
    } else {
        tex->setWrapMode(asset->warpMode);
    }
    Store(asset, onLoaded);
}

// Tries two names for one file. With `priorityLoadEncrypted`, "a.png" is read as "a.png.txt" and
// then as "a.png"; without it, the other way round. `out->reversed` records which name was used
// last, and `out->error` is set only if both reads fail.
engine::Routine ResManager::ReadVariants(std::string baseUrl, std::shared_ptr<ReadResult> out,
                                         std::function<void()> firstDone) {
    bool reversed = priorityLoadEncrypted;
    auto req = engine::StreamingAssets::Read(reversed ? baseUrl + ".txt" : baseUrl);
    co_await *req;
    // Called whether or not the first read succeeded, and before the fallback suspends.
    if (firstDone) firstDone();
    if (!req->error().empty()) {
        reversed = !reversed;
        req = engine::StreamingAssets::Read(reversed ? baseUrl + ".txt" : baseUrl);
        co_await *req;
    }
    out->reversed = reversed;
    out->error = req->error();
    if (out->error.empty()) out->bytes = req->bytes();
}

std::shared_ptr<engine::Texture2D> ResManager::MakeTexture(const Asset& asset, const ReadResult& read,
                                                           std::string* error) const {
    const std::string name = AfterLastSlash(asset.url);
    // The bytes of the ".txt" variant are turned round before decoding. The texture is named after
    // the last url segment, "ui/a.png" giving "a.png".
    auto tex = engine::Texture2D::FromBytes(read.reversed ? ReverseBytes(read.bytes) : read.bytes, name);
    if (!tex) {
        if (error)
            *error = "ResManager>>>>> " + asset.url + (read.reversed ? " (reversed variant)" : "") +
                     " is not a picture";
        return nullptr;
    }
    if (asset.textureReadonly) tex->Apply(false, true);
    return tex;
}

// Second half of an asset-folder atlas load: `config` holds the description already read, and this
// routine fetches the picture, cuts the sprites and stores the record.
engine::Routine ResManager::LoadingSpritesByXML(std::string config, AssetPtr asset, LoadedFn onLoaded,
                                                FailedFn onFailed) {
    // The starting routine ends and drops its own guard, so this one keeps the key in flight while
    // the picture is read.
    InFlight flight(asset->key());
    // "ui/icons.xml" becomes "ui/icons.png"; text after the last ".xml" is dropped.
    std::string picture = asset->url.substr(0, asset->url.rfind(".xml")) + ".png";
    auto read = std::make_shared<ReadResult>();
    std::string baseUrl = streamingAssetPath() + picture;
    std::function<void()> noCallback;
    co_await ReadVariants(baseUrl, read, noCallback);
    if (!read->error.empty()) {
        Fail(asset, read->error, onFailed);
        co_return;
    }
    std::string error;
    // A temporary record that gives MakeTexture the picture's url for the name and error text; it
    // is never stored.
    Asset pictureRecord(picture, asset->type, asset->path, false);
    pictureRecord.textureReadonly = asset->textureReadonly;
    auto tex = MakeTexture(pictureRecord, *read, &error);
    if (!tex) {
        Fail(asset, error, onFailed);
        co_return;
    }
    asset->texture = tex;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    if (!ParseAtlas(config, tex, sprites, &error)) {
        Fail(asset, "ResManager>>>>> " + asset->url + ": " + error, onFailed);
        co_return;
    }
    asset->sprites = std::move(sprites);
    Store(asset, onLoaded);
}

// Builds the sprites in a local map and moves it to `out` at the end, so a failure leaves the
// caller's map untouched.
bool ResManager::ParseAtlas(const std::string& xml, const std::shared_ptr<engine::Texture2D>& texture,
                            std::map<std::string, std::shared_ptr<engine::Sprite>>& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) return fail(std::string("atlas is not well-formed XML: ") + parsed.description());
    pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "TextureAtlas") return fail("atlas top element is not TextureAtlas");
    const float texHeight = texture ? static_cast<float>(texture->height()) : 0.f;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    for (pugi::xml_node child : root.children()) {
        // Comments and text between the entries are not elements and are skipped.
        if (child.type() != pugi::node_element) continue;
        float x = 0, y = 0, w = 0, h = 0;
        // pugixml returns an empty string for an absent attribute, which ParseDecimal rejects, so
        // one incomplete entry fails the whole atlas.
        if (!ParseDecimal(child.attribute("x").value(), x) || !ParseDecimal(child.attribute("y").value(), y) ||
            !ParseDecimal(child.attribute("width").value(), w) ||
            !ParseDecimal(child.attribute("height").value(), h))
            return fail(std::string("atlas entry \"") + child.attribute("name").value() + "\" has a bad number");
        std::string name = child.attribute("name").value();
        // Lookups must use the changed name: "ui/ok" is stored as "ui_ok".
        std::replace(name.begin(), name.end(), '/', '_');
        // Atlas y counts down from the top and the sprite rectangle up from the bottom. In a
        // texture 256 high, an entry with y = 10 and height 20 starts at 256 - 10 - 20 = 226.
        auto sprite = engine::Sprite::Create(texture, engine::Rect(x, texHeight - y - h, w, h), {0.5f, 0.5f}, 100.f,
                                             name);
        if (sprite) sprite->setPacked(true);
        sprites[name] = sprite;
    }
    out = std::move(sprites);
    return true;
}

// ------------------------------------------------------------------ lookup, disposal

ResManager::AssetPtr ResManager::GetAsset(const std::string& url, AssetPath path) const {
    // Must build the same string as Asset::key(), under which Store files the record.
    auto it = T().loaded.find((path == AssetPath::Resources ? "Resources" : "StreamingAssets") + url);
    return it == T().loaded.end() ? nullptr : it->second;
}

void ResManager::DisposeAsset(const std::string& url, AssetPath path) {
    if (AssetPtr a = GetAsset(url, path)) DisposeAsset(a);
}

void ResManager::DisposeAsset(const AssetPtr& asset) {
    if (asset) DisposeRecord(*asset);
}

// Order matters: pictures are destroyed while the record still points to them, then the pointers
// are cleared, and the table entry goes last.
void ResManager::DisposeRecord(Asset& record) {
    Asset* asset = &record;
    if (asset->path == AssetPath::StreamingAssets) {
        // Pictures made here: nobody else owns them.
        engine::Destroy(asset->sprite);
        for (auto& [name, s] : asset->sprites) engine::Destroy(s);
        engine::Destroy(asset->texture);
    }
    // Packaged pictures come from the shared resource cache and may be shown by
    // others: they are handed back (released), never destroyed here.
    asset->sprite.reset();
    asset->texture.reset();
    asset->sprites.clear();
    // The table may hold the last reference, so `record` can cease to exist here and must not be
    // used afterwards.
    T().loaded.erase(asset->key());
}

void ResManager::DisposeAll(bool containCache) {
    // Stopping comes first, so that no routine stores a record during the cleanup. Stopped loads
    // never reach their own decrement, hence the reset of the slot count.
    StopAllCoroutines();
    m_CurrentCount = 0;
    // DisposeAsset erases from `loaded`, which would invalidate an iterator over it, so the loop
    // runs over a copy. The copied pointers also keep each record alive while it is disposed.
    std::vector<AssetPtr> stored;
    for (auto& [key, a] : T().loaded) stored.push_back(a);
    for (auto& a : stored)
        if (!a->cached || containCache) DisposeAsset(a);
    // Spared cached records leave the table too, with their pictures intact for whoever still
    // holds them; the next request for such a key loads again.
    T().loaded.clear();
    T().loading.clear();
    T().inFlight.clear();
}

// Its own inverse: {1, 2, 3} becomes {3, 2, 1}, and a second pass restores it.
std::vector<std::uint8_t> ResManager::ReverseBytes(const std::vector<std::uint8_t>& bytes) {
    return std::vector<std::uint8_t>(bytes.rbegin(), bytes.rend());
}
