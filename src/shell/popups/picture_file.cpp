/*
 * Turns a texture into JPEG bytes and stores them at one fixed path. Failure is passed on as an
 * empty value: no texture gives no bytes, and no bytes give no path.
 */
#include "src/shell/popups/picture_file.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/render/texture.h"

namespace picture_file {

std::string Path() { return engine::Paths::PersistentDataPath() + "/screenshot.png"; }

std::vector<std::uint8_t> Encode(const engine::Texture2D* texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {};
    return texture->EncodeToJPG(90);
}

std::string Write(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return {};
    std::string path = Path();
    std::error_code ec;
    // With the error code this reports failure without throwing; a folder that could not be made
    // then shows up as a failed write below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!engine::Files::WriteAtomic(path, data, &error)) {
        engine::Log::Warning("picture file: could not write " + path + ": " + error);
        // Returning no path keeps callers from sharing an older picture still lying there.
        return {};
    }
    return path;
}

}  // namespace picture_file
