/*
 * Tests the painter component that turns pen positions into pixels on a canvas shown on a quad.
 * Init builds the canvas, the mesh and the materials, and Dispose takes them away again. Drawing
 * happens either as a single stamp with ClickDraw or as a stroke, where Drawing joins each
 * position to the one before until EndDraw. The paint type and the eraser flag decide what the
 * canvas starts with and how the pen blends into it. Most checks count the pixels with alpha above
 * zero, with coordinates taken from the upper-left corner.
 */
#include "src/tools/paint/render_texture_painter.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "paint_fixture.h"

using engine::Color;
using engine::Color32;
using engine::Vec3;
using PaintType = RenderTexturePainter::PaintType;

namespace paint_test {
namespace {

// Alpha count over a rectangle of upper-left pixels.
int PaintedIn(const engine::PaintCanvas& c, int x0, int y0, int x1, int y1) {
    int n = 0;
    // The right and lower bounds are excluded, so (28, 28, 36, 36) covers 8 * 8 = 64 pixels.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += PaintTest::At(c, x, y).a > 0 ? 1 : 0;
    return n;
}

int Painted(const engine::PaintCanvas& c) { return PaintedIn(c, 0, 0, c.width(), c.height()); }

TEST_F(PaintTest, CanvasSizeComesFromTheSourcePictureAndShapesTheQuad) {
    auto& withSource = MakePainter(64, 64, PaintType::Scribble, "A");
    // The source picture's size wins over the 64 by 64 set on the painter.
    withSource.setSourceTexture(Solid(300, 200));
    withSource.Init();
    ASSERT_TRUE(withSource.renderTexture());
    EXPECT_EQ(withSource.renderTexture()->width(), 300);
    EXPECT_EQ(withSource.renderTexture()->height(), 200);
    auto* filter = withSource.gameObject().GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    const auto& v = filter->sharedMesh->vertices;
    ASSERT_EQ(v.size(), 4u);
    // 300 by 200 pixels are 3 by 2 units around the centre, so the first corner is (1.5, 1) and
    // the opposite one (-1.5, -1).
    EXPECT_FLOAT_EQ(v[0].x, 1.5f);
    EXPECT_FLOAT_EQ(v[0].y, 1.f);
    EXPECT_FLOAT_EQ(v[2].x, -1.5f);
    EXPECT_FLOAT_EQ(v[2].y, -1.f);
    EXPECT_EQ(filter->sharedMesh->triangles, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    auto* renderer = withSource.gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), withSource.canvasMat());

    auto& plain = engine::SceneObject::Create("B").AddComponent<RenderTexturePainter>();
    plain.Init();
    // With neither a picture nor a size given, the canvas is 512 wide, and half of 5.12 units is
    // 2.56.
    EXPECT_EQ(plain.renderTexture()->width(), 512);
    EXPECT_FLOAT_EQ(plain.gameObject().GetComponent<engine::MeshFilter>()->sharedMesh->vertices[0].x, 2.56f);

    plain.setCanvasWidth(1);  // refused
    EXPECT_EQ(plain.canvasWidth(), 512);
    // An accepted width takes effect on the canvas at once, without another call to Init.
    plain.setCanvasWidth(100);
    EXPECT_EQ(plain.renderTexture()->width(), 100);
}

TEST_F(PaintTest, ScreenPointsMapToCanvasPixelsThroughTheObjectsTransform) {
    auto& p = MakePainter(200, 100, PaintType::Scribble);
    p.Init();
    Vec3 px;
    ASSERT_TRUE(p.ScreenToCanvasPixel(ScreenOf(0, 0, 200, 100), nullptr, px));
    EXPECT_NEAR(px.x, 0, 1e-3);
    EXPECT_NEAR(px.y, 0, 1e-3);
    // The world origin appears at screen (384, 568), which is the middle of an unmoved canvas,
    // here pixel (100, 50).
    ASSERT_TRUE(p.ScreenToCanvasPixel({384, 568, 10}, nullptr, px));
    EXPECT_NEAR(px.x, 100, 1e-3);
    EXPECT_NEAR(px.y, 50, 1e-3);

    // Moved and scaled by 2: the upper-left corner is now at world (1 - 2, 0.5 + 1).
    p.transform().setPosition({1, 0.5f, 0});
    p.transform().setLocalScale({2, 2, 1});
    // The corner is at world (-1, 1.5), which is 100 pixels left of and 150 above the screen point
    // of the origin.
    ASSERT_TRUE(p.ScreenToCanvasPixel({384 - 100, 568 + 150, 10}, nullptr, px));
    EXPECT_NEAR(px.x, 0, 1e-3);
    EXPECT_NEAR(px.y, 0, 1e-3);
}

// A scribble canvas hides its source picture until it is painted. Filling it shows the picture's
// own colours, and resetting it hides them again.
TEST_F(PaintTest, ScribbleCanvasRevealsNothingAfterResetAndEverythingWhenFilled) {
    auto& p = MakePainter(32, 32, PaintType::Scribble);
    p.useSourceTexSize = false;
    p.setSourceTexture(Solid(32, 32, {10, 200, 30, 255}));
    p.Init();
    const auto& c = *p.renderTexture();
    EXPECT_EQ(Painted(c), 0);
    EXPECT_EQ(p.canvasColor().a, 0.f);

    p.FillCanvas();
    EXPECT_EQ(Painted(c), 32 * 32);
    EXPECT_EQ(At(c, 5, 5), (Color32{10, 200, 30, 255}));

    p.ResetCanvas();
    EXPECT_EQ(Painted(c), 0);
    // For a canvas that is painted in, complete means the whole picture is shown.
    p.ShowScribbleComplete();
    EXPECT_EQ(Painted(c), 32 * 32);

    p.ClearCanvas();
    EXPECT_EQ(At(c, 5, 5), (Color32{0, 0, 0, 0}));
}

TEST_F(PaintTest, ClickDrawStampsThePenCentredOnThePointAndNeverFromOutside) {
    auto& p = MakePainter(64, 64, PaintType::Scribble);
    p.Init();
    const auto& c = *p.renderTexture();
    p.ClickDraw(ScreenOf(32, 32, 64, 64));
    // The 8-pixel pen around (32, 32) covers pixels 28 to 35. The same count for the whole canvas
    // proves that nothing landed elsewhere.
    EXPECT_EQ(PaintedIn(c, 28, 28, 36, 36), 64);
    EXPECT_EQ(Painted(c), 64);

    p.brushScale = 2;  // the stamp follows brushScale, not the penScale argument
    p.ClearCanvas();
    p.ClickDraw(ScreenOf(10, 10, 64, 64), nullptr, nullptr, 5.f);
    // The pen is 8 * 2 = 16 pixels wide; had the argument of 5 counted, the stamp would be larger.
    EXPECT_EQ(Painted(c), 16 * 16);

    // Half a pixel outside the left and the lower edge: no stamp although the pen reaches in.
    p.ClearCanvas();
    p.ClickDraw(ScreenOf(-0.5f, 32, 64, 64));
    p.ClickDraw(ScreenOf(32, 64.5f, 64, 64));
    // A stamp is judged by its centre: 64 / 64 = 1 is already past the right edge, although half
    // the pen would still cover the canvas.
    p.ClickDraw(ScreenOf(64, 32, 64, 64));  // u = 1 is outside too
    EXPECT_EQ(Painted(c), 0);
}

// Runs the same stroke through both ways of drawing, which must agree on where paint appears and
// where it does not.
TEST_F(PaintTest, StrokesStartOnTheSecondStepAndJoinThePoints) {
    for (bool vector : {true, false}) {
        SCOPED_TRACE(vector ? "vector" : "lerp");
        // Each pass starts from an empty engine, and the fixture's set-up is repeated to get the
        // main camera back.
        engine::Engine::Reset();
        SetUp();
        auto& p = MakePainter(64, 64, PaintType::Scribble);
        p.useVectorGraphic = vector;
        p.drawLerpDamp = 0.25f;
        p.Init();
        const auto& c = *p.renderTexture();
        p.Drawing(ScreenOf(10, 32, 64, 64));
        EXPECT_EQ(Painted(c), 0) << "the first step of a stroke draws nothing";
        p.Drawing(ScreenOf(50, 32, 64, 64));
        EXPECT_GT(At(c, 10, 32).a, 0);
        EXPECT_GT(At(c, 30, 32).a, 0);
        EXPECT_GT(At(c, 47, 32).a, 0);
        // Rows 20 and 44 are 12 pixels from the path, well beyond the pen's half width of 4.
        EXPECT_EQ(At(c, 30, 20).a, 0);
        EXPECT_EQ(At(c, 30, 44).a, 0);

        // Ends the stroke, so that the next position starts a new one and is not joined to (50,
        // 32).
        p.EndDraw();
        p.ClearCanvas();
        p.Drawing(ScreenOf(20, 10, 64, 64));
        p.Drawing(ScreenOf(20, 10, 64, 64));  // resting pointer
        EXPECT_EQ(Painted(c), 0);
    }
}

// Strokes, unlike stamps, may lie outside the canvas. At x = 66 the pen reaches back to 62 and
// paints the last columns. On the left and top the same distance draws nothing, and this
// difference is part of the expected behaviour.
TEST_F(PaintTest, VectorStrokesJustOutsideReachInOnlyFromTheRightAndBottom) {
    struct Case {
        const char* edge;
        float x0, y0, x1, y1;
        bool draws;
    };
    // Pen 8 wide: r = 4. Points 2 pixels beyond each edge.
    const Case cases[] = {
        {"right", 66, 20, 66, 40, true},
        {"bottom", 20, 66, 40, 66, true},
        {"left", -2, 20, -2, 40, false},
        {"top", 20, -2, 40, -2, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.edge);
        engine::Engine::Reset();
        SetUp();
        auto& p = MakePainter(64, 64, PaintType::Scribble);
        p.Init();
        p.Drawing(ScreenOf(k.x0, k.y0, 64, 64));
        p.Drawing(ScreenOf(k.x1, k.y1, 64, 64));
        EXPECT_EQ(Painted(*p.renderTexture()) > 0, k.draws);
    }
}

TEST_F(PaintTest, EraserCanvasStartsCoveredAndStampsClearIt) {
    auto& p = MakePainter(32, 32, PaintType::Scribble);
    // Set before Init, which is what fills the canvas with its cover.
    p.m_isEraser = true;
    p.setCanvasColor(Color(1, 0, 0, 0));
    p.Init();
    const auto& c = *p.renderTexture();
    EXPECT_EQ(Painted(c), 32 * 32);
    // The cover is opaque although the colour was given with alpha 0: only its red, green and blue
    // are used.
    EXPECT_EQ(At(c, 0, 0), (Color32{255, 0, 0, 255}));
    p.ClickDraw(ScreenOf(16, 16, 32, 32));
    EXPECT_EQ(At(c, 16, 16).a, 0);
    // One stamp of the 8-pixel pen clears 64 of the 1024 pixels.
    EXPECT_EQ(Painted(c), 32 * 32 - 64);

    // On an eraser canvas complete means the opposite of a scribble canvas: the cover is gone.
    p.ShowScribbleComplete();  // all rubbed away
    EXPECT_EQ(Painted(c), 0);
}

TEST_F(PaintTest, LineCanvasDrawsThePenColour) {
    auto& p = MakePainter(32, 32, PaintType::DrawLine);
    p.setPenColor(Color(0, 0, 1, 1));
    p.Init();
    // The canvas colour is opaque white while the canvas itself is still empty, so the two must
    // not be confused.
    EXPECT_EQ(p.canvasColor(), Color(1, 1, 1, 1));
    EXPECT_EQ(Painted(*p.renderTexture()), 0);
    p.Drawing(ScreenOf(8, 16, 32, 32));
    p.Drawing(ScreenOf(24, 16, 32, 32));
    EXPECT_EQ(At(*p.renderTexture(), 16, 16), (Color32{0, 0, 255, 255}));
}

// Each paint type has its own pair of blend factors and its own cutoff. For the colourful line,
// the second factor and the cutoff come from the property set on the painter, here 3 and 0.5.
TEST_F(PaintTest, SwitchingTheEraserSetsThePenBlend) {
    struct Case {
        PaintType type;
        bool erase;
        float src, dst, cutoff;
    };
    const Case cases[] = {
        {PaintType::Scribble, true, 0, 10, 0},     {PaintType::Scribble, false, 5, 1, 0},
        {PaintType::None, false, 5, 5, 0},         {PaintType::DrawLine, false, 5, 10, 1},
        {PaintType::DrawColorfulLine, false, 5, 3, 0.5f},
    };
    for (const auto& k : cases) {
        // Puts the type and the eraser flag into one number, so that a failure names its case.
        SCOPED_TRACE(static_cast<int>(k.type) * 10 + k.erase);
        auto& p = MakePainter(8, 8, k.type);
        p.drawColorfulLinePenMatProperty = {3, 0.5f};
        p.setIsErase(k.erase);  // before Init: only stored
        EXPECT_FALSE(p.penMat());
        p.Init();
        // Repeated after Init, because the pen material that receives the values does not exist
        // before it.
        p.setIsErase(k.erase);
        EXPECT_FLOAT_EQ(p.penMat()->GetFloat("_BlendSrc"), k.src);
        EXPECT_FLOAT_EQ(p.penMat()->GetFloat("_BlendDst"), k.dst);
        EXPECT_FLOAT_EQ(p.penMat()->GetFloat("_Cutoff"), k.cutoff);
    }
}

TEST_F(PaintTest, ColourfulLineCyclesThroughTheListWithDrawingTime) {
    auto& p = MakePainter(64, 64, PaintType::DrawColorfulLine);
    p.paintColorful = {Color::red(), Color::green(), Color::blue()};
    p.Init();
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(0.1f);
            // Switches between x = 10 and x = 30, so that the pointer keeps moving and does not
            // count as resting.
            p.Drawing(ScreenOf(10.f + (i % 2) * 20, 32, 64, 64));
        }
    };
    p.ClickDraw(ScreenOf(32, 32, 64, 64));
    EXPECT_EQ(p.ColorfulIndex(), 1) << "stamps do not move the cycle";
    // Eleven steps of 0.1 s pass the one-second mark clearly, where ten would land right on it.
    step(11);  // 1.1 s: past 1
    EXPECT_EQ(p.ColorfulIndex(), 2);
    step(11);
    // Index 2 is the last of the three colours, so the cycle wraps to the first.
    EXPECT_EQ(p.ColorfulIndex(), 0);
    p.EndDraw();
    step(11);  // kept across strokes
    EXPECT_EQ(p.ColorfulIndex(), 1);
}

TEST_F(PaintTest, DisposeFreesTheCanvasAndInitBuildsItAgain) {
    auto& p = MakePainter(16, 16, PaintType::Scribble);
    p.Init();
    // This reference keeps the material object alive past Dispose, so its destroyed flag can still
    // be read.
    auto mat = p.canvasMat();
    p.Dispose();
    EXPECT_FALSE(p.isInited());
    EXPECT_FALSE(p.renderTexture());
    EXPECT_TRUE(mat->destroyed());
    EXPECT_EQ(p.gameObject().GetComponent<engine::MeshRenderer>(), nullptr);
    p.ClickDraw(ScreenOf(8, 8, 16, 16));  // no canvas: nothing, no crash
    p.ResetCanvas();
    // The component can be used again after Dispose: a second Init brings back both the canvas and
    // the renderer.
    p.Init();
    EXPECT_TRUE(p.renderTexture());
    EXPECT_NE(p.gameObject().GetComponent<engine::MeshRenderer>(), nullptr);
}

}  // namespace
}  // namespace paint_test
