// The more-games service has no native counterpart in this game: every call is empty.
#pragma once
#include <string>
#include <vector>

class OndrixMoreGamesAdapter {
public:
    static OndrixMoreGamesAdapter& getInstance() {
        static OndrixMoreGamesAdapter _instance;
        return _instance;
    }
    void setGameObjectName(const std::string&) {}
    void refresh() {}
    void show(int) {}
    std::vector<std::string> getIconsPath() { return {}; }
    std::string getButtonImagePath() { return {}; }
    std::string getDefaultAppIconPath() { return {}; }
    std::string getFirstAppIconPath() { return {}; }
    std::string getSmallButtonImagePath() { return {}; }
};
