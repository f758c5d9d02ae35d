/*
 * Checks the mask components at two levels: the vectors they write into materials, and the pixels
 * that survive when a frame is rendered. SpriteMaskTest reads the clip vectors back without
 * drawing anything, while MaskDrawTest needs a GPU context and samples the alpha of a red square
 * rendered into a texture. In both, a component gets its materials before Frames(1), the step that
 * carries its rectangle into them.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gpu_context.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "src/tools/sprite/sprite_mask.h"
#include "src/tools/sprite/sprite_mask_tweener.h"
#include "src/tools/sprite/sprite_texture_rect_mask.h"
#include "test_support.h"

namespace {

using engine::Vec4;

void ExpectNear(Vec4 a, Vec4 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
    EXPECT_NEAR(a.w, b.w, 1e-4);
}

class SpriteMaskTest : public testing_support::EngineTest {
protected:
    // At (3, 4) with scale 2, a unit mask rectangle spans (3, 4) to (3 + 2, 4 + 2) = (5, 6), the
    // corners expected in the tests below.
    engine::SceneObject& Masked() {
        auto& o = engine::SceneObject::Create("masked");
        o.transform().setPosition({3, 4, 0});
        o.transform().setLocalScale({2, 2, 2});
        return o;
    }
    std::shared_ptr<engine::Material> mat = engine::Material::Create("Sprites/Default");
};

TEST_F(SpriteMaskTest, WorldCornersFollowPositionScaleAndRotation) {
    auto& o = Masked();
    auto& m = o.AddComponent<SpriteMask>();
    m.maskMaterials = {nullptr, mat};  // empty entries are skipped
    Frames(1);
    ExpectNear(mat->GetVector("_MaskClip"), {3, 4, 5, 6});
    // A quarter turn turns the corners as points (not a bounding box).
    o.transform().setLocalEulerAngles({0, 0, 90});
    Frames(1);
    // The far corner's offset (2, 2) turns into (-2, 2), which gives (1, 6). The second corner now
    // has the smaller x and the pair stays unsorted; a bounding box would read (1, 4, 3, 6).
    ExpectNear(mat->GetVector("_MaskClip"), {3, 4, 1, 6});
}

TEST_F(SpriteMaskTest, TextureRectFormsAndMaskTexture) {
    for (bool textureMask : {true, false}) {
        auto& o = Masked();
        auto& m = o.AddComponent<SpriteTextureRectMask>();
        auto mt = engine::Material::Create("Sprites/Default");
        m.maskMaterials = {mt};
        m.isTextureMask = textureMask;
        Frames(1);
        // _ClipRect holds origin and size for a texture mask but two corners otherwise; _ClipRect2
        // holds corners in both cases.
        ExpectNear(mt->GetVector("_ClipRect"), textureMask ? Vec4{3, 4, 2, 2} : Vec4{3, 4, 5, 6});
        ExpectNear(mt->GetVector("_ClipRect2"), {3, 4, 5, 6});
        EXPECT_FALSE(mt->IsSet("_MaskTex"));
    }
}

TEST_F(SpriteMaskTest, TweenerReachesMaterialsOnlyWhileUpdating) {
    auto& o = Masked();
    auto& m = o.AddComponent<SpriteMask>();
    m.maskMaterials = {mat};
    // With updateAlways off the first frame still writes the clip, but later changes of maskSize
    // stay out of the material until UpdateClip() is called.
    m.updateAlways = false;
    auto& tw = o.AddComponent<SpriteMaskTweener>();
    tw.targetRect = {0, 0, 0.5f, 1};
    tw.tweenTime = 0.5f;
    int done = 0;
    tw.OnComplete.AddListener([&] { ++done; });
    Frames(1);
    tw.play();
    // 20 frames after play() count as 19 steps of 1/60 s, so the width should be about 1 - 0.5 *
    // 0.317 / 0.5 = 0.68.
    Frames(20);
    // Halfway and linear.
    EXPECT_NEAR(m.maskSize.width, 1.f - 0.5f * (19.f / 60.f) / 0.5f, 0.05f);
    ExpectNear(mat->GetVector("_MaskClip"), {3, 4, 5, 6});  // kept since start
    Frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(m.maskSize, (engine::Rect{0, 0, 0.5f, 1}));
    // Width 0.5 at scale 2 is 1 unit, so the right edge moves from 5 to 3 + 1 = 4.
    m.UpdateClip();
    ExpectNear(mat->GetVector("_MaskClip"), {3, 4, 4, 6});
}

// What the masks do on screen: a red 1 x 1 unit square at the origin, seen by a camera
// that maps (-1, -1)..(1, 1) onto a 100 x 100 picture, keeps only its left half.
class MaskDrawTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::GpuContext::Ensure()) << "no GL context";
        auto& camObj = engine::SceneObject::Create("Main Camera");
        camObj.setTag("MainCamera");
        camObj.transform().setPosition({0, 0, -10});
        auto& cam = camObj.AddComponent<engine::Camera>();
        cam.orthographicSize = 1.f;
        cam.backgroundColor = engine::Color(0, 0, 0, 0);
        rt = engine::RenderTexture::Create(100, 100, 24, "mask view");
        cam.targetTexture = rt;
        auto tex = engine::Texture2D::Create(100, 100);
        tex->Fill({255, 0, 0, 255});
        tex->Apply();
        auto& sq = engine::SceneObject::Create("Square");
        square = &sq.AddComponent<engine::SpriteRenderer>();
        square->sprite = engine::Sprite::Create(tex, {0, 0, 100, 100}, {0.5f, 0.5f}, 100);
        // Working on a copy keeps the shader that a mask puts on its material away from the shared
        // default.
        mat = engine::Material::Copy(*engine::Material::DefaultSprite());  // a plain sprite material
        square->setSharedMaterial(mat);
    }
    // Alpha at picture pixel (x, y), counted from the bottom left.
    int AlphaAt(int x, int y) {
        const auto img = rt->ReadPixels(0, 0, 100, 100);
        return img.pixels[static_cast<size_t>(y) * 100 + x].a;
    }
    void ExpectLeftHalfOnly(const char* what) {
        // One unit is 50 pixels, so the square covers x 25 to 75 and its left half ends at 50: 30
        // lies in the kept half, 70 in the cut half and 10 off the square. The background has
        // alpha 0, so alpha alone tells drawn from not drawn.
        engine::FrameRenderer::RenderFrame();
        EXPECT_EQ(AlphaAt(30, 50), 255) << what << ": left half drawn";
        EXPECT_EQ(AlphaAt(70, 50), 0) << what << ": right half clipped";
        EXPECT_EQ(AlphaAt(10, 50), 0) << what << ": outside the square";
    }
    std::shared_ptr<engine::RenderTexture> rt;
    engine::SpriteRenderer* square = nullptr;
    std::shared_ptr<engine::Material> mat;
};

TEST_F(MaskDrawTest, SpriteMaskClipsToItsRectangle) {
    auto& m = square->gameObject().AddComponent<SpriteMask>();
    m.maskSize = {-0.5f, -0.5f, 0.5f, 1.f};
    m.maskMaterials = {mat};
    Frames(1);
    EXPECT_EQ(mat->shader()->name(), "Glacimo/SpriteMask");
    ExpectLeftHalfOnly("SpriteMask");
}

TEST_F(MaskDrawTest, TextureRectMaskReadsTheFormItsComponentWrites) {
    // Left half opaque, right half clear.
    auto half = engine::Texture2D::Create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) half->SetPixel32(x, y, {255, 255, 255, static_cast<uint8_t>(x < 2 ? 255 : 0)});
    half->Apply();
    struct Case {
        bool textureMask;
        engine::Rect textureSize;
        std::shared_ptr<engine::Texture2D> picture;
    };
    // The first case lays the picture over the whole square and lets its clear columns cut the
    // right half; the second has no picture and cuts with textureSize, x from -0.5 to 0. maskSize
    // covers the whole square in both, so it cannot be what clips.
    for (const Case& c : {Case{true, {-0.5f, -0.5f, 1.f, 1.f}, half}, Case{false, {-0.5f, -0.5f, 0.5f, 1.f}, nullptr}}) {
        auto& m = square->gameObject().AddComponent<SpriteTextureRectMask>();
        m.isTextureMask = c.textureMask;
        m.textureSize = c.textureSize;
        m.maskSize = {-1, -1, 2, 2};
        m.maskTexture = c.picture;
        m.maskMaterials = {mat};
        Frames(1);
        EXPECT_EQ(mat->shader()->name(), "Glacimo/SpriteTextureRectMask");
        ExpectLeftHalfOnly(c.textureMask ? "texture mask" : "corner rectangle");
        // Mask and material are both replaced before the next case, so the shader name checked
        // there must come from the new component.
        engine::DestroyImmediate(&m);
        mat = engine::Material::Copy(*engine::Material::DefaultSprite());
        square->setSharedMaterial(mat);
    }
}

}  // namespace
