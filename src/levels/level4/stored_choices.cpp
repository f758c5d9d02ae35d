/*
 * Builds the store keys and picture paths of the cake's choices and checks what is read back
 * before it is used. AcceptStoredPath derives the category from the key with CategoryOfKey, takes
 * the value apart and builds the result anew through DecorationPath, so the accepted form and the
 * written form are defined in one place. Refused values are logged and yield an empty result,
 * while a bad set type falls back to a valid index.
 */
#include "src/levels/level4/stored_choices.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace Level4 {

namespace {

constexpr const char* kChoiceSuffix = "CupCake";

// Slashes and dots fail this test, so a word can only ever be a single path element.
bool IsWord(const std::string& s) {
    return !s.empty() && s.size() <= 32 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// A plain decimal item number of at most four digits, no sign, no leading zero.
std::optional<int> PlainNumber(const std::string& s) {
    // "0" is refused along with "007", and the limit of four digits keeps std::stoi in range.
    if (s.empty() || s.size() > 4 || s[0] == '0') return std::nullopt;
    if (!std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); })) return std::nullopt;
    return std::stoi(s);
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string::size_type start = 0;
    for (;;) {
        // Empty pieces are kept: "a//b" gives three parts and an empty string one, so the part
        // count in AcceptStoredPath is exact.
        auto at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

std::string Shown(const std::string& value) {
    std::string out;
    // Limits log output to 80 characters and replaces unprintable ones, so a damaged value cannot
    // break up the log.
    for (unsigned char c : value.substr(0, 80)) out += std::isprint(c) ? static_cast<char>(c) : '?';
    return "\"" + out + (value.size() > 80 ? "...\"" : "\"");
}

}  // namespace

std::string ChoiceKey(const std::string& category) { return category + kChoiceSuffix; }
std::string StickerKey(int n) { return std::string(kStickerCategory) + std::to_string(n); }
std::string StickerPositionKey(int n) { return StickerKey(n) + "Position"; }

// For set "s", category "cup" and 3 this gives "s/cake/cup/1/cup_3.png", the form AcceptStoredPath
// expects.
std::string DecorationPath(const std::string& set, const std::string& category, int n) {
    return set + "/cake/" + category + "/1/" + category + "_" + std::to_string(n) + ".png";
}

std::string IconPath(const std::string& set, const std::string& category, int n) {
    return set + "/cake/" + category + "/2/icon_" + category + "_" + std::to_string(n) + ".png";
}

std::string CategoryOfKey(const std::string& key) {
    const std::string suffix = kChoiceSuffix;
    // The key must be longer than the suffix: "cupCupCake" gives "cup", the bare suffix no
    // category.
    if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
        return key.substr(0, key.size() - suffix.size());
    const std::string sugar = kStickerCategory;
    if (key.size() > sugar.size() && key.compare(0, sugar.size(), sugar) == 0 && PlainNumber(key.substr(sugar.size())))
        return sugar;
    // Sticker 0 needs its own test because PlainNumber refuses zero. Position keys match neither
    // sticker test, as their tail is not a number.
    if (key == sugar + "0") return sugar;
    return {};
}

std::optional<std::string> AcceptStoredPath(const std::string& key, const std::string& value,
                                            const std::vector<std::string>& sets) {
    const std::string category = CategoryOfKey(key);
    auto refuse = [&](const char* why) -> std::optional<std::string> {
        engine::Log::Warning("Cupcake: stored choice " + key + " = " + Shown(value) + " ignored (" + why + ")");
        return std::nullopt;
    };
    if (category.empty() || !IsWord(category)) return refuse("the key names no part of the cake");
    const std::vector<std::string> parts = Split(value, '/');
    if (parts.size() != 5) return refuse("not a picture path of a set");
    if (std::find(sets.begin(), sets.end(), parts[0]) == sets.end() || !IsWord(parts[0]))
        return refuse("unknown picture set");
    if (parts[1] != "cake" || parts[2] != category || parts[3] != "1") return refuse("not this part's folder");
    const std::string prefix = category + "_", ext = ".png";
    const std::string& file = parts[4];
    // The length is tested first so that the offsets below stay inside the name. "cup_12.png" has
    // 10 characters against 8 for prefix and ending, leaving "12"; "cup_.png" leaves nothing and
    // is refused.
    if (file.size() <= prefix.size() + ext.size() || file.compare(0, prefix.size(), prefix) != 0 ||
        file.compare(file.size() - ext.size(), ext.size(), ext) != 0)
        return refuse("not this part's picture");
    auto n = PlainNumber(file.substr(prefix.size(), file.size() - prefix.size() - ext.size()));
    if (!n) return refuse("no plain item number");
    return DecorationPath(parts[0], category, *n);
}

int SetIndexOfType(const std::string& chooseType, int setCount) {
    // With no sets this is 0 rather than -1, since std::clamp needs its upper bound not below the
    // lower one. Given three sets, "5" becomes index 2 with a warning.
    const int last = std::max(0, setCount - 1);
    auto n = PlainNumber(chooseType);
    if (!n) {
        engine::Log::Warning("\"ChooseType\" " + Shown(chooseType) + " is not a set number; the first set is used");
        return 0;
    }
    const int index = std::clamp(*n - 1, 0, last);
    if (index != *n - 1)
        engine::Log::Warning("\"ChooseType\" " + chooseType + " names no set; set " + std::to_string(index + 1) +
                             " is used");
    return index;
}

}  // namespace Level4
