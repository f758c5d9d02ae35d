/*
 * Checks the geometry that graphics produce and how it relates to pointer hits and camera space.
 * Most mesh checks change a property, ask for the geometry to be updated without running a frame,
 * and then count indices, six for a quad. The later tests send raycasts through the event system
 * and compare canvas positions with world and screen positions, using numbers that follow from the
 * screen and camera size.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/shadow.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class GraphicMeshTest : public ui_test::UIEventTest {
protected:
    // Makes a plain white sprite with its pivot in the middle; the pixels per unit value sets its
    // natural size on a canvas.
    static std::shared_ptr<Sprite> SpriteOf(int w, int h, float ppu = 100.f) {
        auto t = Texture2D::Create(w, h);
        t->Fill({255, 255, 255, 255});
        return Sprite::Create(t, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f}, ppu);
    }
};

TEST_F(GraphicMeshTest, ShadowAndOutlineAddOffsetCopiesUnderTheMesh) {
    auto& g = MakeGraphic("g", {100, 100}, {10, 10});
    g.setColor({1, 1, 1, 0.5f});
    auto& shadow = g.gameObject().AddComponent<Shadow>();
    shadow.setEffectDistance({3, -2});
    shadow.setEffectColor({0, 0, 0, 1});
    g.UpdateGeometryIfDirty();
    ASSERT_EQ(g.meshIndices().size(), 12u);  // two triangles each for shadow and original
    // Each quad here takes six vertices, so v[0] is the first of the shadow and v[6] the matching
    // one of the original.
    const auto& v = g.meshVertices();
    // The shadow comes first, offset, black with the graphic's alpha; then the original.
    EXPECT_EQ(v[0].position, v[6].position + Vec3(3, -2, 0));
    // The effect's alpha of 1 is multiplied by the graphic's 0.5, and 127.5 rounds to 128.
    EXPECT_EQ(v[0].color, Color32(0, 0, 0, 128));
    EXPECT_EQ(v[6].color, Color32::From({1, 1, 1, 0.5f}));

    // The disabled shadow no longer adds a copy, which leaves (4 + 1) quads of 6 indices from the
    // outline.
    shadow.setEnabled(false);
    g.gameObject().AddComponent<Outline>();
    g.UpdateGeometryIfDirty();
    EXPECT_EQ(g.meshIndices().size(), 30u);  // four copies and the original
}

TEST_F(GraphicMeshTest, SlicedKeepsBordersTiledRepeatsAndNativeSizeFollowsTheSprite) {
    auto& img = MakeGraphic("slot", {300, 300}, {10, 10}).gameObject();
    // Takes away the plain graphic the helper added, at once, so that the image is the object's
    // one graphic.
    engine::DestroyImmediate(img.GetComponent<Graphic>());
    auto& image = img.AddComponent<UIImage>();
    image.setSprite(SpriteOf(40, 20, 200.f));  // 200 px per unit: half size on a 100-ppu canvas
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().sizeDelta(), Vec2(20, 10));

    image.rectTransform().setSizeDelta({100, 60});
    image.setType(UIImage::Type::Sliced);
    image.setBorder({10, 10, 10, 10});  // pixels: 5 canvas units
    image.UpdateGeometryIfDirty();
    // Borders cut the rectangle into 3 x 3 patches of two triangles.
    EXPECT_EQ(image.meshIndices().size(), 9u * 6u);
    float minX = 1e9f, secondX = 1e9f;
    for (auto& v : image.meshVertices()) minX = std::min(minX, v.position.x);
    // Finds the second smallest x, the inner edge of the left border; the 0.01 margin skips
    // vertices on the outer edge.
    for (auto& v : image.meshVertices())
        if (v.position.x > minX + 0.01f) secondX = std::min(secondX, v.position.x);
    EXPECT_NEAR(secondX - minX, 5.f, 1e-3f);
    image.setFillCenter(false);
    image.UpdateGeometryIfDirty();
    // Without the centre patch the eight around it remain.
    EXPECT_EQ(image.meshIndices().size(), 8u * 6u);

    image.setType(UIImage::Type::Tiled);  // tiles of 20 x 10 over 100 x 60: 5 x 6
    image.UpdateGeometryIfDirty();
    EXPECT_EQ(image.meshIndices().size(), 30u * 6u);
}

TEST_F(GraphicMeshTest, AlphaHitTestLetsTransparentPixelsThrough) {
    auto t = Texture2D::Create(2, 1);
    t->SetPixel32(0, 0, {255, 255, 255, 255});
    t->SetPixel32(1, 0, {255, 255, 255, 0});
    t->setFilterMode(FilterMode::Point);
    auto& go = SceneObject::Create("img", &canvas->transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.setSizeDelta({200, 100});
    rt.setPosition({300, 300, 0});
    auto& image = go.AddComponent<UIImage>();
    // The two pixels stretch over x from 200 to 400, so the opaque one covers 200 to 300 and the
    // clear one 300 to 400.
    image.setSprite(Sprite::Create(t));
    image.alphaHitTestMinimumThreshold = 0.5f;
    PointerEventData data;
    std::vector<RaycastResult> hits;
    data.position = {250, 300};
    EventSystem::current()->RaycastAll(data, hits);
    EXPECT_EQ(hits.size(), 1u);
    data.position = {350, 300};
    // The same vector is passed again and ends up empty, so a raycast replaces earlier hits
    // instead of adding to them.
    EventSystem::current()->RaycastAll(data, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(GraphicMeshTest, ScreenSpaceCameraCanvasAgreesWithTheCameraWorld) {
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({2, 1, -10});
    auto& cam = camObj.AddComponent<Camera>();  // 11.36 units high over 1136 pixels
    auto& go = SceneObject::Create("WorldCanvas");
    auto& c = go.AddComponent<Canvas>();
    c.setRenderMode(RenderMode::ScreenSpaceCamera);
    c.setWorldCamera(&cam);
    c.setPlaneDistance(10);
    c.setSortingOrder(10);
    go.AddComponent<GraphicRaycaster>();
    // The canvas is placed by this update and not by the test. 11.36 units over 1136 pixels give
    // the scale of 0.01, and a plane 10 in front of a camera at z = -10 lies at z = 0.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(go.transform().localScale().x, 0.01f, 1e-6f);
    EXPECT_NEAR(go.transform().position().x, 2.f, 1e-4f);
    EXPECT_NEAR(go.transform().position().z, 0.f, 1e-4f);

    auto& rt = MakeRect("button", go.transform(), {100, 0}, {50, 50});
    rt.gameObject().AddComponent<Graphic>();
    EXPECT_NEAR(rt.position().x, 3.f, 1e-4f);  // 100 canvas pixels = 1 world unit
    Vec2 screen = RectTransformUtility::WorldToScreenPoint(&cam, rt.position());
    // The canvas centre is at pixel (384, 568), where the camera looks, so 100 canvas pixels to
    // the right is x = 484.
    EXPECT_NEAR(screen.x, 384 + 100, 0.5f);
    EXPECT_NEAR(screen.y, 568, 0.5f);
    Vec3 world;
    // Goes back the other way: the same pixel must return the button's world position, with y = 1
    // taken from the camera's height.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, {484, 568}, &cam, world));
    EXPECT_NEAR(world.x, 3.f, 1e-3f);
    EXPECT_NEAR(world.y, 1.f, 1e-3f);

    PointerEventData data;
    // The button spans 459 to 509 by 543 to 593 on screen, so this point is off centre but inside.
    data.position = {490, 570};
    std::vector<RaycastResult> hits;
    Canvas::ForceUpdateCanvases();
    EventSystem::current()->RaycastAll(data, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].gameObject->name(), "button");
    EXPECT_EQ(hits[0].canvas->eventCamera(), &cam);
}

}  // namespace
