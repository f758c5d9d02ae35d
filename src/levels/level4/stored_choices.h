// The cupcake's choices in the preferences store: which picture each part of the cake
// shows and which sugar stickers it carries. A stored value is a picture path of the
// app asset folder, and the level reads it back only in the very form it writes:
//
//     <set>/cake/<category>/1/<category>_<n>.png
//
// with <set> one of the scene's picture sets, <category> the part the key belongs to and
// <n> a plain item number. Anything else (another folder, "..", an absolute path, a
// different part) is refused with a log line, so an edited preferences file cannot
// point the level at another file.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Level4 {

// The key of a part's choice: category + "CupCake".
std::string ChoiceKey(const std::string& category);
// The key of sticker `n`: "sugar" + n; its position key adds "Position".
std::string StickerKey(int n);
std::string StickerPositionKey(int n);
inline constexpr const char* kStickerCountKey = "sugarChidrens";
inline constexpr const char* kStickerCategory = "sugar";

// The decoration picture and the icon picture of item `n`.
std::string DecorationPath(const std::string& set, const std::string& category, int n);
std::string IconPath(const std::string& set, const std::string& category, int n);

// The category a stored key belongs to: "cupCupCake" -> "cup", "sugar3" -> "sugar";
// empty for a key of no part.
std::string CategoryOfKey(const std::string& key);

// The stored value under `key` when it is a decoration path of one of `sets` for the
// key's own category; empty (logged) otherwise.
std::optional<std::string> AcceptStoredPath(const std::string& key, const std::string& value,
                                            const std::vector<std::string>& sets);

// The picture set chosen by the stored "ChooseType" text ("1" is the first set), clamped
// to the `setCount` sets the scene has; a value that is not a plain number gives the
// first set. Both are logged.
int SetIndexOfType(const std::string& chooseType, int setCount);

}  // namespace Level4
