/*
 * Decodes PNG and JPEG bytes into an Image and encodes an Image back to either format. Decoding
 * first parses the header itself, to refuse unknown kinds, overlong PNG chunks and oversized
 * pictures before SDL2_image sees the data. An Image keeps its bottom row first while the codecs
 * work from the top down, so rows are flipped in both directions. Failures are logged and come
 * back as nullopt, an empty vector or false.
 */
#include "engine/render/image_codec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/log.h"

// Pictures are decoded by SDL2_image (over libpng and libjpeg); stb only writes them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace ImageCodec {

namespace {

// Larger pictures are refused before decoding (the decoders would allocate their pixels).
constexpr int kMaxSide = 8192;

enum class PictureKind { Unknown, Png, Jpeg };

// Reads up to 4 bytes, most significant first: 0x01 0x02 gives 258. The caller must have checked
// that the bytes exist.
uint32_t BigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

// The kind and size a PNG or JPEG file declares, read before any decoding.
PictureKind ReadHeader(const uint8_t* d, size_t n, int& w, int& h, std::string& why) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n >= 8 && std::memcmp(d, png, 8) == 0) {
        // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
        // type, then width at 16 and height at 20.
        if (n < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) {
            why = "a PNG file without its header chunk";
            return PictureKind::Unknown;
        }
        uint32_t pw = BigEndian(d + 16, 4), ph = BigEndian(d + 20, 4);
        // Clamped so that a value above INT32_MAX does not turn negative in the cast; the side
        // limit in DecodeImage then refuses it.
        w = pw > INT32_MAX ? INT32_MAX : static_cast<int>(pw);
        h = ph > INT32_MAX ? INT32_MAX : static_cast<int>(ph);
        // Every chunk up to the end one must lie within the file: the decoder reads a
        // chunk that claims more (2 GB in a 128-byte file) to its declared end, for seconds.
        for (size_t at = 8; at + 12 <= n;) {
            const size_t len = BigEndian(d + at, 4);
            // A chunk takes 12 bytes besides its data (length, type, checksum). The loop condition
            // keeps n - at - 12 from wrapping below zero. In a 128-byte file, a chunk at 33 may
            // hold at most 128 - 33 - 12 = 83 bytes.
            if (len > n - at - 12) {
                why = "a PNG chunk runs past the end of the file";
                return PictureKind::Unknown;
            }
            if (std::memcmp(d + at + 4, "IEND", 4) == 0) break;
            at += 12 + len;
        }
        return PictureKind::Png;
    }
    if (n >= 3 && d[0] == 0xff && d[1] == 0xd8 && d[2] == 0xff) {
        // Markers up to the first frame header (SOF0..SOF15 but DHT, JPG and DAC).
        size_t at = 2;
        // Four bytes must remain, so that the marker and the length after it can both be read.
        while (at + 4 <= n) {
            if (d[at] != 0xff) break;
            const uint8_t marker = d[at + 1];
            if (marker == 0xff) {  // fill byte
                ++at;
                continue;
            }
            // These markers stand alone with no length field, so only their two bytes are skipped.
            if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
                at += 2;
                continue;
            }
            const size_t len = BigEndian(d + at + 2, 2);
            // The length counts its own two bytes, so a smaller value is malformed. The step to
            // the next marker is 2 + len: a segment at 2 with length 16 leads to 20.
            if (len < 2) break;
            const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
            if (frame) {
                // The frame header holds length (2), precision (1), height (2) and width (2),
                // hence at least 7. Height comes before width, and the width ends at offset 9 from
                // the marker.
                if (len < 7 || at + 9 > n) break;
                h = static_cast<int>(BigEndian(d + at + 5, 2));
                w = static_cast<int>(BigEndian(d + at + 7, 2));
                return PictureKind::Jpeg;
            }
            if (marker == 0xda || marker == 0xd9) break;  // scan data or the end before any frame
            at += 2 + len;
        }
        why = "a JPEG file without a readable frame header";
        return PictureKind::Unknown;
    }
    why = "neither a PNG nor a JPEG file";
    return PictureKind::Unknown;
}

// The stb writer may hand over its output in several pieces, so each is appended to the vector
// passed as ctx.
void Collect(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
// TopDown indexes pixels by width and height alone, so the encoders check this first.
bool Consistent(const Image& img) {
    return img.width > 0 && img.height > 0 &&
           img.pixels.size() == static_cast<size_t>(img.width) * static_cast<size_t>(img.height);
}
// Top-down RGBA rows for the encoders.
std::vector<uint8_t> TopDown(const Image& img, int channels) {
    std::vector<uint8_t> out(static_cast<size_t>(img.width) * img.height * channels);
    for (int y = 0; y < img.height; ++y) {
        // Output row 0 comes from the last stored row: with a height of 4, rows 0 to 3 are read
        // from 3, 2, 1, 0.
        const Color32* src = &img.pixels[static_cast<size_t>(img.height - 1 - y) * img.width];
        uint8_t* dst = &out[static_cast<size_t>(y) * img.width * channels];
        for (int x = 0; x < img.width; ++x) {
            dst[x * channels + 0] = src[x].r;
            dst[x * channels + 1] = src[x].g;
            dst[x * channels + 2] = src[x].b;
            // With 3 channels, as for JPEG, alpha is dropped and the colour is not blended with
            // anything.
            if (channels == 4) dst[x * channels + 3] = src[x].a;
        }
    }
    return out;
}
}  // namespace

std::optional<Image> DecodeImage(const uint8_t* data, size_t size) {
    // The upper limit is there because SDL takes the size as an int.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        Log::Error("image: no data to decode");
        return std::nullopt;
    }
    int w = 0, h = 0;
    std::string why;
    const PictureKind kind = ReadHeader(data, size, w, h, why);
    if (kind == PictureKind::Unknown) {
        Log::Error("image: cannot decode (" + why + ")");
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        Log::Error("image: cannot decode (a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                   " pixels; each side must be 1 to " + std::to_string(kMaxSide) + ")");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* decoded = nullptr;
    if (rw) {
        decoded = kind == PictureKind::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
        // The SDL_image loaders leave the stream open, so it is closed here whether or not
        // decoding worked. It reads the caller's bytes in place, so they must stay valid until
        // this point.
        SDL_RWclose(rw);
    }
    // Byte order R, G, B, A in memory, as Color32.
    SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (decoded) SDL_FreeSurface(decoded);
    // A null rgba covers a failed stream, decode or conversion alike.
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
        Log::Error(std::string("image: cannot decode (") + SDL_GetError() + ")");
        if (rgba) SDL_FreeSurface(rgba);
        return std::nullopt;
    }
    Image img;
    // The size is taken from the decoded surface, not from the header, so the buffer matches the
    // rows copied into it.
    img.width = rgba->w;
    img.height = rgba->h;
    img.pixels.resize(static_cast<size_t>(img.width) * img.height);
    SDL_LockSurface(rgba);
    const auto* px = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because the surface pitch may be wider than width * 4, and because the row
    // order is reversed.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.pixels[static_cast<size_t>(img.height - 1 - y) * img.width],
                    px + static_cast<size_t>(y) * rgba->pitch, static_cast<size_t>(img.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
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
        // Drops any partial output, so an empty result means failure.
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
    // Quality is held to 1 to 100: 0 becomes 1 and 250 becomes 100.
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
    // Closing flushes buffered bytes and can fail on a full disk, so its result counts too. It
    // stands first in the condition so that the file is closed even after a short write.
    bool ok = std::fclose(f) == 0 && n == bytes.size();
    if (!ok) Log::Error("image: writing '" + path + "' failed");
    return ok;
}

}  // namespace ImageCodec
}  // namespace engine
