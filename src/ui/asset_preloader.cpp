/*
 * Fills picture tables from packaged resources or from files, with one coroutine per entry, and
 * empties them again. Start picks a pair of tables for each entry and launches LoadAsset, which
 * skips paths already present and otherwise asks the current PictureSource for the picture. The
 * loaders share one counter, and that counter decides which of them runs the completion. Free
 * works on whichever pair it is given and needs no preloader object.
 */
#include "src/ui/asset_preloader.h"

#include <exception>

#include "engine/core/log.h"

namespace {

// Runs one synchronous step of a loader; a step that throws is logged so the loader
// still counts.
template <class F>
void Guard(const std::string& path, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Log::Error("Pre-load of \"" + path + "\" failed: " + e.what());
    } catch (...) {
        engine::Log::Error("Pre-load of \"" + path + "\" failed");
    }
}

}  // namespace

void AssetPreloader::Start(engine::Component& host, const std::vector<PreloadAsset>& assets, PreloadTables loaded,
                           PreloadTables cached, std::function<void()> complete) {
    complete_ = std::move(complete);
    if (assets.empty()) {
        if (complete_) complete_();
        return;
    }
    // Set before the first loader starts, because each loader compares its count with this total.
    m_loadTotal = static_cast<int>(assets.size());
    for (const PreloadAsset& a : assets) {
        // The cached pair is used only when both of its tables are given; otherwise even an entry
        // marked for caching goes to the loaded pair.
        PreloadTables t = (a.cache && cached.sprites && cached.textures) ? cached : loaded;
        host.StartCoroutine(LoadAsset(a, t));
    }
}

// Takes its arguments by value: the coroutine can outlive the loop variables in Start that they
// come from.
engine::Routine AssetPreloader::LoadAsset(PreloadAsset a, PreloadTables t) {
    PictureSource& src = PictureSource::Current();
    using Type = PreloadAsset::AssetType;
    if (a.folder == PreloadAsset::AssetPath::Resources) {
        if (a.type == Type::Sprite) {
            // A failed load from the resources is stored as null, which also counts as present, so
            // the path is not tried again until the table is cleared.
            if (!t.sprites->count(a.path)) {
                std::shared_ptr<PendingPicture<engine::Sprite>> req;
                Guard(a.path, [&] { req = src.LoadSpriteAsync(a.path); });
                // The wait stays outside Guard, which can only wrap a plain call; a request that
                // failed to start is not awaited.
                if (req) co_await *req;
                (*t.sprites)[a.path] = req ? req->asset : nullptr;
            }
        } else if (a.type == Type::Texture2D) {
            if (!t.textures->count(a.path)) {
                std::shared_ptr<PendingPicture<engine::Texture2D>> req;
                Guard(a.path, [&] { req = src.LoadTextureAsync(a.path); });
                if (req) co_await *req;
                (*t.textures)[a.path] = req ? req->asset : nullptr;
            }
        } else if (!t.textures->count(a.path)) {
            Guard(a.path, [&] {
                std::vector<SpritePtr> sheet = src.LoadSheet(a.path);
                if (sheet.empty()) {
                    engine::Log::Warning("Sprite sheet has no sprites: " + a.path);
                    return;
                }
                // Sheet "ui/cards" with a sprite named "ace" is stored as "ui/cards/ace"; its
                // texture goes under "ui/cards", the key tested above. An empty sheet stores
                // nothing.
                for (const SpritePtr& s : sheet) (*t.sprites)[a.path + "/" + src.NameOf(s)] = s;
                (*t.textures)[a.path] = src.TextureOf(sheet.front());
            });
        }
    } else {
        bool present = (a.type == Type::Sprite && t.sprites->count(a.path)) ||
                       (a.type == Type::Texture2D && t.textures->count(a.path));
        // Unlike a failed resource, a file that cannot be read leaves no entry, so a later load
        // reads it again.
        if (!present) {
            std::shared_ptr<PendingFile> req;
            Guard(a.path, [&] { req = src.ReadFile(a.path); });
            if (req) co_await *req;
            if (!req) {
                // Already logged by the guard.
            } else if (!req->error.empty()) {
                engine::Log::Warning(req->error);
            } else if (a.type != Type::Sprites) {
                Guard(a.path, [&] {
                    PictureSource& now = PictureSource::Current();  // the source may have changed meanwhile
                    TexturePtr tex = now.MakeTexture(req->bytes, a.path, a.readable, a.warpMode);
                    if (!tex) {
                        engine::Log::Warning("Not a picture: " + a.path);
                        return;
                    }
                    (*t.textures)[a.path] = tex;
                    // A sprite made from a file has its texture in the other table under the same
                    // path, so Free can reach both.
                    if (a.type == Type::Sprite) (*t.sprites)[a.path] = now.MakeSprite(tex, a.pivot, a.meshType);
                });
            }
        }
    }
    // Count: the loader that finishes last runs the completion.
    if (++m_loadIndex != m_loadTotal) co_return;
    co_await engine::WaitSeconds(kSettleSeconds);
    if (complete_) complete_();
}

void AssetPreloader::Free(PreloadTables tables, bool destroyPackaged) {
    PictureSource& src = PictureSource::Current();
    if (tables.sprites) {
        for (auto& [path, s] : *tables.sprites) {
            // Skips the nulls left by failed loads, and sprites that are only a part of their
            // texture, such as those cut from a sheet. Sprites are handled before the texture
            // table is destroyed below.
            if (!s || !src.Exists(s) || !src.CoversWholeTexture(s)) continue;
            if (!destroyPackaged && src.IsPackaged(s)) continue;
            src.Destroy(s);
        }
        tables.sprites->clear();
    }
    if (tables.textures) {
        for (auto& [path, t] : *tables.textures) {
            if (!t || !src.Exists(t)) continue;
            if (!destroyPackaged && src.IsPackaged(t)) continue;
            src.Destroy(t);
        }
        tables.textures->clear();
    }
}
