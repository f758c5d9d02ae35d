// Observers of resource lookups: every packaged-resource file lookup, app-asset-folder
// read and template lookup reports its path and whether it was found. The content
// check uses it to list the paths a scene names that do not exist.
#pragma once
#include <functional>
#include <string>

namespace engine::ResourceLookups {

enum class Source { Resources, StreamingAssets, Template };

using Observer = std::function<void(Source source, const std::string& path, bool found)>;

// Returns a token for RemoveObserver. Observers are dropped by Engine::Reset.
int AddObserver(Observer fn);
void RemoveObserver(int token);
// Called by the lookups themselves.
void Report(Source source, const std::string& path, bool found);

}  // namespace engine::ResourceLookups
