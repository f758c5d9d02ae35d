// Where the game's assets live: the asset root holds "Resources" (packaged resources,
// looked up by path without extension) and "StreamingAssets" (the read-only app asset
// folder, read by URL).
//
// The root is, in order of precedence: SetRoot(), the --assets option, the environment
// variable GLACIMO_ASSETS, and the folder the build put the assets in.
#pragma once
#include <filesystem>
#include <string>

namespace engine::AssetPaths {

std::filesystem::path Root();
std::filesystem::path ResourcesDir();        // Root() / "Resources"
std::filesystem::path StreamingAssetsDir();  // Root() / "StreamingAssets"
// "file://" + StreamingAssetsDir() + "/": the prefix of every app-asset-folder URL.
std::string StreamingAssetsURL();

// Overrides the root until the next Engine::Reset (tests point it at a fixture folder).
void SetRoot(const std::filesystem::path& root);
// Changes the root Reset returns to (the app applies --assets here). Empty: the
// environment or build default again.
void SetDefaultRoot(const std::filesystem::path& root);

}  // namespace engine::AssetPaths
