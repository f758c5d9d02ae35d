// Packaged resources: files under AssetPaths::ResourcesDir(), named by their path
// without extension ("UI/button_common"). Main thread only.
//
// Each asset module teaches the loader its type with its own ResourceLoader<T> in
// its own header:
//
//   template <> struct ResourceLoader<AudioClip> {
//       // The asset at `path`, or null when there is none. `path` is already checked
//       // by Resources (no "..", not absolute); find the file with Resources::Locate.
//       static std::shared_ptr<AudioClip> Load(const std::string& path);
//       // Optional: every asset held by the file at `path` (all sprites of a sheet).
//       static std::vector<std::shared_ptr<AudioClip>> LoadAll(const std::string& path);
//   };
//
// Loads are cached per (type, path): loading the same path twice gives the same
// shared object until UnloadUnused() drops what only the cache holds (it runs on every
// SceneManager::UnloadUnusedAssets) or the object is destroyed (then it loads anew).
#pragma once
#include <concepts>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/io/resource_lookups.h"

namespace engine {

template <class T>
struct ResourceLoader;  // one per asset type, in that type's header

// An asynchronous load: done on a later frame, `asset()` then holds the result (null
// when the resource is missing).
template <class T>
class ResourceRequest : public AsyncOperation {
public:
    explicit ResourceRequest(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    const std::shared_ptr<T>& asset() const { return asset_; }
    // Called by Resources when the load has run.
    void Finish(std::shared_ptr<T> asset) {
        asset_ = std::move(asset);
        Complete();
    }

private:
    std::string path_;
    std::shared_ptr<T> asset_;
};

namespace Resources {

// False for paths that could leave the resource folder: absolute paths, any ".."
// component, NUL bytes. The empty path names the resource folder itself.
bool IsSafePath(std::string_view path);

// The file for `path`: `path` + the first extension that exists, in the order given;
// with no extensions, any file named `path` with some extension (the first in name
// order), or `path` itself when it names a file. Nothing for unsafe paths (logged).
std::optional<std::filesystem::path> Locate(const std::string& path, const std::vector<std::string_view>& exts = {});
// The bytes of that file; nothing when it is missing or unreadable.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path, const std::vector<std::string_view>& exts = {});
// The resource paths (without extension) of every file in the folder `path` and its
// subfolders, sorted; empty when `path` is not a folder.
std::vector<std::string> List(const std::string& folder);

// Drops every cached asset that only the cache holds.
void UnloadUnused();
// Drops the whole cache (held assets stay valid for their holders).
void ClearCache();

namespace detail {
std::shared_ptr<void> CacheGet(std::type_index type, const std::string& path);
void CachePut(std::type_index type, const std::string& path, std::shared_ptr<void> asset);
const std::vector<std::shared_ptr<void>>* CacheGetAll(std::type_index type, const std::string& path);
void CachePutAll(std::type_index type, const std::string& path, std::vector<std::shared_ptr<void>> assets);
// Runs `job` on a later frame (before Update).
void Enqueue(std::function<void()> job);
void LogRefused(const std::string& path);
void LogLoaderError(const std::string& path, const char* what);

template <class T>
bool Usable(const std::shared_ptr<T>& p) {
    if constexpr (std::is_base_of_v<Object, T>) return p && p->alive();
    else return p != nullptr;
}

template <class T>
std::shared_ptr<T> Guarded(const std::string& path, const std::function<std::shared_ptr<T>()>& fn) {
    try {
        return fn();
    } catch (const std::exception& e) {
        LogLoaderError(path, e.what());
    } catch (...) {
        LogLoaderError(path, "unknown exception");
    }
    return nullptr;
}

template <class T>
concept HasLoadAll = requires(const std::string& p) {
    { ResourceLoader<T>::LoadAll(p) } -> std::convertible_to<std::vector<std::shared_ptr<T>>>;
};
}  // namespace detail

// The asset at `path` (without extension), or null when there is none.
template <class T>
std::shared_ptr<T> Load(const std::string& path) {
    const std::type_index type(typeid(T));
    if (auto hit = std::static_pointer_cast<T>(detail::CacheGet(type, path)); detail::Usable(hit)) return hit;
    if (!IsSafePath(path)) {
        detail::LogRefused(path);
        return nullptr;
    }
    std::shared_ptr<T> asset = detail::Guarded<T>(path, [&] { return ResourceLoader<T>::Load(path); });
    if (asset) detail::CachePut(type, path, asset);
    return asset;
}

// Every asset at `path`: all assets of a folder (and its subfolders), or all that the
// file holds when the type's loader can say (every sprite of a sheet), or the one asset.
template <class T>
std::vector<std::shared_ptr<T>> LoadAll(const std::string& path) {
    const std::type_index type(typeid(T));
    std::vector<std::shared_ptr<T>> out;
    if (const auto* hit = detail::CacheGetAll(type, path)) {
        bool usable = true;
        for (auto& a : *hit) {
            out.push_back(std::static_pointer_cast<T>(a));
            usable = usable && detail::Usable(out.back());
        }
        if (usable) return out;
        out.clear();
    }
    if (!IsSafePath(path)) {
        detail::LogRefused(path);
        return out;
    }
    auto fromFile = [&](const std::string& p) {
        if constexpr (detail::HasLoadAll<T>) {
            std::vector<std::shared_ptr<T>> all;
            try {
                all = ResourceLoader<T>::LoadAll(p);
            } catch (const std::exception& e) {
                detail::LogLoaderError(p, e.what());
            } catch (...) {
                detail::LogLoaderError(p, "unknown exception");
            }
            for (auto& a : all)
                if (a) out.push_back(std::move(a));
        } else if (auto a = Load<T>(p)) {
            out.push_back(std::move(a));
        }
    };
    std::vector<std::string> names = List(path);
    if (names.empty()) fromFile(path);
    for (auto& n : names) fromFile(n);
    if (!out.empty()) detail::CachePutAll(type, path, {out.begin(), out.end()});
    return out;
}

// Loads `path` on a later frame; the request is done then, with the asset or null.
template <class T>
std::shared_ptr<ResourceRequest<T>> LoadAsync(const std::string& path) {
    auto req = std::make_shared<ResourceRequest<T>>(path);
    detail::Enqueue([req] { req->Finish(Load<T>(req->path())); });
    return req;
}

}  // namespace Resources

// Templates are looked up like packaged resources: Resources::Load<Template>("Loading").
template <>
struct ResourceLoader<Template> {
    static std::shared_ptr<Template> Load(const std::string& path) {
        auto t = Templates::Find(path);
        ResourceLookups::Report(ResourceLookups::Source::Template, path, t != nullptr);
        return t;
    }
};

}  // namespace engine
