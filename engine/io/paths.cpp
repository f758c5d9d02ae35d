/*
 * Picks the data folder from an override, or else from the environment and the account record, and
 * creates it when it is asked for and missing. Only the override is stored, so a changed HOME
 * shows at the next call.
 */
#include "engine/io/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::Paths {
namespace {

std::string& Override() {
    static std::string s;
    return s;
}

const bool registered = (Engine::OnReset([] { Override().clear(); }), true);

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // The account record covers processes started without HOME.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

std::string DefaultDataPath() {
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return (std::filesystem::path(xdg) / "glacimo").string();
    std::string home = HomeDir();
    if (!home.empty()) return (std::filesystem::path(home) / ".local" / "share" / "glacimo").string();
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    // The user id keeps users apart in a shared temporary folder: user 1000 gets "glacimo-1000".
    return (tmp / ("glacimo-" + std::to_string(getuid()))).string();
}

}  // namespace

std::string PersistentDataPath() {
    // Trailing slashes are cut, but a lone "/" stays.
    std::string dir = Override().empty() ? DefaultDataPath() : Override();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        // A failure is only logged; the caller still gets the path.
        if (ec) Log::Error("cannot create the data folder '" + dir + "': " + ec.message());
    }
    return dir;
}

void SetPersistentDataPath(const std::string& dir) { Override() = dir; }

}  // namespace engine::Paths
