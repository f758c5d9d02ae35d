#include <gtest/gtest.h>

#include "engine/render/material.h"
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
        ExpectNear(mt->GetVector("_ClipRect"), textureMask ? Vec4{3, 4, 2, 2} : Vec4{3, 4, 5, 6});
        ExpectNear(mt->GetVector("_ClipRect2"), {3, 4, 5, 6});
        EXPECT_FALSE(mt->IsSet("_MaskTex"));
    }
}

TEST_F(SpriteMaskTest, TweenerReachesMaterialsOnlyWhileUpdating) {
    auto& o = Masked();
    auto& m = o.AddComponent<SpriteMask>();
    m.maskMaterials = {mat};
    m.updateAlways = false;
    auto& tw = o.AddComponent<SpriteMaskTweener>();
    tw.targetRect = {0, 0, 0.5f, 1};
    tw.tweenTime = 0.5f;
    int done = 0;
    tw.OnComplete.AddListener([&] { ++done; });
    Frames(1);
    tw.play();
    Frames(20);
    // Halfway and linear.
    EXPECT_NEAR(m.maskSize.width, 1.f - 0.5f * (19.f / 60.f) / 0.5f, 0.05f);
    ExpectNear(mat->GetVector("_MaskClip"), {3, 4, 5, 6});  // kept since start
    Frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(m.maskSize, (engine::Rect{0, 0, 0.5f, 1}));
    m.UpdateClip();
    ExpectNear(mat->GetVector("_MaskClip"), {3, 4, 4, 6});
}

}  // namespace
