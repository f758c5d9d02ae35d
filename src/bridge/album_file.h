// Pictures written into a photo album folder: root + "/" + album + "/" + the local time
// as "yyyyMMddHHmmss" + ".png". Two saves within the same second get the same name and
// the second replaces the first.
//
// The album name comes from outside the bridge; a name holding a path separator has it
// replaced by "_", and an empty name or one made only of dots is refused, so a picture
// never lands outside the album folder under the root.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace AlbumFile {

using Clock = std::function<std::chrono::system_clock::time_point()>;

// "yyyyMMddHHmmss" of `t` in local time.
std::string TimeStamp(std::chrono::system_clock::time_point t);
// The album name made safe as one folder name; nothing when it cannot be.
std::optional<std::string> SafeAlbumName(const std::string& album);

// Writes `data` unchanged (making the folders) and returns the file's path; nothing,
// with a log line, on an input or output failure, empty data, an empty root or a
// refused album name.
std::optional<std::string> Write(const std::string& root, const std::string& album,
                                 const std::vector<std::uint8_t>& data);

// The desktop album root: $XDG_PICTURES_DIR when it is an absolute path, else
// $HOME/Pictures; nothing when neither can be told.
std::optional<std::string> DesktopPicturesRoot();

// The clock of the file names (tests pin it); reset by Engine::Reset.
void SetClock(Clock clock);

}  // namespace AlbumFile
