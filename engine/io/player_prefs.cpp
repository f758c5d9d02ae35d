/*
 * Keeps typed values in a map in memory and mirrors them to a JSON file. UseFile loads the map,
 * the setters and deletes change it and mark it dirty, and Save writes the whole map if it is
 * dirty and a file is set. The startup hook opens the default file; Engine::Reset saves pending
 * changes and goes back to an empty memory store. One length limit for keys and texts guards both
 * storing and loading.
 */
#include "engine/io/player_prefs.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/app/app.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace engine::PlayerPrefs {
namespace fs = std::filesystem;
namespace {

using Value = std::variant<int, float, std::string, Vec3>;

constexpr int kMaxNesting = 32;
// The game stores a few dozen short keys, numbers and asset paths: a few KB in all. A file
// or a text far beyond that is no file of ours (reading a 100 MB one took 40 s).
constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;
constexpr size_t kMaxTextBytes = 4096;

std::string TooLong(const std::string& what) {
    return what + " is longer than " + std::to_string(kMaxTextBytes) + " bytes";
}

struct State {
    std::map<std::string, Value> values;
    fs::path file;  // empty: in memory
    // Set when the values change, cleared by a successful save or a switch of store. Save writes
    // nothing while it is false.
    bool dirty = false;
    std::function<bool(std::string_view)> faultHook;
};

State& S() {
    static State s;
    return s;
}

// The setters for all four kinds end here, so the length limit and the dirty flag are handled in
// one place.
void Put(const std::string& key, Value v) {
    const std::string* text = std::get_if<std::string>(&v);
    if (key.size() > kMaxTextBytes || (text && text->size() > kMaxTextBytes)) {
        // Such a value would make the saved file unusable at the next start.
        Log::Error("PlayerPrefs: not stored: " + TooLong(key.size() > kMaxTextBytes ? "a key" : "the value of '" + key + "'"));
        return;
    }
    auto& s = S();
    auto it = s.values.find(key);
    // Variants compare their kind first, so replacing int 1 by float 1 counts as a change, while
    // storing an equal value of the same kind leaves the store clean and spares a disk write.
    if (it != s.values.end() && it->second == v) return;
    s.values[key] = std::move(v);
    s.dirty = true;
}

// get_if gives null for a value of another kind, so callers treat a missing key and a wrong kind
// alike.
template <class T>
const T* Get(const std::string& key) {
    auto it = S().values.find(key);
    return it == S().values.end() ? nullptr : std::get_if<T>(&it->second);
}

std::string Errno() { return std::strerror(errno); }

nlohmann::json ToJson() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& entry : S().values) {
        const std::string& key = entry.first;
        std::visit(
            [&](auto& x) {
                using T = std::decay_t<decltype(x)>;
                // A Vec3 becomes an array of three numbers, the shape Absorb recognises. A float
                // is written as a floating-point number: 2.f appears as 2.0 and so loads as a
                // float again, not as an int.
                if constexpr (std::is_same_v<T, Vec3>) j[key] = {x.x, x.y, x.z};
                else if constexpr (std::is_same_v<T, float>) j[key] = static_cast<double>(x);
                else j[key] = x;
            },
            entry.second);
    }
    return j;
}

// Renames the file to the first free number, so earlier copies are never chosen as the target:
// with ".corrupt-1" present it becomes ".corrupt-2". Once it is moved, the original path is free
// for the next save.
void MoveAside(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        if (std::rename(file.c_str(), aside.c_str()) == 0) {
            Log::Error("PlayerPrefs: kept the unusable file as '" + aside.string() + "'");
        } else {
            Log::Error("PlayerPrefs: could not move '" + file.string() + "' aside: " + Errno());
        }
        return;
    }
    Log::Error("PlayerPrefs: could not move '" + file.string() + "' aside: too many kept copies");
}

// Reads the entries of a parsed file; entries of an unknown kind are skipped.
void Absorb(const nlohmann::json& j, const fs::path& file) {
    for (auto& [key, v] : j.items()) {
        if (v.is_number_integer()) {
            auto n = v.get<long long>();
            // 3000000000 fits long long but not int; it drops through to the warning instead of
            // being cut down.
            if (n >= INT_MIN && n <= INT_MAX) {
                S().values[key] = static_cast<int>(n);
                continue;
            }
        } else if (v.is_number_float()) {
            S().values[key] = static_cast<float>(v.get<double>());
            continue;
        } else if (v.is_string()) {
            S().values[key] = v.get<std::string>();
            // The elements may mix integers and floats: [1, 2.5, 0] loads as a Vec3.
            continue;
        } else if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number()) {
            S().values[key] = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
            continue;
        }
        // Only the kind of the value is named: a value can be as large as the file.
        Log::Warning("PlayerPrefs: '" + file.string() + "': ignored the value of '" + key + "' (" +
                     std::string(v.type_name()) + ")");
    }
}

void ResetStore() {
    auto& s = S();
    // Dropped before the save, so a hook left by a test cannot stop it.
    s.faultHook = nullptr;
    // Has to come before the clearing below, which discards the values whether or not the save
    // worked.
    if (!s.file.empty() && s.dirty) Save();
    s.values.clear();
    s.file.clear();
    s.dirty = false;
}

const bool registered = [] {
    Engine::OnReset(&ResetStore);
    // The store is in memory until this runs. The result can be ignored, because a failed load
    // leaves an empty, usable store.
    App::AddStartupHook([](const AppOptions&) { UseFile(DefaultFile()); });
    return true;
}();

}  // namespace

void SetInt(const std::string& key, int value) { Put(key, value); }
int GetInt(const std::string& key, int defaultValue) {
    const int* v = Get<int>(key);
    return v ? *v : defaultValue;
}
void SetFloat(const std::string& key, float value) { Put(key, value); }
float GetFloat(const std::string& key, float defaultValue) {
    const float* v = Get<float>(key);
    return v ? *v : defaultValue;
}
void SetString(const std::string& key, const std::string& value) { Put(key, value); }
std::string GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* v = Get<std::string>(key);
    return v ? *v : defaultValue;
}
void SetVector3(const std::string& key, Vec3 value) { Put(key, value); }
Vec3 GetVector3(const std::string& key, Vec3 defaultValue) {
    const Vec3* v = Get<Vec3>(key);
    return v ? *v : defaultValue;
}

// True for a value of any kind, so GetInt can still return its default for a key that exists.
bool HasKey(const std::string& key) { return S().values.count(key) != 0; }
void DeleteKey(const std::string& key) {
    // Deleting a key that is not there leaves the store clean.
    if (S().values.erase(key)) S().dirty = true;
}
void DeleteAll() {
    // Emptiness has to be tested before the values are cleared.
    if (!S().values.empty()) S().dirty = true;
    S().values.clear();
}

bool Save() {
    auto& s = S();
    if (s.file.empty() || !s.dirty) return true;
    Files::WriteOptions options;
    options.beforeStage = s.faultHook;
    std::string error;
    if (!Files::WriteAtomic(s.file, ToJson().dump(2) + "\n", &error, options)) {
        Log::Error("PlayerPrefs: saving failed: " + error);
        return false;
    }
    s.dirty = false;
    return true;
}

// Pending changes are dropped, not written; a caller that wants them on disk calls Save first.
void UseMemory() {
    S().values.clear();
    S().file.clear();
    S().dirty = false;
}

bool UseFile(const fs::path& file) {
    UseMemory();
    // Set before loading, so that after a failed load later saves still go to this path.
    S().file = file;
    std::error_code ec;
    // Only a definite "not there" is a first run. If the check itself fails, the code goes on and
    // the read supplies the reason.
    if (!fs::exists(file, ec) && !ec) return true;  // first run
    std::string reason;
    std::optional<std::vector<std::uint8_t>> bytes;
    // The size is checked before reading, so an oversized file is never pulled into memory.
    if (const auto size = fs::file_size(file, ec); !ec && size > kMaxFileBytes)
        reason = "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    else bytes = Files::ReadAll(file, &reason);
    nlohmann::json j;
    if (bytes) {
        // Stored values nest two deep at most; a file nested deeper than kMaxNesting is
        // unusable. The parser keeps nothing below that depth, so no deep value is ever
        // built, printed or destroyed.
        bool tooDeep = false;
        auto bound = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > kMaxNesting) tooDeep = true;
            return !tooDeep;
        };
        // The last argument turns parse exceptions off; malformed text yields a discarded value
        // instead.
        j = nlohmann::json::parse(bytes->begin(), bytes->end(), bound, false);
        // Refusing values can also leave the result discarded, so depth is tested first to name
        // the right reason.
        if (tooDeep) reason = "its values nest deeper than " + std::to_string(kMaxNesting) + " levels";
        else if (j.is_discarded()) reason = "it is not valid JSON";
        else if (!j.is_object()) reason = "it does not hold a JSON object";
        else
            for (auto& [key, v] : j.items())
                if (key.size() > kMaxTextBytes || (v.is_string() && v.get_ref<const std::string&>().size() > kMaxTextBytes)) {
                    // One overlong key or text condemns the whole file, unlike a value of an
                    // unknown kind, which Absorb skips on its own.
                    reason = TooLong(key.size() > kMaxTextBytes ? "a key" : "a value");
                    break;
                }
    }
    // An empty reason means success; each failed check above, and a failed read, fills it.
    if (!reason.empty()) {
        Log::Error("PlayerPrefs: '" + file.string() + "' is unusable (" + reason + "); starting from defaults");
        MoveAside(file);
        return false;
    }
    Absorb(j, file);
    return true;
}

// Creates the data folder as a side effect if it is missing, through PersistentDataPath.
fs::path DefaultFile() { return fs::path(Paths::PersistentDataPath()) / "prefs.json"; }
fs::path CurrentFile() { return S().file; }

void SetSaveFaultHook(std::function<bool(std::string_view)> hook) { S().faultHook = std::move(hook); }

}  // namespace engine::PlayerPrefs
