// Draw calls of UI items: consecutive items join one call unless something the driver
// must change between them differs, and the pixels stay those of separate calls.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// A picture as the game loads one (its pixels go to the driver), or one made in code
// (its pixels stay readable and it is drawn from its own texture).
std::shared_ptr<Sprite> Picture(Color32 c, bool loaded, int side = 8) {
    if (loaded) return Sprite::Create(Texture2D::FromImage({side, side, std::vector<Color32>(side * side, c)}));
    auto t = Texture2D::Create(side, side);
    t->Fill(c);
    return Sprite::Create(t);
}

class UIBatching : public ui_test::UIPixelTest {
protected:
    // With a null sprite the tint alone gives the colour. The white default leaves a picture's own
    // colours unchanged.
    UIImage& AddImage(Transform& parent, Vec2 pos, Vec2 size, const std::shared_ptr<Sprite>& sprite, Color c = Color::white()) {
        auto& img = MakeRect("image", parent, pos, size).gameObject().AddComponent<UIImage>();
        img.setSprite(sprite);
        img.setColor(c);
        return img;
    }
};

TEST_F(UIBatching, ItemsShareACallUnlessTextureClipOrBlendMustChange) {
    enum class Kind { Loaded, Readable, NoPicture, Clipped, Additive };
    struct Item {
        Kind kind;
        Color32 colour;
    };
    struct Case {
        const char* name;
        std::vector<Item> items;
        int calls;
    };
    using K = Kind;
    // The odd item in the last three cases costs three calls, not two: the item after it cannot
    // join the first call, because items are drawn in order and the one between them needs
    // different state.
    const Case cases[] = {
        {"one picture", {{K::Loaded, kRed}, {K::Loaded, kRed}, {K::Loaded, kRed}, {K::Loaded, kRed}}, 1},
        {"pictures change", {{K::Loaded, kRed}, {K::Loaded, kBlue}, {K::Loaded, kGreen}, {K::Loaded, kBlue}}, 1},
        {"no picture between pictures", {{K::Loaded, kRed}, {K::NoPicture, kGreen}, {K::Loaded, kBlue}}, 1},
        {"a picture drawn from its own texture", {{K::Loaded, kRed}, {K::Readable, kGreen}, {K::Loaded, kBlue}}, 3},
        {"a clip change", {{K::Loaded, kRed}, {K::Clipped, kBlue}, {K::Loaded, kRed}}, 3},
        {"a blend change", {{K::Loaded, kRed}, {K::Additive, kBlue}, {K::Loaded, kRed}}, 3},
    };
    auto additive = Material::Create("Sprites/Additive");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& root = SceneObject::Create("Canvas");
        // This canvas has no scaler, so one unit is one pixel on the 64 x 64 screen and the
        // positions below can be given in pixels.
        root.AddComponent<Canvas>();
        for (size_t i = 0; i < c.items.size(); ++i) {
            const Item& it = c.items[i];
            // Image i is centred on pixel 32 - 24 + 12 * i, the column probed below. At 10 px wide
            // and 12 px apart the images never overlap, so each probe sees one item.
            const Vec2 pos{-24.f + 12.f * static_cast<float>(i), 0};
            if (it.kind == K::NoPicture) {
                AddImage(root.transform(), pos, {10, 10}, nullptr, it.colour.toColor());
                continue;
            }
            // Picture() runs once per item, so items of equal colour do not share a Sprite object.
            UIImage& img = AddImage(root.transform(), pos, {10, 10}, Picture(it.colour, it.kind != K::Readable));
            // The clip covers the whole screen and cuts nothing away. It only makes the clip state
            // differ, so the pixel check still expects the full colour.
            if (it.kind == K::Clipped) img.SetClipRect(Rect(0, 0, 64, 64), true);
            // Nothing lies beneath this image, so adding its blue to the black screen still gives
            // pure blue.
            if (it.kind == K::Additive) img.setMaterial(additive);
        }
        Draw();  // uploads the pictures
        Draw();
        // The count belongs to the second Draw(), when the pictures are already uploaded.
        EXPECT_EQ(FrameRenderer::lastFrame().drawCalls, c.calls);
        for (size_t i = 0; i < c.items.size(); ++i)
            EXPECT_EQ(Pixel(8 + 12 * static_cast<int>(i), 32), c.items[i].colour) << "item " << i;
        // A canvas left alive would add its own items to the next case's count and pixels.
        DestroyImmediate(&root);
    }
}

// Both canvases show the same red picture, which makes joining them tempting, but the blue sprite
// sorts between them and overlaps both. Drawing both canvases before the sprite would turn pixel
// 38 blue; drawing both after it would turn pixel 26 red. Three calls is therefore the least that
// keeps the picture right.
TEST_F(UIBatching, ASpriteBetweenTwoCanvasesOfOnePictureKeepsItsPlace) {
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({0, 0, -10});
    Camera& cam = camObj.AddComponent<Camera>();
    cam.orthographicSize = 0.32f;  // 64 px high at 100 px per unit
    cam.backgroundColor = Color::black();
    auto red = Picture(kRed, true);
    // Builds a canvas drawn through the camera, so that its sorting order is compared with the
    // sprite's. x shifts the 24 px image from the screen centre: -12 gives 32 - 12 - 12 = 8 as its
    // first pixel.
    auto canvasAt = [&](int order, float x) {
        auto& go = SceneObject::Create("Canvas");
        auto& canvas = go.AddComponent<Canvas>();
        canvas.setRenderMode(RenderMode::ScreenSpaceCamera);
        canvas.setWorldCamera(&cam);
        canvas.setSortingOrder(order);
        AddImage(go.transform(), {x, 0}, {24, 24}, red);
    };
    canvasAt(0, -12);  // pixels 8..31
    auto& spriteObj = SceneObject::Create("sprite");
    auto& sprite = spriteObj.AddComponent<SpriteRenderer>();
    sprite.sprite = Picture(kBlue, true, 24);  // pixels 20..43
    sprite.setSortingOrder(1);
    canvasAt(2, 12);  // pixels 32..55
    Draw();
    Draw();
    EXPECT_EQ(FrameRenderer::lastFrame().drawCalls, 3);
    // Pixels 14 and 50 are covered by one canvas only; 26 and 38 lie in the two overlaps with the
    // sprite.
    EXPECT_EQ(Pixel(14, 32), kRed);
    EXPECT_EQ(Pixel(26, 32), kBlue);  // the sprite over the first canvas
    EXPECT_EQ(Pixel(38, 32), kRed);   // the second canvas over the sprite
    EXPECT_EQ(Pixel(50, 32), kRed);
}

}  // namespace
