/*
 * Saves picture bytes under a time-stamped name in an album folder below a given root. Write
 * cleans the album name, makes the folder, picks a free file name and hands the bytes to an atomic
 * write; a failure comes back as an empty optional. The clock behind the names is shared state
 * that SetClock replaces and an engine reset clears.
 */
#include "src/bridge/album_file.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/files.h"

namespace AlbumFile {

namespace {
Clock g_clock;
const bool kReset = (engine::Engine::OnReset([] { g_clock = nullptr; }), true);

std::chrono::system_clock::time_point Now() { return g_clock ? g_clock() : std::chrono::system_clock::now(); }
}  // namespace

std::string TimeStamp(std::chrono::system_clock::time_point t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    // Fourteen digits and the terminator fit in 32 bytes: 5 March 2024, 09:07:02 local time gives
    // "20240305090702".
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &local);
    return buf;
}

std::optional<std::string> SafeAlbumName(const std::string& album) {
    std::string out = album;
    for (char& c : out)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    // An empty name also yields npos here. The loop above turns "a/b" into "a_b" but leaves ".."
    // alone, which would name the parent folder.
    if (out.find_first_not_of('.') == std::string::npos) return std::nullopt;  // "", ".", "..", ...
    return out;
}

std::optional<std::string> Write(const std::string& root, const std::string& album,
                                 const std::vector<std::uint8_t>& data) {
    // With an empty root the path would begin at "/" and land in the top folder of the file
    // system.
    if (data.empty() || root.empty()) return std::nullopt;
    std::optional<std::string> safe = SafeAlbumName(album);
    if (!safe) {
        engine::Log::Warning("album picture not saved: unusable album name \"" + album + "\"");
        return std::nullopt;
    }
    std::string folder = root + "/" + *safe;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Two saves within one second keep both pictures: the later one gets a suffix.
    const std::string stamp = TimeStamp(Now());
    std::string file = folder + "/" + stamp + ".png";
    // If "20240305090702.png" is taken, the next names tried are "20240305090702-1.png", then "-2"
    // and so on.
    for (int n = 1; std::filesystem::exists(file, ec) && n < 1000; ++n)
        file = folder + "/" + stamp + "-" + std::to_string(n) + ".png";
    std::string error;
    std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    if (ec || !engine::Files::WriteAtomic(file, bytes, &error)) {
        engine::Log::Warning("album picture not saved to " + file + ": " + (ec ? ec.message() : error));
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> DesktopPicturesRoot() {
    // A relative or empty value fails the '/' test and falls through to HOME.
    if (const char* x = std::getenv("XDG_PICTURES_DIR"); x && *x == '/') return std::string(x);
    if (const char* home = std::getenv("HOME"); home && *home == '/') return std::string(home) + "/Pictures";
    return std::nullopt;
}

void SetClock(Clock clock) { g_clock = std::move(clock); }

}  // namespace AlbumFile
