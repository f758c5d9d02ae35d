#include "engine/render/image_codec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace ImageCodec {

namespace {
void Collect(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
bool Consistent(const Image& img) {
    return img.width > 0 && img.height > 0 &&
           img.pixels.size() == static_cast<size_t>(img.width) * static_cast<size_t>(img.height);
}
// Top-down RGBA rows for the encoders.
std::vector<uint8_t> TopDown(const Image& img, int channels) {
    std::vector<uint8_t> out(static_cast<size_t>(img.width) * img.height * channels);
    for (int y = 0; y < img.height; ++y) {
        const Color32* src = &img.pixels[static_cast<size_t>(img.height - 1 - y) * img.width];
        uint8_t* dst = &out[static_cast<size_t>(y) * img.width * channels];
        for (int x = 0; x < img.width; ++x) {
            dst[x * channels + 0] = src[x].r;
            dst[x * channels + 1] = src[x].g;
            dst[x * channels + 2] = src[x].b;
            if (channels == 4) dst[x * channels + 3] = src[x].a;
        }
    }
    return out;
}
}  // namespace

std::optional<Image> DecodeImage(const uint8_t* data, size_t size) {
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        Log::Error("image: no data to decode");
        return std::nullopt;
    }
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    if (!px) {
        Log::Error(std::string("image: cannot decode (") + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&img.pixels[static_cast<size_t>(h - 1 - y) * w], px + static_cast<size_t>(y) * w * 4,
                    static_cast<size_t>(w) * 4);
    stbi_image_free(px);
    return img;
}

std::optional<Image> DecodeImage(const std::vector<uint8_t>& bytes) { return DecodeImage(bytes.data(), bytes.size()); }

std::vector<uint8_t> EncodePNG(const Image& image) {
    std::vector<uint8_t> out;
    if (!Consistent(image)) {
        Log::Error("image: cannot encode an empty picture as PNG");
        return out;
    }
    auto rows = TopDown(image, 4);
    if (!stbi_write_png_to_func(Collect, &out, image.width, image.height, 4, rows.data(), image.width * 4)) {
        Log::Error("image: PNG encoding failed");
        out.clear();
    }
    return out;
}

std::vector<uint8_t> EncodeJPG(const Image& image, int quality) {
    std::vector<uint8_t> out;
    if (!Consistent(image)) {
        Log::Error("image: cannot encode an empty picture as JPEG");
        return out;
    }
    auto rows = TopDown(image, 3);
    if (!stbi_write_jpg_to_func(Collect, &out, image.width, image.height, 3, rows.data(), std::clamp(quality, 1, 100))) {
        Log::Error("image: JPEG encoding failed");
        out.clear();
    }
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Log::Error("image: cannot write '" + path + "'");
        return false;
    }
    size_t n = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
    bool ok = std::fclose(f) == 0 && n == bytes.size();
    if (!ok) Log::Error("image: writing '" + path + "' failed");
    return ok;
}

}  // namespace ImageCodec
}  // namespace engine
