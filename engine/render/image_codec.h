// Decoding and encoding of PNG and JPEG pictures.
//
// Pixel order everywhere in the engine: row 0 is the BOTTOM row of the picture (texture
// coordinates grow upward, like the GPU's). Decoding flips the file's top-down rows into
// that order and encoding flips them back, so a decode/encode round trip is exact for PNG.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // width * height, bottom row first
    bool empty() const { return width <= 0 || height <= 0; }
};

namespace ImageCodec {
// PNG or JPEG, decoded by SDL2_image (libpng, libjpeg). The declared size is checked
// first: pictures wider or taller than 8192 pixels are refused. Empty optional and a
// log line on bad data.
std::optional<Image> DecodeImage(const std::vector<uint8_t>& bytes);
std::optional<Image> DecodeImage(const uint8_t* data, size_t size);
// Empty vector when the image is empty or inconsistent.
std::vector<uint8_t> EncodePNG(const Image& image);
// quality 1..100 (clamped); alpha is dropped.
std::vector<uint8_t> EncodeJPG(const Image& image, int quality = 75);
// Writes bytes to a file; false (and a log line) when it cannot.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
}  // namespace ImageCodec

}  // namespace engine
