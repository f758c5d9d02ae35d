// The paint and scribble shaders as a render-texture painter uses them: pen stamps into
// a canvas target, and a quad that shows a source picture where the canvas has alpha.
#include <gtest/gtest.h>

#include "engine/render/blend.h"
#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gpu_context.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "test_support.h"

using namespace engine;

namespace {
// Builds a material with the blend factors, tint, cutoff and fade that both shaders take. The
// factors travel as floats holding the enum's numeric value, because they are set as ordinary
// shader properties.
std::shared_ptr<Material> Mat(const std::string& shader, BlendFactor src, BlendFactor dst, Color c, float alpha,
                              float cutoff) {
    auto m = Material::Create(shader);
    m->SetFloat("_BlendSrc", static_cast<float>(src));
    m->SetFloat("_BlendDst", static_cast<float>(dst));
    m->SetColor("_Color", c);
    m->SetFloat("_Cutoff", cutoff);
    m->SetFloat("_Alpha", alpha);
    return m;
}
}  // namespace

class PaintShaders : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws without a
        // context.
        ASSERT_TRUE(GpuContext::Ensure()) << "no GL context: the renderer cannot be tested";
    }
    // One stamp of `pen` into `rt` at the canvas pixel rectangle `r` (y = 0 at the top).
    static void Stamp(const std::shared_ptr<RenderTexture>& rt, Rect r, const std::shared_ptr<Texture>& pen,
                      const std::shared_ptr<Material>& mat) {
        Graphics::PushMatrix();
        // The arguments are left, right, bottom and top. Passing the height as bottom and 0 as top
        // makes y grow downwards, which is what the rectangles given to Stamp rely on.
        Graphics::LoadPixelMatrix(0, static_cast<float>(rt->width()), static_cast<float>(rt->height()), 0);
        RenderTexture::SetActive(rt);
        Graphics::DrawTexture(r, pen, mat);
        // Both the active target and the matrix are global state, so they are put back before the
        // next draw.
        RenderTexture::SetActive(nullptr);
        Graphics::PopMatrix();
    }
};

TEST_F(PaintShaders, ScribbleRevealsTheSourceWherePaintWasLaid) {
    auto canvas = RenderTexture::Create(8, 8);
    canvas->Clear(Color(1, 1, 1, 0));  // nothing revealed yet
    auto pen = Texture2D::Create(2, 2);
    pen->Fill({255, 255, 255, 255});
    // With SrcAlpha and One, a full-alpha stamp on the cleared canvas gives alpha 1*1 + 0 = 1,
    // which is what later reveals the source.
    auto penMat = Mat("Glacimo/Paint", BlendFactor::SrcAlpha, BlendFactor::One, Color::red(), 1, 0.01f);
    Stamp(canvas, Rect(0, 0, 4, 4), pen, penMat);  // the upper-left quarter

    auto source = Texture2D::Create(8, 8);
    source->Fill({10, 200, 30, 255});
    source->setFilterMode(FilterMode::Point);
    // The tint's alpha is 0, yet the painted area is expected at full strength, so this shader
    // must not fade by the tint's alpha. Fading is left to "_Alpha", which is 1 here.
    auto show = Mat("Glacimo/Scribble", BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, Color(1, 1, 1, 0), 1, 0.02f);
    show->SetTexture("_SourceTex", source);
    // Only the canvas alpha matters for the result: the pen was red, but the check below expects
    // the pure source colour.
    show->SetTexture("_RenderTex", canvas);

    // Show the canvas over black through a full-target quad.
    auto screen = RenderTexture::Create(8, 8);
    screen->Clear(Color::black());
    Graphics::PushMatrix();
    Graphics::LoadPixelMatrix();
    RenderTexture::SetActive(screen);
    Graphics::DrawTexture(Rect(0, 0, 8, 8), nullptr, show);
    RenderTexture::SetActive(nullptr);
    Graphics::PopMatrix();
    Image img = screen->ReadPixels(0, 0, 8, 8);
    // The rows of the image start at the bottom, so a row counted from the top has to be flipped:
    // at(1, 1) reads index 6*8 + 1 = 49.
    auto at = [&](int x, int yTop) { return img.pixels[static_cast<size_t>(7 - yTop) * 8 + x]; };
    EXPECT_EQ(at(1, 1), Color32(10, 200, 30, 255));  // painted: the source shows
    EXPECT_EQ(at(6, 1), Color32(0, 0, 0, 255));      // not painted
    EXPECT_EQ(at(1, 6), Color32(0, 0, 0, 255));
}

TEST_F(PaintShaders, EraserStampsClearACoveredCanvasAndCutoffDropsFaintPen) {
    auto canvas = RenderTexture::Create(8, 8);
    canvas->Clear(Color(0.2f, 0.4f, 0.6f, 1));  // full cover
    auto pen = Texture2D::Create(4, 4);
    pen->Fill({255, 255, 255, 255});
    // Alpha 10 is 10/255, about 0.04, which is under the eraser's cutoff of 0.1. Texel (0, 0) is
    // the bottom-left one, and the 4 x 4 pen maps one texel to one pixel, so it lands on column 4
    // of the canvas's last row.
    pen->SetPixel32(0, 0, {255, 255, 255, 10});  // a faint corner
    // Point filtering keeps the faint texel from blending into its neighbours, which would blur
    // the cutoff test.
    pen->setFilterMode(FilterMode::Point);
    pen->Apply();
    // Zero and OneMinusSrcAlpha add nothing of the pen and scale the canvas by 1 - 1 = 0, so
    // colour and alpha are both wiped.
    auto eraser = Mat("Glacimo/Paint", BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha, Color::white(), 1, 0.1f);
    Stamp(canvas, Rect(4, 4, 4, 4), pen, eraser);  // lower-right quarter
    Image img = canvas->ReadPixels(0, 0, 8, 8);
    auto at = [&](int x, int yTop) { return img.pixels[static_cast<size_t>(7 - yTop) * 8 + x]; };
    EXPECT_EQ(at(6, 5), Color32(0, 0, 0, 0));
    EXPECT_EQ(at(1, 1).a, 255);
    // The faint corner of the pen is below the cutoff: that pixel keeps its cover.
    EXPECT_EQ(at(4, 7).a, 255);
}

TEST_F(PaintShaders, CanvasQuadOnAMeshRendererShowsItsTarget) {
    auto& camObj = SceneObject::Create("cam");
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({0, 0, -10});
    auto& cam = camObj.AddComponent<Camera>();
    // This is half the view height: 0.08 units over 8 pixels is 100 pixels per unit, and the
    // quad's corners at 0.04 fill the view exactly.
    cam.orthographicSize = 0.04f;  // 8 px high
    cam.backgroundColor = Color::black();
    cam.targetTexture = RenderTexture::Create(8, 8);

    auto canvas = RenderTexture::Create(8, 8);
    canvas->Clear(Color(0, 0, 1, 1));
    auto& quad = SceneObject::Create("canvas");
    auto& filter = quad.AddComponent<MeshFilter>();
    auto& renderer = quad.AddComponent<MeshRenderer>();
    auto mesh = filter.mesh();
    mesh->vertices = {{0.04f, 0.04f, 0}, {0.04f, -0.04f, 0}, {-0.04f, -0.04f, 0}, {-0.04f, 0.04f, 0}};
    mesh->uv = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    mesh->triangles = {0, 1, 2, 2, 3, 0};
    auto mat = Mat("Glacimo/Paint", BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, Color::white(), 1, 0.02f);
    mat->SetTexture("_MainTex", canvas);
    renderer.setSharedMaterial(mat);
    cam.Render();
    Image img = cam.targetTexture->ReadPixels(0, 0, 8, 8);
    // Index 4*8 + 4 is a pixel beside the centre, well inside the quad.
    EXPECT_EQ(img.pixels[4 * 8 + 4], Color32(0, 0, 255, 255));
    // Fading through "_Alpha".
    mat->SetFloat("_Alpha", 0.5f);
    cam.Render();
    img = cam.targetTexture->ReadPixels(0, 0, 8, 8);
    // Half of 255 over black is 127.5, and the tolerance of 2 allows for rounding. The renderer
    // shares the material, so the changed value takes effect without assigning it again.
    EXPECT_NEAR(img.pixels[4 * 8 + 4].b, 128, 2);
}
