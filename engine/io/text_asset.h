// A text or data file of the packaged resources (".txt", ".csv", ".xml", ".json",
// ".bytes"): Resources::Load<TextAsset>("dialogue/level1").
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/io/resources.h"

namespace engine {

class TextAsset : public Object {
public:
    TextAsset(std::string name, std::string contents);
    TextAsset(std::string name, std::vector<std::uint8_t> contents);
    // The contents as text, without a leading UTF-8 byte order mark.
    std::string text() const;
    // The contents exactly as stored.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};
using TextAssetPtr = std::shared_ptr<TextAsset>;

template <>
struct ResourceLoader<TextAsset> {
    // Tried in this order when several files share the path.
    static const std::vector<std::string_view>& Extensions();
    static std::shared_ptr<TextAsset> Load(const std::string& path);
};

}  // namespace engine
