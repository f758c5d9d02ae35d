// What a texture keeps in memory: a loaded picture leaves its pixels to the GL driver
// once uploaded and still reads right (read back once), what reads pixels keeps them, and
// the GPU objects go with the last holder; a picture not drawn for a while leaves the
// driver and comes back from its file.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "engine/render/gpu_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "test_support.h"

using namespace engine;

namespace {

class TextureMemory : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(GpuContext::Ensure()) << "no GL context: the renderer cannot be tested";
    }
    // A 5 x 3 picture whose every pixel differs, as a decoder would give it.
    static Image Picture() {
        Image img;
        img.width = 5;
        img.height = 3;
        for (int i = 0; i < 15; ++i)
            img.pixels.push_back(Color32{static_cast<uint8_t>(i * 17), static_cast<uint8_t>(255 - i * 9),
                                         static_cast<uint8_t>(i * 3), static_cast<uint8_t>(100 + i * 10)});
        return img;
    }
};

TEST_F(TextureMemory, LoadedPicturesDropTheirPixelsAfterUploadUnlessAskedToKeepThem) {
    const Image img = Picture();
    const struct {
        const char* what;
        std::shared_ptr<Texture2D> texture;
        bool keepAsked;
        bool kept;
    } cases[] = {
        {"loaded", Texture2D::FromImage(img, "loaded"), false, false},
        {"loaded, kept readable", Texture2D::FromImage(img, "kept"), true, true},
        {"made in code", [&] {
             auto t = Texture2D::Create(5, 3, "made");
             t->SetPixels32(img.pixels);
             return t;
         }(), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.texture);
        if (c.keepAsked) c.texture->KeepReadable();
        const size_t before = Texture2D::CpuPixelBytes();
        ASSERT_NE(c.texture->GpuHandle(), 0u);
        EXPECT_EQ(c.texture->hasCpuPixels(), c.kept);
        EXPECT_EQ(Texture2D::CpuPixelBytes() + (c.kept ? 0 : 15 * sizeof(Color32)), before);
        EXPECT_TRUE(c.texture->isReadable());
        // Every pixel reads as it was decoded, from the GPU when it had to.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) EXPECT_EQ(c.texture->GetPixel32(x, y), img.pixels[y * 5 + x]) << x << "," << y;
        EXPECT_TRUE(c.texture->hasCpuPixels());  // kept from the first read on
    }
}

TEST_F(TextureMemory, ADroppedPictureTakesWritesAndStaysDrawable) {
    const Image img = Picture();
    auto t = Texture2D::FromImage(img, "loaded");
    const uint32_t name = t->GpuHandle();
    ASSERT_FALSE(t->hasCpuPixels());
    t->SetPixel32(0, 0, Color32{1, 2, 3, 4});
    t->Apply();
    EXPECT_EQ(t->GpuHandle(), name);
    EXPECT_EQ(t->GetPixel32(0, 0), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(t->GetPixel32(4, 2), img.pixels[14]);

    // Made not readable while its pixels are only on the GPU: still drawn, never read.
    auto u = Texture2D::FromImage(img, "sealed");
    ASSERT_NE(u->GpuHandle(), 0u);
    u->Apply(false, true);
    EXPECT_FALSE(u->isReadable());
    EXPECT_NE(u->GpuHandle(), 0u);
    LogCapture log;
    log.Quiet();
    EXPECT_EQ(u->GetPixel32(0, 0), Color32{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not readable"));
}

// A loaded picture with a file behind it lets its driver copy go after ten seconds without
// being drawn, and is decoded again, with the same pixels, when it is drawn or read. One
// that was drawn lately, one whose pixels are kept for reading and one without a file stay.
TEST_F(TextureMemory, APictureNotDrawnForTenSecondsLetsGoOfItsDriverCopyAndComesBackTheSame) {
    const Image img = Picture();
    int decodes = 0;
    auto fromFile = [&](const char* name) {
        auto t = Texture2D::FromImage(img, name);
        t->SetSource([&]() -> std::optional<Image> {
            ++decodes;
            return img;
        });
        return t;
    };
    auto idle = fromFile("idle"), drawn = fromFile("drawn"), kept = fromFile("kept");
    auto noFile = Texture2D::FromImage(img, "no file");
    kept->KeepReadable();
    const GLuint idleName = idle->GpuHandle();
    for (auto* t : {drawn.get(), kept.get(), noFile.get()}) ASSERT_NE(t->GpuHandle(), 0u);
    for (int s = 0; s < 11; ++s) {
        Frames(60);
        drawn->GpuHandle();
    }
    EXPECT_TRUE(idle->isReleased());
    EXPECT_FALSE(glIsTexture(idleName));
    for (auto* t : {drawn.get(), kept.get(), noFile.get()}) EXPECT_FALSE(t->isReleased()) << t->name();
    EXPECT_EQ(decodes, 0);

    // Drawn again: decoded and uploaded, the CPU copy dropped again.
    ASSERT_NE(idle->GpuHandle(), 0u);
    EXPECT_EQ(decodes, 1);
    EXPECT_FALSE(idle->isReleased());
    EXPECT_FALSE(idle->hasCpuPixels());
    // Let go again, then read: the file's pixels.
    Frames(11 * 60);
    ASSERT_TRUE(idle->isReleased());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(idle->GetPixel32(x, y), img.pixels[y * 5 + x]) << x << "," << y;
    EXPECT_EQ(decodes, 2);
}

// A picture whose file is gone when it is needed again says so and reads transparent black.
TEST_F(TextureMemory, APictureWhoseFileIsGoneSaysSo) {
    auto t = Texture2D::FromImage(Picture(), "gone");
    t->SetSource([]() -> std::optional<Image> { return std::nullopt; });
    ASSERT_NE(t->GpuHandle(), 0u);
    Frames(11 * 60);
    ASSERT_TRUE(t->isReleased());
    LogCapture log;
    log.Quiet();
    EXPECT_EQ(t->GetPixel32(0, 0), Color32{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read again"));
}

TEST_F(TextureMemory, GpuObjectsGoWithTheLastHolder) {
    auto t = Texture2D::FromImage(Picture(), "loaded");
    const GLuint tex = t->GpuHandle();
    auto rt = RenderTexture::Create(8, 8, 24, "target");
    const GLuint fbo = rt->framebuffer(), rtTex = rt->GpuHandle();
    ASSERT_TRUE(tex && fbo && rtTex);
    ASSERT_TRUE(glIsTexture(tex) && glIsFramebuffer(fbo) && glIsTexture(rtTex));
    t.reset();
    rt.reset();
    EXPECT_FALSE(glIsTexture(tex));
    EXPECT_FALSE(glIsFramebuffer(fbo));
    EXPECT_FALSE(glIsTexture(rtTex));
}

}  // namespace
