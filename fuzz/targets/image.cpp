// PNG and JPEG decoding through the engine's texture loading.
#include <vector>

#include "engine/render/image_codec.h"
#include "engine/render/texture.h"
#include "fuzz_target.h"

FUZZ_TARGET(image) {
    fuzz::QuietLog quiet;
    // The texture is reused across inputs, so LoadImage also runs over an earlier input's result.
    static const auto texture = engine::Texture2D::Create(2, 2, "fuzz");
    std::vector<uint8_t> bytes(data, data + size);
    if (auto img = engine::ImageCodec::DecodeImage(bytes)) {
        // Widening before the multiplication keeps large dimensions from overflowing; a 3 by 2
        // image must hold exactly 6 elements.
        if (img->pixels.size() != static_cast<size_t>(img->width) * img->height) __builtin_trap();
    }
    texture->LoadImage(bytes);
}
