// The preferences file as the game opens it at start-up.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/io/player_prefs.h"
#include "fuzz_target.h"

namespace {
namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("glacimo-fuzz-prefs-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}
}  // namespace

FUZZ_TARGET(prefs) {
    fuzz::QuietLog quiet;
    const fs::path file = Folder() / "prefs.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    namespace Prefs = engine::PlayerPrefs;
    const bool usable = Prefs::UseFile(file);
    // An unusable file is kept aside, never left in the way nor lost.
    std::error_code ec;
    const bool aside = fs::exists(fs::path(file).concat(".corrupt-1"), ec);
    if (usable == aside || usable != fs::exists(file, ec)) __builtin_trap();
    Prefs::GetInt("audio", 1), Prefs::GetFloat("volume"), Prefs::GetString("ChooseType"), Prefs::GetVector3("v");
    Prefs::UseMemory();
    for (const auto& e : fs::directory_iterator(Folder(), ec)) fs::remove(e.path(), ec);
}
