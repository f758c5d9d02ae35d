/*
 * Checks the way from encoded bytes to pixels, to a texture and to a sprite, and what each stage
 * does with bad input. Pictures are made in memory, encoded and decoded again, so no files are
 * needed. Refused input yields an empty or null result and a log line, which the tests catch with
 * a quiet LogCapture. Destroyed textures are followed through the references and sprites that
 * still point at them.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "test_support.h"

using namespace engine;

namespace {
// Red grows with x, green with y and alpha falls with x, so swapped rows, columns or channels show
// up in a comparison. For width 7, x = 3 gives red 3 * 255 / 6 = 127. Both sides must be at least
// 2, since the code divides by w - 1 and h - 1.
Image Gradient(int w, int h) {
    Image img{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.pixels.push_back(Color32(static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(y * 255 / (h - 1)),
                                         128, static_cast<uint8_t>(255 - x)));
    return img;
}
}  // namespace

TEST(ImageCodec, PngRoundTripIsExactAndKeepsRowOrder) {
    Image img = Gradient(7, 5);
    auto bytes = ImageCodec::EncodePNG(img);
    ASSERT_GT(bytes.size(), 8u);
    // A PNG begins with an 8-byte signature whose second to fourth bytes spell "PNG".
    EXPECT_EQ(bytes[1], 'P');
    auto back = ImageCodec::DecodeImage(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 5);
    EXPECT_EQ(back->pixels, img.pixels);
}

TEST(ImageCodec, JpegRoundTripIsCloseAndQualityMatters) {
    // A flat colour loses little in JPEG, so a tolerance of 4 is enough. The sizes are compared on
    // a gradient instead, where quality has detail to drop.
    Image img{16, 16, std::vector<Color32>(256, Color32(200, 60, 30, 255))};
    auto q90 = ImageCodec::EncodeJPG(img, 90);
    auto q10 = ImageCodec::EncodeJPG(Gradient(64, 64), 10);
    auto q95 = ImageCodec::EncodeJPG(Gradient(64, 64), 95);
    ASSERT_FALSE(q90.empty());
    // 0xFF 0xD8 is the marker that starts a JPEG.
    EXPECT_EQ(q90[0], 0xFF);
    EXPECT_EQ(q90[1], 0xD8);
    EXPECT_LT(q10.size(), q95.size());
    auto back = ImageCodec::DecodeImage(q90);
    ASSERT_TRUE(back);
    // Row 8, column 8 of a picture 16 wide, so index 136.
    Color32 c = back->pixels[8 * 16 + 8];
    EXPECT_NEAR(c.r, 200, 4);
    EXPECT_NEAR(c.g, 60, 4);
    EXPECT_NEAR(c.b, 30, 4);
    // JPEG stores no alpha, so the decoder has to fill in opaque.
    EXPECT_EQ(c.a, 255);
}

TEST(ImageCodec, BadInputIsRefusedWithALogLine) {
    LogCapture log;
    log.Quiet();
    EXPECT_FALSE(ImageCodec::DecodeImage(std::vector<uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(ImageCodec::DecodeImage(std::vector<uint8_t>{}));
    EXPECT_TRUE(ImageCodec::EncodePNG(Image{}).empty());
    // The size says 9 pixels but the list holds none.
    EXPECT_TRUE(ImageCodec::EncodeJPG(Image{3, 3, {}}, 90).empty());
    EXPECT_GE(log.Count(LogLevel::Error), 4);
}

// Damaged and hostile pictures (found by fuzzing): refused with a log line, no pixels.
TEST(ImageCodec, DamagedPicturesAreRefused) {
    auto png = ImageCodec::EncodePNG(Gradient(7, 5));
    auto jpg = ImageCodec::EncodeJPG(Gradient(16, 16), 90);
    std::vector<uint8_t> huge = png;  // IHDR says 100000 x 5
    // The width is the big-endian number in bytes 16 to 19, after the 8-byte signature and the
    // chunk's length and type: 0x000186a0 = 100000.
    huge[16] = 0, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xa0;
    std::vector<uint8_t> longChunk = png;  // a chunk after the header claims 1.9 GB
    // The signature takes 8 bytes and the header chunk 25 (length 4, type 4, data 13, checksum 4),
    // so offset 33 is where the next chunk begins. Its length reads 0x70707070, about 1.9 billion.
    longChunk.insert(longChunk.begin() + 33, {0x70, 0x70, 0x70, 0x70, 'p', 'p', 'p', 'p', 0, 0, 0, 0});
    // A frame header that claims 65535 x 65535 pixels in 3 components and then ends.
    std::vector<uint8_t> hugeJpeg = {0xff, 0xd8, 0xff, 0xc0, 0x00, 0x11, 0x08, 0xff, 0xff, 0xff, 0xff, 0x03};
    const std::vector<std::vector<uint8_t>> cases = {
        // A Huffman table cut short: read out of bounds by the old decoder.
        {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x02, 0xff, 0xc4, 0x00, 0xa2, 0x00, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36},
        std::vector<uint8_t>(png.begin(), png.begin() + 40),  // truncated inside the data
        std::vector<uint8_t>(png.begin(), png.begin() + 8),   // signature only
        huge,
        longChunk,
        hugeJpeg,
        {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0},  // readable formats are PNG and JPEG only
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        LogCapture log;
        log.Quiet();
        EXPECT_FALSE(ImageCodec::DecodeImage(cases[i]));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "image: cannot decode"));
    }
    // A JPEG cut short decodes what it has (the decoder fills the rest) at its full size.
    LogCapture log;
    log.Quiet();
    auto cut = ImageCodec::DecodeImage(std::vector<uint8_t>(jpg.begin(), jpg.begin() + jpg.size() / 2));
    // A refusal is accepted too; if a picture does come back, it must have all 16 * 16 pixels.
    if (cut) {
        EXPECT_EQ(cut->width * cut->height, 256);
    }
}

TEST(Texture2D, PixelsWrapModesAndBlocks) {
    auto t = Texture2D::Create(4, 2, "t");
    EXPECT_EQ(t->GetPixel32(1, 1), Color32{});
    t->SetPixel32(0, 0, {10, 20, 30, 40});
    t->SetPixel32(3, 1, {1, 2, 3, 4});
    t->SetPixel32(9, 9, {9, 9, 9, 9});  // ignored
    EXPECT_EQ(t->GetPixel32(0, 0), Color32(10, 20, 30, 40));
    // Clamp reads the edge, repeat wraps around.
    EXPECT_EQ(t->GetPixel32(-5, -1), Color32(10, 20, 30, 40));
    // Clamping takes x = 7 to the last column, 3. With repeat, further down, (4, 2) wraps to (0,
    // 0) and (-1, -1) to (3, 1).
    EXPECT_EQ(t->GetPixel32(7, 1), Color32(1, 2, 3, 4));
    t->setWrapMode(TextureWrapMode::Repeat);
    EXPECT_EQ(t->GetPixel32(4, 2), Color32(10, 20, 30, 40));
    EXPECT_EQ(t->GetPixel32(-1, -1), Color32(1, 2, 3, 4));

    // The block covers x = 2, 3 and 4 in a texture 4 wide.
    t->SetPixels32(2, 0, 3, 1, {{5, 5, 5, 5}, {6, 6, 6, 6}, {7, 7, 7, 7}});  // last one falls outside
    EXPECT_EQ(t->GetPixel32(3, 0), Color32(6, 6, 6, 6));
    auto block = t->GetPixels32(2, 0, 2, 1);
    ASSERT_EQ(block.size(), 2u);
    EXPECT_EQ(block[0], Color32(5, 5, 5, 5));

    LogCapture log;
    log.Quiet();
    // A whole-texture write needs 4 * 2 = 8 colours; with 3 the old pixels must stay.
    t->SetPixels32(std::vector<Color32>(3));  // wrong count: refused
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetPixels"));
    EXPECT_EQ(t->GetPixel32(3, 0), Color32(6, 6, 6, 6));
}

TEST(Texture2D, LoadImageEncodeAndBadBytes) {
    auto src = Texture2D::FromImage(Gradient(5, 3), "g");
    ASSERT_TRUE(src);
    auto t = Texture2D::Create(2, 2);
    // Loading replaces the 2 x 2 size as well as the pixels.
    ASSERT_TRUE(t->LoadImage(src->EncodeToPNG()));
    EXPECT_EQ(t->width(), 5);
    EXPECT_EQ(t->height(), 3);
    EXPECT_EQ(t->GetPixels32(), src->GetPixels32());

    LogCapture log;
    log.Quiet();
    EXPECT_FALSE(t->LoadImage({0, 1, 2}));
    EXPECT_EQ(t->width(), 5);  // unchanged
    EXPECT_EQ(Texture2D::FromBytes({0, 1, 2}, "broken"), nullptr);
    // The name given to FromBytes appears in the message, so a failed load can be traced to its
    // picture.
    EXPECT_TRUE(log.Contains("broken"));
}

TEST(Texture2D, NonReadableAndDestroyedTexturesReadEmpty) {
    auto white = Texture2D::whiteTexture();
    EXPECT_EQ(white->GetPixel32(2, 2), Color32(255, 255, 255, 255));

    auto t = Texture2D::Create(2, 2);
    t->Fill({9, 9, 9, 9});
    t->Apply(false, true);  // no GL context: pixels stay until an upload happens
    LogCapture log;
    log.Quiet();
    Destroy(t);
    EXPECT_TRUE(t->destroyed());
    EXPECT_EQ(t->GetPixel32(0, 0), Color32{});
    EXPECT_TRUE(t->EncodeToPNG().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "destroyed"));
    // The shared pointer still keeps the object in memory, yet a Ref made from it tests false
    // because the texture is destroyed.
    Ref<Texture2D> ref(t.get());
    EXPECT_FALSE(ref);
}

TEST(Sprite, GeometryFromRectPivotAndPixelsPerUnit) {
    auto tex = Texture2D::Create(300, 200);
    auto full = Sprite::Create(tex);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->rect(), Rect(0, 0, 300, 200));
    // At the default 100 pixels per unit, 300 x 200 pixels become 3 x 2 units, centred on the
    // pivot.
    EXPECT_FLOAT_EQ(full->bounds().size().x, 3.f);
    EXPECT_FLOAT_EQ(full->bounds().size().y, 2.f);
    EXPECT_FLOAT_EQ(full->bounds().center.x, 0.f);

    // 100 pixels at 50 per unit make 2 units, and a pivot in the lower-left corner puts the whole
    // sprite between 0 and 2.
    auto part = Sprite::Create(tex, Rect(100, 50, 100, 100), {0, 0}, 50.f, "part");
    EXPECT_EQ(part->localMin(), Vec2(0, 0));
    EXPECT_EQ(part->localMax(), Vec2(2, 2));
    Vec4 uv = part->uv();
    EXPECT_FLOAT_EQ(uv.x, 100.f / 300.f);
    // The last component is the top edge: (50 + 100) / 200.
    EXPECT_FLOAT_EQ(uv.w, 150.f / 200.f);

    LogCapture log;
    log.Quiet();
    auto clamped = Sprite::Create(tex, Rect(250, 0, 100, 10));
    // The rectangle would end at 350, so it is cut at the texture's edge: 300 - 250 = 50.
    EXPECT_EQ(clamped->rect().width, 50.f);
    EXPECT_EQ(Sprite::Create(nullptr), nullptr);
}

TEST(Sprite, DestroyedTextureIsReportedToItsSprite) {
    auto tex = Texture2D::Create(8, 8);
    auto s = Sprite::Create(tex);
    EXPECT_FALSE(s->textureDestroyed());
    EXPECT_EQ(s->texture(), tex);
    tex->Destroy();
    EXPECT_TRUE(s->textureDestroyed());
    // The test still holds the texture, so the null here comes from the destroyed state and not
    // from a freed object.
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(Sprite::Create(tex), nullptr);
}
