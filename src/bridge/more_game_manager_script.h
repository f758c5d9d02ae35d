// The more-games page has no native service in this game: every call is empty on every
// platform.
#pragma once
#include <string>
#include <vector>

class MoreGameManagerScript {
public:
    void setGameObjectNameForMGM(const std::string&) {}
    void refresh() {}
    void show(int) {}
    std::vector<std::string> getIconsPath() { return {}; }
    std::string getButtonImagePath() { return ""; }
    std::string getDefaultAppIconPath() { return ""; }
    std::string getFirstAppIconPath() { return ""; }
    std::string getSmallButtonImagePath() { return ""; }
};
