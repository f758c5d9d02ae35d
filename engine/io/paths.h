// The user's data folder, where the game keeps its preferences and pictures.
#pragma once
#include <string>

namespace engine::Paths {

// $XDG_DATA_HOME/glacimo, or ~/.local/share/glacimo when that is unset (or not an
// absolute path). Created on demand; no trailing "/".
std::string PersistentDataPath();

// Points the data folder elsewhere until the next Engine::Reset (tests use a temp dir).
void SetPersistentDataPath(const std::string& dir);

}  // namespace engine::Paths
