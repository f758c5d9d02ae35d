/*
 * Checks a pixel canvas and the blend arithmetic used with it. The blend function is tried alone
 * against a table of hand-worked results; then stamps, filled shapes, revealing and merging are
 * run on small canvases and read back pixel by pixel. The last test follows the canvas into its
 * texture: a write marks the canvas dirty, and the next request for the texture brings the pixels
 * up to date.
 */
#include <gtest/gtest.h>

#include "engine/render/paint_canvas.h"

using namespace engine;

TEST(Blend, FactorTableMatchesTheGpuFormula) {
    const Color src{1, 0, 0, 0.5f}, dst{0, 0, 1, 1};
    // Each result is src times its factor plus dst times its factor, clamped to 1. Normal gives
    // alpha 0.5*0.5 + 1*0.5 = 0.75; Additive would reach 0.25 + 1 and stops at 1.
    struct Case {
        BlendState state;
        Color expect;
    } cases[] = {
        {BlendState::Normal(), {0.5f, 0, 0.5f, 0.75f}},
        {BlendState::Additive(), {0.5f, 0, 1, 1}},
        {BlendState::Erase(), {0, 0, 0.5f, 0.5f}},
        {BlendState::Opaque(), src},
        {{BlendFactor::SrcAlpha, BlendFactor::One}, {0.5f, 0, 1, 1}},
        {{BlendFactor::Zero, BlendFactor::Zero}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Color r = Blend(src, dst, c.state);
        EXPECT_NEAR(r.r, c.expect.r, 1e-5);
        EXPECT_NEAR(r.g, c.expect.g, 1e-5);
        EXPECT_NEAR(r.b, c.expect.b, 1e-5);
        EXPECT_NEAR(r.a, c.expect.a, 1e-5);
    }
    EXPECT_EQ(BlendFactorFromCode(10), BlendFactor::OneMinusSrcAlpha);
    // A code that matches no factor falls back to One.
    EXPECT_EQ(BlendFactorFromCode(42), BlendFactor::One);
}

TEST(PaintCanvas, StampNormalThenEraseThenCutoff) {
    PaintCanvas canvas(8, 8);
    EXPECT_EQ(canvas.at(3, 3), Color32{});  // blank is transparent black
    auto pen = Texture2D::Create(2, 2);
    pen->Fill({255, 255, 255, 255});
    pen->setFilterMode(FilterMode::Point);

    canvas.DrawTexture(*pen, Rect(2, 2, 4, 4), Color::red());
    EXPECT_EQ(canvas.at(2, 2), Color32(255, 0, 0, 255));
    EXPECT_EQ(canvas.at(5, 5), Color32(255, 0, 0, 255));
    // The rectangle runs from 2 to 6, so it covers pixels 2 to 5 on each axis and 6 stays blank.
    EXPECT_EQ(canvas.at(6, 6), Color32{});
    EXPECT_EQ(canvas.at(1, 3), Color32{});

    canvas.DrawTexture(*pen, Rect(4, 4, 4, 4), Color::white(), BlendState::Erase());
    EXPECT_EQ(canvas.at(4, 4), Color32(0, 0, 0, 0));
    EXPECT_EQ(canvas.at(3, 3), Color32(255, 0, 0, 255));

    // A half-transparent tint below the cutoff paints nothing.
    canvas.DrawTexture(*pen, Rect(0, 0, 8, 8), Color(0, 1, 0, 0.4f), BlendState::Normal(), 0.5f);
    EXPECT_EQ(canvas.at(0, 0), Color32{});
}

TEST(PaintCanvas, ShapesCoverPixelCentres) {
    PaintCanvas c(10, 10);
    c.FillRect(Rect(0, 0, 5, 10), Color::white(), BlendState::Opaque());
    EXPECT_FLOAT_EQ(c.Coverage(), 0.5f);
    c.Clear(Color32{});
    c.FillCircle({5, 5}, 2.f, Color::white());
    EXPECT_EQ(c.at(5, 5).a, 255);
    // The centre (4.5, 4.5) is about 0.71 from (5, 5), well inside the radius of 2.
    EXPECT_EQ(c.at(4, 4).a, 255);
    EXPECT_EQ(c.at(7, 5).a, 0);  // centre (7.5, 5.5) is 2.55 away
    EXPECT_EQ(c.at(1, 1).a, 0);

    // A strip of overlapping triangles blends each pixel once: half alpha stays half.
    c.Clear(Color32{});
    const Vec2 strip[] = {{0, 0}, {0, 10}, {10, 0}, {10, 10}, {0, 0}};
    c.FillTriangleStrip(strip, Color(1, 1, 1, 0.5f), BlendState::Opaque());
    // The centre (2.5, 7.5) lies exactly on the diagonal shared by the first two triangles, so an
    // edge pixel must not be missed.
    EXPECT_EQ(c.at(2, 7), Color32(255, 255, 255, 128));
    // Coverage counts pixels instead of averaging alpha: half alpha everywhere still gives 1.
    EXPECT_FLOAT_EQ(c.Coverage(), 1.f);
}

TEST(PaintCanvas, RevealShowsTheSourceThroughCanvasAlphaAndMergePaintsOver) {
    auto source = Texture2D::Create(4, 1);
    source->SetPixels32({{10, 20, 30, 255}, {40, 50, 60, 255}, {70, 80, 90, 128}, {1, 2, 3, 255}});
    PaintCanvas mask(4, 1);
    mask.set(0, 0, {0, 0, 0, 255});
    mask.set(1, 0, {99, 99, 99, 0});
    mask.set(2, 0, {0, 0, 0, 255});
    mask.set(3, 0, {0, 0, 0, 128});
    // The colour comes from the source and the alpha is the product of both, so 128 on either side
    // with 255 on the other gives 128.
    PaintCanvas shown = mask.Revealed(*source);
    EXPECT_EQ(shown.at(0, 0), Color32(10, 20, 30, 255));
    EXPECT_EQ(shown.at(1, 0).a, 0);
    EXPECT_EQ(shown.at(2, 0), Color32(70, 80, 90, 128));
    EXPECT_EQ(shown.at(3, 0), Color32(1, 2, 3, 128));

    PaintCanvas base(4, 1, {0, 0, 255, 255});
    base.Merge(shown);
    EXPECT_EQ(base.at(0, 0), Color32(10, 20, 30, 255));
    EXPECT_EQ(base.at(1, 0), Color32(0, 0, 255, 255));
    // Red is 70*128/255 = 35 and blue is 90*128/255 + 255*127/255 = 172. Alpha stays 255, where
    // the Normal factors would lower it to about 191.
    EXPECT_EQ(base.at(2, 0), Color32(35, 40, 172, 255));
}

TEST(PaintCanvas, TextureIsUploadedOnlyWhenDirty) {
    PaintCanvas c(3, 2, {1, 2, 3, 4});
    auto t = c.texture();
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->GetPixel32(2, 1), Color32(1, 2, 3, 4));
    uint64_t v = t->contentVersion();
    c.texture();
    EXPECT_EQ(t->contentVersion(), v);  // nothing changed, nothing copied
    c.set(0, 0, {9, 9, 9, 9});
    EXPECT_TRUE(c.dirty());
    // The same texture object is refreshed in place, so earlier holders see the new pixels.
    EXPECT_EQ(c.texture(), t);
    EXPECT_GT(t->contentVersion(), v);
    EXPECT_EQ(t->GetPixel32(0, 0), Color32(9, 9, 9, 9));
    c.Resize(5, 5);
    EXPECT_EQ(c.texture()->width(), 5);
}
