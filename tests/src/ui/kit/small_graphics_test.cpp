/*
 * Tests five small UI pieces: a mask that feeds a clip rectangle to materials, a vertical colour
 * gradient, an image with a margin, a polygon hit area and a progress bar. Each test builds its
 * own objects and sets their fields, then either calls the method directly or lets a frame or a
 * canvas rebuild apply the change. Vertex data is current only after such a rebuild, which is why
 * ForceUpdateCanvases comes before the vertices are read. The progress bar is moved by timed
 * tweens, so its checks depend on how many frames have run.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_fixture.h"
#include "src/ui/kit/extend_image.h"
#include "src/ui/kit/gradient.h"
#include "src/ui/kit/progress_bar.h"
#include "src/ui/kit/ui_mask.h"
#include "src/ui/kit/ui_polygon.h"

namespace {

using engine::Vec2;

class SmallGraphicsTest : public ui_test::UITest {};

TEST_F(SmallGraphicsTest, MaskSendsItsWorldRectangleToEveryMaterial) {
    auto& parent = engine::SceneObject::Create("parent");
    parent.transform().setLocalScale({0.1f, 0.1f, 1});
    auto& go = engine::SceneObject::Create("mask", &parent.transform());
    go.transform().setLocalScale({0.1f, 0.1f, 1});
    // This is a world position, so the parent's scale does not shrink it.
    go.transform().setPosition({2, 3, 0});
    auto& mask = go.AddComponent<UIMask>();
    // Given as x, y, width and height in local units. The two scales multiply to 0.01, so x
    // becomes 2 - 50 * 0.01 = 1.5 and the width 100 * 0.01 = 1.
    mask.maskSize = {-50, -50, 100, 100};
    auto a = engine::Material::Create("Sprites/Default");
    auto b = engine::Material::Create("Sprites/Default");
    // The empty entry must be skipped without keeping the material after it from being updated.
    mask.maskMaterials = {a, nullptr, b};
    Frames(1);
    for (const auto& m : {a, b}) {
        engine::Vec4 r = m->GetVector("_UIClipRect");
        EXPECT_NEAR(r.x, 1.5f, 1e-5);
        EXPECT_NEAR(r.y, 2.5f, 1e-5);
        EXPECT_NEAR(r.z, 1, 1e-5);
        EXPECT_NEAR(r.w, 1, 1e-5);
    }
    // The rectangle follows the mask on later frames too: 4 - 0.5 = 3.5.
    go.transform().setPosition({4, 3, 0});
    Frames(1);
    EXPECT_NEAR(a->GetVector("_UIClipRect").x, 3.5f, 1e-5);
}

TEST_F(SmallGraphicsTest, GradientColoursByHeight) {
    auto& canvas = MakeCanvas();
    auto& rt = MakeRect("g", canvas.transform(), {0, 0}, {100, 100});
    auto& img = rt.gameObject().AddComponent<engine::UIImage>();
    // A dark tint makes the last check meaningful, since multiplying by it would change both
    // gradient colours.
    img.setColor({0.2f, 0.2f, 0.2f, 1});
    auto& grad = rt.gameObject().AddComponent<Gradient>();
    grad.bottomColor = {0, 100, 200, 255};
    grad.topColor = {200, 100, 0, 55};
    engine::VertexHelper vh;
    vh.AddVert({-50, -50, 0}, {9, 9, 9, 9}, {});
    vh.AddVert({-50, 50, 0}, {9, 9, 9, 9}, {});
    // Halfway up, every channel is the mean of the two ends, alpha included: (255 + 55) / 2 = 155.
    vh.AddVert({0, 0, 0}, {9, 9, 9, 9}, {});
    grad.ModifyMesh(vh);
    EXPECT_EQ(vh.vertices()[0].color, grad.bottomColor);
    EXPECT_EQ(vh.vertices()[1].color, grad.topColor);
    EXPECT_EQ(vh.vertices()[2].color, (engine::Color32{100, 100, 100, 155}));
    // Through the graphic's own rebuild: its colour is replaced, not multiplied.
    engine::Canvas::ForceUpdateCanvases();
    for (const auto& v : img.meshVertices())
        EXPECT_TRUE(v.color == grad.bottomColor || v.color == grad.topColor);
}

TEST_F(SmallGraphicsTest, ExtendImageDrawsThePictureInsideItsMargin) {
    auto& canvas = MakeCanvas();
    auto& rt = MakeRect("e", canvas.transform(), {0, 0}, {10, 10});
    auto& img = rt.gameObject().AddComponent<ExtendImage>();
    img.setSprite(engine::Sprite::Create(engine::Texture2D::Create(100, 60)));
    img.setExtend({40, 20});
    // Native size is the sprite plus the margin: 100 + 40 by 60 + 20.
    img.SetNativeSize();
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(rt.rect().width, 140, 1e-3);
    EXPECT_NEAR(rt.rect().height, 80, 1e-3);
    // Measures the vertices as they stand at the call, so a changed image needs a canvas rebuild
    // first.
    auto extent = [&] {
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const auto& v : img.meshVertices()) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
        return Vec2{maxX - minX, maxY - minY};
    };
    EXPECT_NEAR(extent().x, 100, 1e-3);
    EXPECT_NEAR(extent().y, 60, 1e-3);
    // A margin wider than the rectangle draws the picture over all of it.
    rt.setSizeDelta({100, 80});
    img.setExtend({200, 0});
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(extent().x, 100, 1e-3);
    // Without a sprite the native-size command leaves the rectangle alone.
    img.setSprite(nullptr);
    img.SetNativeSize();
    EXPECT_NEAR(rt.rect().width, 100, 1e-3);
}

TEST_F(SmallGraphicsTest, PolygonImageTakesNoHitWhenColliderOrTargetIsOff) {
    auto& canvas = MakeCanvas();
    auto& rt = MakeRect("p", canvas.transform(), {0, 0}, {100, 100});
    auto& img = rt.gameObject().AddComponent<UIPolygon>();
    // The point is the centre of the rectangle, so a refusal cannot come from missing it.
    EXPECT_FALSE(img.IsRaycastLocationValid({384, 568}, nullptr));  // no collider
    auto& poly = rt.gameObject().AddComponent<engine::PolygonCollider2D>();
    // The collider is found although it was added after the image.
    EXPECT_EQ(img.polygon(), &poly);
    poly.setEnabled(false);
    EXPECT_FALSE(img.IsRaycastLocationValid({384, 568}, nullptr));
    poly.setEnabled(true);
    img.setRaycastTarget(false);
    EXPECT_FALSE(img.IsRaycastLocationValid({384, 568}, nullptr));
}

TEST_F(SmallGraphicsTest, ProgressBarFillWidths) {
    struct Case { float p; float fill; };
    // At 0.25 and 0.45 the width is 367 * p + 15, but at 0.46 it is 367 * p alone, so it drops
    // from 180.15 to 168.82 between the last two. Zero gives 30, not 15.
    const Case cases[] = {{0, 30}, {0.25f, 106.75f}, {0.45f, 180.15f}, {0.46f, 168.82f}, {1, 367}};
    for (const auto& c : cases) EXPECT_NEAR(ProgressBar::FillWidth(c.p), c.fill, 1e-3) << c.p;
}

TEST_F(SmallGraphicsTest, ProgressBarMovesItsPiecesAndSweepsOnlyFromRest) {
    auto& canvas = MakeCanvas();
    auto& track = MakeRect("track", canvas.transform(), {0, 0}, {400, 40});
    auto& bar = track.gameObject().AddComponent<ProgressBar>();
    auto& marker = MakeRect("bar", track, {0, 0}, {10, 10});
    auto& fill = MakeRect("probar", track, {0, 0}, {30, 20});
    auto& shine = MakeRect("lights", track, {270, 5}, {10, 10});
    bar.bar = &marker;
    bar.probar = &fill;
    bar.lights = &shine;
    // Progress is clamped to 0..1, so 3 counts as 1. The light jumps at once to the mirrored x and
    // keeps its y.
    bar.setProgress(3);
    EXPECT_EQ(bar.progress(), 1.f);
    EXPECT_FLOAT_EQ(shine.anchoredPosition().x, -270);
    EXPECT_FLOAT_EQ(shine.anchoredPosition().y, 5);
    Frames(20);
    EXPECT_NEAR(marker.anchoredPosition().x, 335, 1e-3);
    EXPECT_NEAR(fill.sizeDelta().x, 367, 1e-3);
    EXPECT_NEAR(fill.sizeDelta().y, 20, 1e-3);
    EXPECT_FLOAT_EQ(shine.anchoredPosition().x, -270);  // still in its 1 s delay
    bar.setProgress(-1);
    EXPECT_FLOAT_EQ(shine.anchoredPosition().x, -270);  // no second sweep
    // With the 20 frames before, this makes 100 frames, about 1.67 s: the 1 s delay is over and
    // the light has reached 270.
    Frames(80);
    EXPECT_NEAR(marker.anchoredPosition().x, 0, 1e-3);
    EXPECT_NEAR(fill.sizeDelta().x, 30, 1e-3);
    EXPECT_NEAR(shine.anchoredPosition().x, 270, 1e-3);
}

}  // namespace
