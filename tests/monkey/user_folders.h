// The folders a game process started by a test saves into (preferences, a shared
// picture): all inside `dir`, never the user's own.
#pragma once
#include <stdlib.h>

#include <string>

namespace monkey {

inline void UseUserFolders(const std::string& dir) {
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    setenv("XDG_PICTURES_DIR", (dir + "/Pictures").c_str(), 1);
    setenv("HOME", dir.c_str(), 1);
}

}  // namespace monkey
