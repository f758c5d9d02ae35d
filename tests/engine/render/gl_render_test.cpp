// Pixel tests of the GL renderer on small off-screen targets. They need a GL context
// (SDL_VIDEODRIVER=offscreen through Mesa) and fail when none can be made.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gpu_context.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_renderer.h"
#include "test_support.h"

using namespace engine;

namespace {
// Point filtering keeps neighbouring texels from mixing, so pixels can be compared exactly right
// up to an edge. Every call makes a new texture, which matters where batches are counted.
std::shared_ptr<Texture2D> Solid(Color32 c, int w = 20, int h = 20) {
    auto t = Texture2D::Create(w, h);
    t->Fill(c);
    t->setFilterMode(FilterMode::Point);
    return t;
}

// Sets up a 64 x 64 screen target and a camera that shows 0.64 units of height, so one unit is 100
// pixels. That is also the default scale of a sprite, so one texel covers one screen pixel. World
// (0, 0) lands on (32, 32), and a world position p is at pixel 32 + 100 * p.
class GlRender : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without a context the set-up stops here and the test body doesn't run.
        ASSERT_TRUE(GpuContext::Ensure()) << "no GL context: the renderer cannot be tested";
        ScreenTarget::SetSize(64, 64);
        auto& camObj = SceneObject::Create("Main Camera");
        camObj.setTag("MainCamera");
        camObj.transform().setPosition({0, 0, -10});
        cam = &camObj.AddComponent<Camera>();
        cam->orthographicSize = 0.32f;  // 64 px high at 100 px per unit
        cam->backgroundColor = Color::black();
    }
    void TearDown() override {
        // The screen size and the sorting layers are static settings that outlive a test, so they
        // are put back for the tests that follow.
        ScreenTarget::SetSize(768, 1136);
        SortingLayer::SetLayers({"Default"});
        EngineTest::TearDown();
    }
    // The position is the sprite's centre and the size is in pixels: 20 wide at x = 0 covers
    // columns 22 to 41.
    SpriteRenderer& AddSprite(const std::string& name, Color32 c, Vec3 pos, int w = 20, int h = 20) {
        auto& o = SceneObject::Create(name);
        o.transform().setPosition(pos);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = Sprite::Create(Solid(c, w, h));
        return r;
    }
    // Reads back the screen target, with y counted from the bottom as in the world. It shows the
    // last Draw, so a change to the scene needs another Draw first.
    Color32 Pixel(int x, int y) {
        Image img = ScreenTarget::get()->ReadPixels(x, y, 1, 1);
        return img.pixels.empty() ? Color32{} : img.pixels[0];
    }
    void Draw() { FrameRenderer::RenderFrame(); }
    Camera* cam = nullptr;
};

const Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};
}  // namespace

TEST_F(GlRender, SpriteLandsWhereTheCameraSays) {
    AddSprite("red", kRed, {0.1f, 0.1f, 0});
    Draw();
    Vec3 s = cam->WorldToScreenPoint({0.1f, 0.1f, 0});
    EXPECT_NEAR(s.x, 42, 1e-3);
    EXPECT_NEAR(s.y, 42, 1e-3);
    // The z of a screen point is its distance from the camera; 10 in front of a camera at z = -10
    // is the plane z = 0.
    Vec3 w = cam->ScreenToWorldPoint({42, 42, 10});
    EXPECT_NEAR(w.x, 0.1f, 1e-5);
    EXPECT_NEAR(w.z, 0.f, 1e-5);
    // 20 x 20 px centred on (42, 42): pixels 32..51.
    EXPECT_EQ(Pixel(42, 42), kRed);
    // The two corner pixels and the columns just outside, 31 and 52, pin the edges down to the
    // pixel.
    EXPECT_EQ(Pixel(32, 32), kRed);
    EXPECT_EQ(Pixel(51, 51), kRed);
    EXPECT_EQ(Pixel(31, 42).r, 0);
    EXPECT_EQ(Pixel(52, 42).r, 0);
    // Moving the camera moves the picture the other way.
    cam->transform().setPosition({0.1f, 0.1f, -10});
    Draw();
    // The camera now looks at the sprite's centre, so the square is in the middle at pixels 22 to
    // 41, and (45, 45), red before, is empty.
    EXPECT_EQ(Pixel(32, 32), kRed);
    EXPECT_EQ(Pixel(22, 22), kRed);
    EXPECT_EQ(Pixel(45, 45).r, 0);
}

TEST_F(GlRender, SortingLayerOrderDistanceAndCreationDecideOverlap) {
    // Layers are listed from the rearmost to the foremost. Both sprites sit on the same spot, and
    // each step changes one sort criterion to see which one decides.
    SortingLayer::SetLayers({"Back", "Default", "Front"});
    auto& red = AddSprite("red", kRed, {0, 0, 0});
    auto& blue = AddSprite("blue", kBlue, {0, 0, 0});
    Draw();
    EXPECT_EQ(Pixel(32, 32), kBlue);  // created later, drawn on top
    red.setSortingOrder(1);
    Draw();
    EXPECT_EQ(Pixel(32, 32), kRed);
    blue.setSortingLayerName("Front");
    Draw();
    EXPECT_EQ(Pixel(32, 32), kBlue);  // layer beats order
    // Layer and order are made equal again, so the distance alone decides the next picture.
    blue.setSortingLayerName("Default");
    red.setSortingOrder(0);
    blue.transform().setPosition({0, 0, 1});  // farther: under
    Draw();
    EXPECT_EQ(Pixel(32, 32), kRed);
    // The sort keys must agree with the picture: the farther sprite is drawn first.
    EXPECT_TRUE(DrawsBefore(SortKeyOf(blue), SortKeyOf(red)));
}

TEST_F(GlRender, AlphaBlendsOverWhatIsBelow) {
    auto& half = AddSprite("white", {255, 255, 255, 255}, {0, 0, 0});
    half.color = Color(1, 1, 1, 0.5f);
    Draw();
    Color32 p = Pixel(32, 32);
    // Half of white over the black background: 255 * 0.5 is about 128.
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_NEAR(p.g, 128, 2);
    auto& add = AddSprite("add", {0, 0, 255, 255}, {0, 0, 0});
    add.setSharedMaterial(Material::Create("Sprites/Additive"));
    Draw();
    p = Pixel(32, 32);
    // Adding blue leaves red at 128 and pushes blue past its limit, where it stays at 255.
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_EQ(p.b, 255);
}

TEST_F(GlRender, CullingMaskHidesALayerAndInactiveObjectsDrawNothing) {
    // The sprites are centred on columns 32 - 15 = 17 and 32 + 15 = 47, so they don't overlap.
    auto& red = AddSprite("red", kRed, {-0.15f, 0, 0});
    auto& blue = AddSprite("blue", kBlue, {0.15f, 0, 0});
    blue.gameObject().setLayer(8);
    // Everything except bit 8, the layer of the blue sprite.
    cam->cullingMask = LayerMask::Everything().value & ~LayerMask::Of(8).value;
    Draw();
    EXPECT_EQ(Pixel(17, 32), kRed);
    EXPECT_EQ(Pixel(47, 32), kBlack);
    // The roles are swapped: the blue layer is shown again and the red object is switched off, so
    // each column must change.
    red.gameObject().SetActive(false);
    cam->cullingMask = LayerMask::Everything();
    Draw();
    EXPECT_EQ(Pixel(17, 32), kBlack);
    EXPECT_EQ(Pixel(47, 32), kBlue);
}

TEST_F(GlRender, ClipShadersCutAtTheirRectangles) {
    auto& r = AddSprite("juice", kGreen, {0, 0, 0}, 40, 40);  // covers pixels 12..51
    auto rect = Material::Create("Glacimo/RectClip");
    // The four numbers are left, bottom, right and top in world units. A top of 0 is the boundary
    // below pixel row 32, so row 31 still shows and row 33 is cut.
    rect->SetVector("_Rect", {-1, -1, 1, 0.f});  // shows below y = 0 only
    r.setSharedMaterial(rect);
    Draw();
    EXPECT_EQ(Pixel(32, 20), kGreen);
    EXPECT_EQ(Pixel(32, 31), kGreen);
    EXPECT_EQ(Pixel(32, 33), kBlack);
    // The material is changed in place while the renderer holds it. A top of 0.1 moves the cut to
    // row 42, between the two rows tested.
    rect->SetVector("_Rect", {-1, -1, 1, 0.1f});  // raising w raises the juice
    Draw();
    EXPECT_EQ(Pixel(32, 40), kGreen);
    EXPECT_EQ(Pixel(32, 44), kBlack);

    auto ui = Material::Create("Sprites/Default");
    // This rectangle covers pixels 32 to 41 on both axes. The three points are one inside, one to
    // its left and one above it.
    ui->SetVector("_UIClipRect", {0, 0, 0.1f, 0.1f});  // left, bottom, width, height
    r.setSharedMaterial(ui);
    Draw();
    EXPECT_EQ(Pixel(36, 36), kGreen);
    EXPECT_EQ(Pixel(28, 36), kBlack);
    EXPECT_EQ(Pixel(36, 44), kBlack);
}

TEST_F(GlRender, CameraIntoRenderTextureReadsBackWhatWasDrawn) {
    auto rt = RenderTexture::Create(32, 32, 24, "capture");
    cam->targetTexture = rt;
    // The target is 32 pixels high, so 0.32 units of height keep the scale at 100 pixels per unit;
    // the centre is now pixel 16.
    cam->orthographicSize = 0.16f;
    cam->backgroundColor = Color(1, 1, 1, 0);  // transparent white
    AddSprite("red", kRed, {0.05f, 0.05f, 0}, 10, 10);  // pixels 16..25 of 32
    Draw();
    auto tex = Texture2D::Create(32, 32);
    // ReadPixels takes its pixels from the active target, so the target is set before the read and
    // released after it.
    RenderTexture::SetActive(rt);
    tex->ReadPixels(Rect(0, 0, 32, 32), 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(tex->GetPixel32(20, 20), kRed);
    EXPECT_EQ(tex->GetPixel32(16, 25), kRed);
    // Column 15 is just left of the sprite. Its alpha of 0 shows that the background is kept
    // transparent in the target.
    EXPECT_EQ(tex->GetPixel32(15, 20), Color32(255, 255, 255, 0));
    EXPECT_EQ(tex->GetPixel32(2, 30), Color32(255, 255, 255, 0));
    // The screen was not touched by that camera.
    EXPECT_EQ(Pixel(20, 20), kBlack);
}

TEST_F(GlRender, ImmediateDrawingUnderAYDownPixelMatrix) {
    auto rt = RenderTexture::Create(8, 4);
    rt->Clear(Color::clear());
    // The active target and the matrix are state shared by all immediate drawing, so both are
    // saved here and put back after the strip.
    auto prev = RenderTexture::active();
    Graphics::PushMatrix();
    Graphics::LoadPixelMatrix(0, 8, 4, 0);  // y = 0 at the top
    RenderTexture::SetActive(rt);
    Graphics::DrawTexture(Rect(0, 0, 2, 1), Solid(kRed, 2, 2));
    // The points zigzag, top and bottom at x = 4 and then at x = 8, so the two triangles fill the
    // lower-right part of the target.
    Vertex strip[4] = {{{4, 2, 0}, {0.5f, 0.5f}, kBlue},
                       {{4, 4, 0}, {0.5f, 0.5f}, kBlue},
                       {{8, 2, 0}, {0.5f, 0.5f}, kBlue},
                       {{8, 4, 0}, {0.5f, 0.5f}, kBlue}};
    Graphics::DrawStrip(strip, nullptr);
    RenderTexture::SetActive(prev);
    Graphics::PopMatrix();
    Image img = rt->ReadPixels(0, 0, 8, 4);
    // ReadPixels gives rows from the bottom up while the matrix counts from the top, so the helper
    // turns the row around: yTop = 0 reads row 3.
    auto at = [&](int x, int yTop) { return img.pixels[static_cast<size_t>(3 - yTop) * 8 + x]; };
    EXPECT_EQ(at(0, 0), kRed);
    EXPECT_EQ(at(1, 0), kRed);
    EXPECT_EQ(at(2, 0).a, 0);
    EXPECT_EQ(at(0, 1).a, 0);
    EXPECT_EQ(at(5, 3), kBlue);
    EXPECT_EQ(at(5, 1).a, 0);
}

TEST_F(GlRender, BlendPropertiesOfAMaterialDriveThePaintShader) {
    auto rt = RenderTexture::Create(4, 4);
    rt->Clear(Color(0, 0, 1, 1));
    auto erase = Material::Create("Glacimo/Paint");
    // With these two codes, opaque white paint wipes what lies under it, alpha included, instead
    // of colouring it. The rectangle covers the left two of four columns, so pixel 0 is wiped and
    // pixel 3 keeps the blue.
    erase->SetFloat("_BlendSrc", 0);
    erase->SetFloat("_BlendDst", 10);
    erase->SetColor("_Color", Color::white());
    RenderTexture::SetActive(rt);
    Graphics::PushMatrix();
    Graphics::LoadPixelMatrix();
    Graphics::DrawTexture(Rect(0, 0, 2, 4), Solid({255, 255, 255, 255}, 2, 2), erase);
    Graphics::PopMatrix();
    RenderTexture::SetActive(nullptr);
    Image img = rt->ReadPixels(0, 0, 4, 4);
    EXPECT_EQ(img.pixels[0], Color32(0, 0, 0, 0));   // erased
    EXPECT_EQ(img.pixels[3], Color32(0, 0, 255, 255));
}

TEST_F(GlRender, SameTextureSpritesBatchIntoOneDrawCall) {
    auto a = Solid(kRed, 4, 4), b = Solid(kBlue, 4, 4);
    // The two sprites are shared by all the renderers, so there are just two textures in the
    // frame.
    auto sa = Sprite::Create(a), sb = Sprite::Create(b);
    for (int i = 0; i < 50; ++i) {
        auto& o = SceneObject::Create("s");
        o.transform().setPosition({(i % 10) * 0.05f - 0.25f, (i / 10) * 0.05f - 0.1f, 0});
        auto& r = o.AddComponent<SpriteRenderer>();
        // The first 25 use one texture and the rest the other. Layer, order and distance are
        // equal, so creation order keeps each group together; taking turns would break the batches
        // up.
        r.sprite = i < 25 ? sa : sb;
    }
    Draw();
    EXPECT_EQ(FrameRenderer::lastFrame().items, 50);
    // One call for each run of the same texture.
    EXPECT_EQ(FrameRenderer::lastFrame().drawCalls, 2);
}

// The submit sets only what changed between batches: each batch must still get its own
// material's values, a material's later changes, and a program name that came back.
TEST_F(GlRender, EachBatchGetsItsMaterialsValuesAndTheirChanges) {
    // On a white texture the colour seen is the material's own tint.
    auto white = Sprite::Create(Solid({255, 255, 255, 255}));
    auto tinted = [](Color c) {
        auto m = Material::Create("Sprites/Default");
        m->SetColor("_Color", c);
        return m;
    };
    auto red = tinted(Color::red()), blue = tinted({0, 0, 1, 1});
    // Red, blue, red from left to right, at columns 12, 32 and 52. The red material comes back
    // after the blue one, so its values must be set again for the third sprite.
    std::vector<SpriteRenderer*> r;
    for (int i = 0; i < 3; ++i) {
        r.push_back(&AddSprite("s", kRed, {-0.2f + 0.2f * static_cast<float>(i), 0, 0}));
        r.back()->sprite = white;
        r.back()->setSharedMaterial(i == 1 ? blue : red);
    }
    Draw();
    EXPECT_EQ(Pixel(12, 32), kRed);
    EXPECT_EQ(Pixel(32, 32), kBlue);
    EXPECT_EQ(Pixel(52, 32), kRed);
    // The material has been drawn already, so this change must be noticed in both places that use
    // it.
    red->SetColor("_Color", Color::green());
    Draw();
    EXPECT_EQ(Pixel(12, 32), kGreen);
    EXPECT_EQ(Pixel(32, 32), kBlue);
    EXPECT_EQ(Pixel(52, 32), kGreen);

    auto first = Shader::Register("Test/Flat", "uniform vec4 _Tint;\n", "fragColor = _Tint;\n", BlendState::Normal(),
                                  {{"_Tint", Color::red()}});
    // The material sets nothing itself, so the red must come from the shader's default for _Tint.
    r[1]->setSharedMaterial(Material::Create(first));
    Draw();
    EXPECT_EQ(Pixel(32, 32), kRed);
    Destroy(first);  // its program goes; the next one may get the same GL name
    // The same name with another uniform: values remembered for the old program must not be taken
    // for this one's. The default of 0.5 has to arrive and gives about 128 in each channel.
    auto second = Shader::Register("Test/Flat", "uniform float _Grey;\n",
                                   "fragColor = vec4(_Grey, _Grey, _Grey, 1.0);\n", BlendState::Normal(),
                                   {{"_Grey", 0.5f}});
    r[1]->setSharedMaterial(Material::Create(second));
    Draw();
    const Color32 grey = Pixel(32, 32);
    EXPECT_NEAR(grey.r, 128, 1);
    EXPECT_NEAR(grey.b, 128, 1);
    // The neighbour keeps its own green across the change of program.
    EXPECT_EQ(Pixel(12, 32), kGreen);
}

TEST_F(GlRender, DestroyedTextureDrawsNothingAndDoesNotCrash) {
    auto& r = AddSprite("red", kRed, {0, 0, 0});
    Draw();
    EXPECT_EQ(Pixel(32, 32), kRed);
    // The sprite and its renderer remain and only the texture goes, so the next frame has to skip
    // the item.
    r.sprite->texture()->Destroy();
    Draw();
    EXPECT_EQ(Pixel(32, 32), kBlack);
    EXPECT_TRUE(r.sprite->textureDestroyed());
}

namespace {
// Draws fixed items: a stencil mask, then content, then an overlay in the Screen pass.
struct MaskedSource : DrawSource {
    std::shared_ptr<Texture2D> tex = Texture2D::whiteTexture();
    // Called with views of different spaces. The screen view gets the overlay alone, in pixels;
    // other views get the mask and the content, in world units.
    void Emit(DrawList& out, const RenderView& view) override {
        // Corners run counter-clockwise from the lower left, with texture coordinates to match.
        auto quad = [&](DrawItem item, Rect r, Color32 c) {
            Vertex v[4] = {{{r.x, r.y, 0}, {0, 0}, c},
                           {{r.xMax(), r.y, 0}, {1, 0}, c},
                           {{r.xMax(), r.yMax(), 0}, {1, 1}, c},
                           {{r.x, r.yMax(), 0}, {0, 1}, c}};
            out.AddQuad(item, v);
        };
        if (view.space == DrawSpace::Screen) {
            quad(DrawItem{}, Rect(0, 0, 8, 8), kGreen);  // pixels 0..7, over everything
            return;
        }
        // The mask writes no colour, so its red must not show up anywhere. Where the stencil is 0
        // it raises it to 1.
        DrawItem mask;
        mask.stencil = StencilMode::Increment;
        mask.stencilRef = 0;
        mask.colorWrite = false;
        quad(mask, Rect(0, 0, 0.1f, 0.1f), kRed);  // world: pixels 32..41
        // Content passes only where the stencil is already 1, so it has to come after the mask. It
        // spans pixels 12 to 51, of which 32 to 41 are left.
        DrawItem content;
        content.stencil = StencilMode::Equal;
        content.stencilRef = 1;
        quad(content, Rect(-0.2f, -0.2f, 0.4f, 0.4f), kBlue);
    }
};
}  // namespace

TEST_F(GlRender, StencilMasksClipContentAndTheScreenPassDrawsOnTop) {
    auto& owner = SceneObject::Create("masked");
    MaskedSource src;
    RenderQueue::Register(owner, src);
    // Centred on pixel 32 - 29 = 3, so it reaches up to 12 and passes under the overlay, which
    // ends at 7. That leaves (10, 10) red.
    AddSprite("under", kRed, {-0.29f, -0.29f, 0});  // covers the lower-left corner pixels
    Draw();
    EXPECT_EQ(Pixel(36, 36), kBlue);   // inside the mask
    EXPECT_EQ(Pixel(28, 28), kBlack);  // content outside the mask is cut
    EXPECT_EQ(Pixel(3, 3), kGreen);    // overlay over the world sprite
    EXPECT_EQ(Pixel(10, 10), kRed);
    // The source lives on this function's stack, so it has to leave the queue before the function
    // returns.
    RenderQueue::Unregister(src);
}

TEST_F(GlRender, BlitCopiesATextureExactlyIntoARenderTexture) {
    auto src = Texture2D::Create(4, 4);
    // Red and alpha differ from pixel to pixel, from 0 up to 240 and 150. The comparison therefore
    // catches a flipped row as well as a copy that blends by alpha instead of replacing.
    for (int i = 0; i < 16; ++i) src->SetPixel32(i % 4, i / 4, Color32(static_cast<uint8_t>(i * 16), 7, 200, static_cast<uint8_t>(i * 10)));
    src->setFilterMode(FilterMode::Point);
    src->Apply();
    auto rt = RenderTexture::Create(4, 4);
    Graphics::Blit(src, rt);
    Image img = rt->ReadPixels(0, 0, 4, 4);
    EXPECT_EQ(img.pixels, src->GetPixels32());
    rt->Destroy();
    // A destroyed target gives an empty picture.
    EXPECT_TRUE(rt->ReadPixels(0, 0, 4, 4).empty());
}

TEST_F(GlRender, CamerasDrawInDepthOrderAndFramesAreWrittenAsPng) {
    auto& over = SceneObject::Create("Overlay Camera");
    over.transform().setPosition({0, 0, -10});
    auto& cam2 = over.AddComponent<Camera>();
    cam2.orthographicSize = 0.32f;
    cam2.depth = 1;
    // The second camera clears depth but not colour, so the first camera's picture stays beneath
    // its own.
    cam2.clearFlags = CameraClearFlags::Depth;
    // The two masks split the layers between the cameras, so each sprite is drawn by exactly one
    // of them.
    cam2.cullingMask = LayerMask::Of(8);
    cam->cullingMask = LayerMask::Everything().value & ~LayerMask::Of(8).value;
    AddSprite("world", kRed, {0, 0, 0}, 40, 40);
    AddSprite("overlay", kBlue, {0, 0, 5}, 10, 10).gameObject().setLayer(8);  // farther, but drawn later
    Draw();
    EXPECT_EQ(Pixel(32, 32), kBlue);
    EXPECT_EQ(Pixel(20, 20), kRed);
    // The list is in drawing order, so the camera with the lower depth comes first although both
    // are active.
    EXPECT_EQ(Camera::allCameras().front(), cam);

    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path();
    std::string shot = (dir / ("glacimo_shot_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(Graphics::WriteScreenshot(shot));
    std::ifstream in(shot, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto img = ImageCodec::DecodeImage(bytes);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 64);
    // Row 32, column 32 of a picture 64 wide: the file must show the same centre pixel as the
    // screen.
    EXPECT_EQ(img->pixels[32 * 64 + 32], kBlue);

    // A camera's own picture into its target: only its layer, on transparent white.
    cam2.targetTexture = RenderTexture::Create(64, 64);
    // Now the colour has to be cleared too, as there is no earlier camera's picture to keep.
    cam2.clearFlags = CameraClearFlags::SolidColor;
    cam2.backgroundColor = Color(1, 1, 1, 0);
    ASSERT_TRUE(Graphics::WriteCameraPicture(cam2, shot));
    std::ifstream in2(shot, std::ios::binary);
    bytes.assign((std::istreambuf_iterator<char>(in2)), std::istreambuf_iterator<char>());
    img = ImageCodec::DecodeImage(bytes);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixels[32 * 64 + 32], kBlue);
    // On the screen this pixel is red from the world sprite, which isn't on this camera's layer,
    // so here the clear colour shows, with its alpha kept in the PNG.
    EXPECT_EQ(img->pixels[20 * 64 + 20], Color32(255, 255, 255, 0));
    fs::remove(shot);
}
