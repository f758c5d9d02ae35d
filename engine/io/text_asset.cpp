/*
 * Wraps the raw bytes of a packaged file in a named object and converts them to text on each
 * text() call. Resources::Load<TextAsset> reaches the loader here on a cache miss; a null result
 * is not cached, so the next Load tries the file again.
 */
#include "engine/io/text_asset.h"

#include <filesystem>

#include "engine/io/files.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::string contents)
    : Object(std::move(name)), bytes_(contents.begin(), contents.end()) {}

TextAsset::TextAsset(std::string name, std::vector<std::uint8_t> contents)
    : Object(std::move(name)), bytes_(std::move(contents)) {}

std::string TextAsset::text() const { return Files::TextOf(bytes_); }

const std::vector<std::string_view>& ResourceLoader<TextAsset>::Extensions() {
    // The views point at string literals, so they stay valid for the whole run.
    static const std::vector<std::string_view> exts = {".txt", ".csv", ".xml", ".json", ".bytes"};
    return exts;
}

std::shared_ptr<TextAsset> ResourceLoader<TextAsset>::Load(const std::string& path) {
    auto bytes = Resources::ReadBytes(path, Extensions());
    if (!bytes) return nullptr;
    // Named after the file, as the asset's own name (without folder or extension).
    return std::make_shared<TextAsset>(std::filesystem::path(path).filename().string(), std::move(*bytes));
}

}  // namespace engine
