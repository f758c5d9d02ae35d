/*
 * Checks ImageLoadSetting in its two steps. StartSearch collects the armatures below the
 * Native2DLayerScaler object, then StartSet gives a collected armature with a single material a
 * DynamicAsset that replaces the material's texture. The search has to come first, because its
 * list is what the second step is checked against.
 */
#include "src/core/image_load_setting.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/material.h"
#include "src/core/dynamic_asset.h"
#include "src/core/native2d_layer_scaler.h"
#include "test_support.h"

namespace {

class ImageLoadSettingTest : public testing_support::EngineTest {};

TEST_F(ImageLoadSettingTest, GivesEachSingleMaterialArmatureADynamicTexture) {
    engine::LogCapture log;
    log.Quiet();
    engine::SceneObject::Create("loose").AddComponent<engine::ArmatureAnimation>();  // not under the layer
    auto& layer = engine::SceneObject::Create("Layer");
    layer.AddComponent<Native2DLayerScaler>();

    // The texture name becomes the file name in the url, giving "Resources/", the active scene's
    // name, then "/girl_tex.png".
    auto tex = engine::Texture2D::Create(2, 2, "girl_tex");
    auto one = engine::Material::Create("Sprites/Default", "m1");
    one->setMainTexture(tex);
    auto& girl = engine::SceneObject::Create("girl", &layer.transform()).AddComponent<engine::ArmatureAnimation>();
    girl.setSharedMaterial(one);
    girl.gameObject().AddComponent<DynamicAsset>()._url = "old";  // replaced

    auto& boy = engine::SceneObject::Create("boy", &layer.transform()).AddComponent<engine::ArmatureAnimation>();
    // Two materials are already enough for boy to be logged and left without a DynamicAsset.
    boy.setSharedMaterials({engine::Material::Create("Sprites/Default"), engine::Material::Create("Sprites/Default")});

    auto& setting = engine::SceneObject::Create("setting").AddComponent<ImageLoadSetting>();
    // Both requests are raised together; each step lowers its own flag.
    setting.searchArmature = setting.startSet = true;
    setting.StartSearch();
    EXPECT_FALSE(setting.searchArmature);
    ASSERT_EQ(setting.armatures.size(), 2u);
    setting.StartSet();
    EXPECT_FALSE(setting.startSet);

    auto dynamics = girl.gameObject().GetComponents<DynamicAsset>();
    // Exactly one component shows that the one with url "old" was removed, not joined by a second.
    ASSERT_EQ(dynamics.size(), 1u);
    EXPECT_TRUE(dynamics[0]->replaceMatTexture);
    EXPECT_EQ(dynamics[0]->material, one);
    EXPECT_EQ(dynamics[0]->url(), "Resources/" + engine::SceneManager::GetActiveScene().name() + "/girl_tex.png");
    EXPECT_EQ(boy.gameObject().GetComponent<DynamicAsset>(), nullptr);
    EXPECT_TRUE(log.Contains("动画: boy 的material大于2"));
    Frames(1);
    EXPECT_EQ(setting.gameObject().name(), "[ImageLoadSetting]");
}

}  // namespace
