// The picture file of a creation: JPEG bytes (quality 90) written to the persistent
// data folder + "/screenshot.png" (the name keeps ".png"). Each write replaces the last
// picture; nothing deletes it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

namespace picture_file {

std::string Path();
// JPEG bytes of `texture` (empty for no texture or an empty one).
std::vector<std::uint8_t> Encode(const engine::Texture2D* texture);
// Writes `bytes` to Path(); the path, or empty when there are no bytes or the write failed.
std::string Write(const std::vector<std::uint8_t>& bytes);

}  // namespace picture_file
