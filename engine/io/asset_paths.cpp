/*
 * Works out the asset root afresh on each call from two stored paths and a fallback, so a changed
 * root shows at the next lookup and no cached folder needs refreshing. The startup hook fills the
 * lasting path from the app's options; Engine::Reset clears just the override.
 */
#include "engine/io/asset_paths.h"

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

#ifndef GLACIMO_ASSET_DIR
#define GLACIMO_ASSET_DIR "assets"
#endif

namespace engine::AssetPaths {
namespace {

std::filesystem::path BuiltInDefault() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("GLACIMO_ASSETS"); env && *env) return env;
    return GLACIMO_ASSET_DIR;
}

struct State {
    std::filesystem::path configured;  // from the app's options; empty: built-in default
    std::filesystem::path current;     // SetRoot override; empty: configured
};

State& S() {
    static State s;
    return s;
}

const bool registered = [] {
    Engine::OnReset([] { S().current.clear(); });
    App::AddStartupHook([](const AppOptions& o) {
        if (o.assetDir.empty()) return;
        SetDefaultRoot(o.assetDir);
        // A missing folder earns a warning, yet stays the root.
        if (!std::filesystem::is_directory(o.assetDir))
            Log::Warning("asset folder '" + o.assetDir + "' does not exist");
    });
    return true;
}();

}  // namespace

std::filesystem::path Root() {
    if (!S().current.empty()) return S().current;
    if (!S().configured.empty()) return S().configured;
    return BuiltInDefault();
}

std::filesystem::path ResourcesDir() { return Root() / "Resources"; }
std::filesystem::path StreamingAssetsDir() { return Root() / "StreamingAssets"; }

std::string StreamingAssetsURL() {
    std::filesystem::path dir = StreamingAssetsDir();
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(dir, ec);
    if (!ec) dir = abs;
    std::string s = dir.lexically_normal().generic_string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return "file://" + s + "/";
}

void SetRoot(const std::filesystem::path& root) { S().current = root; }
void SetDefaultRoot(const std::filesystem::path& root) { S().configured = root; }

}  // namespace engine::AssetPaths
