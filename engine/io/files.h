// Whole-file reads and crash-safe writes of the game's own files (preferences,
// pictures in the data folder).
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Files {

// The whole file; nothing, with the reason in `error`, when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path, std::string* error = nullptr);

// Bytes as text, without a leading UTF-8 byte order mark.
std::string TextOf(const std::vector<std::uint8_t>& bytes);

struct WriteOptions {
    // Consulted before the steps "write", "sync" and "rename"; false stops the write
    // there as if the process had died (tests of crash safety).
    std::function<bool(std::string_view stage)> beforeStage;
};

// Writes `data` so that `path` holds either its old contents or all of the new ones,
// whatever happens: a temporary file next to it (made new, under a name of its own),
// fsync, rename over, fsync the folder.
// Missing folders are made. False, with the reason in `error`, on failure.
bool WriteAtomic(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr,
                 const WriteOptions& options = {});

}  // namespace engine::Files
