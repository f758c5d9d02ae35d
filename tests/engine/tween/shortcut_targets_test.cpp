/*
 * Exercises the tween shortcuts for rectangles, images, canvas groups, graphics, sprites and
 * materials. Tweens are started on freshly created objects, frames are run past their ends, and
 * the properties are compared exactly, so a final step that only came close would fail. Killing by
 * object and destroying a material show how tweens are tied to what they write.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "test_support.h"

using engine::Ease;
using engine::Vec2;
namespace Tweens = engine::Tweens;

namespace {

class ShortcutTargetsTest : public testing_support::EngineTest {};

TEST_F(ShortcutTargetsTest, RectangleAxesSizeAndShakeEndOnTheirValues) {
    auto& obj = engine::SceneObject::Create("rect");
    auto& rt = obj.AddComponent<engine::RectTransform>();
    rt.setAnchoredPosition({-270, 40});
    Tweens::AnchorPosX(rt, 270.f, 0.5f);
    // Delay and duration add up to 0.5 s, so y finishes together with x. Both tweens write the
    // same position, and each has to leave the other's axis alone.
    Tweens::AnchorPosY(rt, 0.f, 0.25f).SetDelay(0.25f);
    Tweens::SizeDelta(rt, {367, 30}, 0.15f);
    auto& bar = engine::SceneObject::Create("bar").AddComponent<engine::UIImage>();
    bar.setType(engine::UIImage::Type::Filled);
    bar.setFillAmount(0.2f);
    Tweens::FillAmount(bar, 0.9f, 0.5f);
    Frames(40);
    EXPECT_EQ(rt.anchoredPosition(), Vec2(270, 0));
    EXPECT_EQ(rt.sizeDelta(), Vec2(367, 30));
    EXPECT_EQ(bar.fillAmount(), 0.9f);

    Tweens::ShakeAnchorPos(rt, 0.5f, 10.f, 20, 40, false, true);
    // Ten frames of 1/60 s are about 0.17 s into the 0.5 s shake. The 25 that follow take it past
    // its end, where the position must be exactly restored.
    Frames(10);
    EXPECT_NE(rt.anchoredPosition(), Vec2(270, 0));
    Frames(25);
    EXPECT_EQ(rt.anchoredPosition(), Vec2(270, 0));
    EXPECT_EQ(Tweens::Kill(rt), 0);
}

TEST_F(ShortcutTargetsTest, FadesOfGroupsRenderersAndMaterials) {
    auto& obj = engine::SceneObject::Create("drawn");
    auto& group = obj.AddComponent<engine::CanvasGroup>();
    auto& graphic = engine::SceneObject::Create("graphic").AddComponent<engine::Graphic>();
    auto& sprite = obj.AddComponent<engine::SpriteRenderer>();
    // Red with full alpha, so the fade to 0.25 can be seen to change alpha and keep the other
    // channels.
    sprite.color = engine::Color(1, 0, 0, 1);
    auto mat = engine::Material::Create("Sprites/Default");
    mat->SetFloat("_Strength", 0.f);
    Tweens::Fade(group, 0.f, 0.5f).SetEase(Ease::Linear);
    Tweens::Fade(sprite, 0.25f, 0.5f);
    Tweens::ColorTo(graphic, engine::Color(0, 0, 1, 0.5f), 0.5f);
    Tweens::MaterialFloat(*mat, "_Strength", 2.2f, 0.6f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-4);
    // After 15 frames, or 0.25 s of 0.6 s, the value is 2.2 * 0.25 / 0.6 = 0.9167, the same as 1.1
    // / 1.2.
    EXPECT_NEAR(mat->GetFloat("_Strength"), 1.1f / 1.2f, 1e-4);
    Frames(25);
    EXPECT_EQ(group.alpha(), 0.f);
    EXPECT_EQ(sprite.color, engine::Color(1, 0, 0, 0.25f));
    EXPECT_EQ(graphic.color(), engine::Color(0, 0, 1, 0.5f));
    EXPECT_EQ(mat->GetFloat("_Strength"), 2.2f);

    // Every tween on the object's components at once, not those of other objects.
    Tweens::Fade(group, 1.f, 1.f);
    Tweens::Fade(sprite, 1.f, 1.f);
    Tweens::Scale(obj.transform(), 2.f, 1.f);
    Tweens::Fade(graphic, 1.f, 1.f);
    // The three are the group, the sprite and the transform. The graphic sits on an object of its
    // own.
    EXPECT_EQ(Tweens::KillObject(obj), 3);
    EXPECT_TRUE(Tweens::IsTweening(graphic));

    // A destroyed material is left alone.
    engine::Tween darken = Tweens::MaterialColor(*mat, "_Color", engine::Color::black(), 1.f);
    // Lets the tween take a step first, so the material disappears from under a running tween.
    Frames(1);
    mat->Destroy();
    Frames(1);
    EXPECT_FALSE(darken.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(mat.get()));
}

}  // namespace
