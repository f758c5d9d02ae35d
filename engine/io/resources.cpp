/*
 * Finds packaged files by path and keeps the asset cache and the job queue behind resource
 * loading. IsSafePath vets a path before it is looked up on disk, and Locate reports the outcome
 * to ResourceLookups. Assets are cached without their static type, singly or in groups, until
 * UnloadUnused, ClearCache or Engine::Reset drops them. Queued jobs wait for the BeforeUpdate
 * phase of a later frame.
 */
#include "engine/io/resources.h"
#include "engine/io/resource_lookups.h"

#include <algorithm>
#include <map>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/io/asset_paths.h"
#include "engine/io/files.h"

namespace engine::Resources {
namespace fs = std::filesystem;
namespace {

using Key = std::pair<std::type_index, std::string>;

struct Job {
    // The frame the job was queued in, not the one it is due in.
    int frame;
    std::function<void()> fn;
};

struct State {
    // The type is part of the key, so one path cached as two types has two entries.
    std::map<Key, std::shared_ptr<void>> single;
    std::map<Key, std::vector<std::shared_ptr<void>>> groups;
    std::vector<Job> pending;
    // Jobs that ran this frame stay alive one more frame, so a request nobody else
    // holds still reads as done to the routine waiting on it.
    std::vector<std::function<void()>> finished;
};

State& S() {
    static State s;
    return s;
}

void RunDueJobs() {
    S().finished.clear();
    if (S().pending.empty()) return;
    std::vector<Job> jobs;
    // Takes the list out first: a job may queue another, which would otherwise grow the vector
    // being looped over.
    jobs.swap(S().pending);
    const int now = Time::frameCount();
    std::vector<Job> later;
    for (auto& j : jobs) {
        // A job queued in frame 10 is held back while the count is 10 and runs once it reads 11.
        if (j.frame >= now) {
            later.push_back(std::move(j));
            continue;
        }
        Engine::SafeCall("resource load", j.fn);
        S().finished.push_back(std::move(j.fn));
    }
    // Jobs queued while these ran come after the ones that were waiting.
    for (auto& j : S().pending) later.push_back(std::move(j));
    S().pending = std::move(later);
}

const bool registered = [] {
    Engine::AddHook(Phase::BeforeUpdate, &RunDueJobs);
    Engine::OnReset([] {
        S().pending.clear();
        S().finished.clear();
        S().single.clear();
        S().groups.clear();
    });
    SceneManager::AddUnusedAssetsUnloader(&UnloadUnused);
    return true;
}();

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

// Judges the text alone, without touching the disk. Only a whole ".." component is refused:
// "a/../b" fails, "a..b" passes.
bool IsSafePath(std::string_view path) {
    // A NUL would cut the name short at the system call, so the file opened would not be the one
    // checked.
    if (path.find('\0') != std::string_view::npos) return false;
    // Joining an absolute path with operator/ would replace the resources folder altogether.
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // "C:..."
    size_t start = 0;
    while (start <= path.size()) {
        // Both slashes split on every platform, so "a\..\b" is refused as well.
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

static std::optional<fs::path> LocateFile(const std::string& path, const std::vector<std::string_view>& exts) {
    if (!IsSafePath(path)) {
        detail::LogRefused(path);
        return std::nullopt;
    }
    if (path.empty()) return std::nullopt;
    const fs::path base = AssetPaths::ResourcesDir() / path;
    if (!exts.empty()) {
        // The caller's order is the priority: the first extension with a file wins.
        for (auto ext : exts) {
            fs::path candidate = base;
            // Appended, not replaced, so "v1.2" becomes "v1.2.png" and keeps its ".2".
            candidate += std::string(ext);
            if (IsFile(candidate)) return candidate;
        }
        // A path that already carries one of the extensions.
        std::string e = base.extension().string();
        // "hero.png" with ".png" allowed is first tried as "hero.png.png", then as it stands.
        if (std::find(exts.begin(), exts.end(), std::string_view(e)) != exts.end() && IsFile(base)) return base;
        return std::nullopt;
    }
    if (IsFile(base)) return base;
    std::error_code ec;
    const fs::path dir = base.parent_path();
    const fs::path stem = base.filename();
    std::vector<fs::path> matches;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().stem() == stem && IsFile(it->path())) matches.push_back(it->path());
    }
    if (matches.empty()) return std::nullopt;
    // Folder order is unspecified, so the smallest path is taken to keep the choice stable:
    // "hero.jpg" before "hero.png".
    return *std::min_element(matches.begin(), matches.end());
}

std::optional<fs::path> Locate(const std::string& path, const std::vector<std::string_view>& exts) {
    auto file = LocateFile(path, exts);
    // A refused path is reported as not found; an empty one is not reported.
    if (!path.empty()) ResourceLookups::Report(ResourceLookups::Source::Resources, path, file.has_value());
    return file;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path, const std::vector<std::string_view>& exts) {
    auto file = Locate(path, exts);
    if (!file) return std::nullopt;
    std::string error;
    auto bytes = Files::ReadAll(*file, &error);
    // Only a file that exists but cannot be read is logged here; a missing one just returns
    // nothing.
    if (!bytes) Log::Warning("Resources: " + error);
    return bytes;
}

std::vector<std::string> List(const std::string& folder) {
    std::vector<std::string> out;
    if (!IsSafePath(folder)) {
        detail::LogRefused(folder);
        return out;
    }
    const fs::path root = AssetPaths::ResourcesDir();
    const fs::path dir = folder.empty() ? root : root / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.filename().string().starts_with(".") || !IsFile(p)) continue;
        // Relative to the resources folder rather than to the listed one, so a result can be
        // passed straight to Locate.
        fs::path rel = p.lexically_relative(root);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    // "hero.png" and "hero.json" both became "hero" and collapse into one entry. unique only drops
    // neighbours, hence the sort before it.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void UnloadUnused() {
    auto& s = S();
    // Dropping an asset can release the last outside reference to another cached one, so passes
    // repeat, with fresh counts, until one drops nothing.
    for (bool changed = true; changed;) {
        changed = false;
        std::unordered_map<const void*, long> cacheRefs;
        for (auto& [k, p] : s.single) ++cacheRefs[p.get()];
        for (auto& [k, list] : s.groups)
            for (auto& p : list) ++cacheRefs[p.get()];
        // An asset is unused when the cache's own references are all it has. Cached singly and in
        // one group it has 2 of 2 and may go; an outside holder makes it 3 and it stays.
        auto unused = [&](const std::shared_ptr<void>& p) { return p.use_count() <= cacheRefs[p.get()]; };
        for (auto it = s.single.begin(); it != s.single.end();) {
            if (unused(it->second)) {
                it = s.single.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
        for (auto it = s.groups.begin(); it != s.groups.end();) {
            // A group goes as a whole or not at all: one asset in use keeps the rest. An empty
            // group counts as unused.
            if (std::all_of(it->second.begin(), it->second.end(), unused)) {
                it = s.groups.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
    }
}

// Assets held elsewhere live on, but the cache no longer finds them. Queued jobs are left alone.
void ClearCache() {
    S().single.clear();
    S().groups.clear();
}

namespace detail {

std::shared_ptr<void> CacheGet(std::type_index type, const std::string& path) {
    auto it = S().single.find({type, path});
    return it == S().single.end() ? nullptr : it->second;
}

void CachePut(std::type_index type, const std::string& path, std::shared_ptr<void> asset) {
    S().single[{type, path}] = std::move(asset);
}

// Null means nothing was cached under the key, which differs from a cached empty list. The pointer
// leads into the cache and dies with its entry, so it must not be kept across an unload or clear.
const std::vector<std::shared_ptr<void>>* CacheGetAll(std::type_index type, const std::string& path) {
    auto it = S().groups.find({type, path});
    return it == S().groups.end() ? nullptr : &it->second;
}

void CachePutAll(std::type_index type, const std::string& path, std::vector<std::shared_ptr<void>> assets) {
    S().groups[{type, path}] = std::move(assets);
}

// Stamped with the current frame, so RunDueJobs will not run it before the next one.
void Enqueue(std::function<void()> job) { S().pending.push_back({Time::frameCount(), std::move(job)}); }

void LogRefused(const std::string& path) { Log::Warning("Resources: refused unsafe path '" + path + "'"); }

void LogLoaderError(const std::string& path, const char* what) {
    Log::Error("Resources: loading '" + path + "' failed: " + what);
}

}  // namespace detail
}  // namespace engine::Resources
