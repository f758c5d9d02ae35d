// Pixel tests of UI drawing through the renderer's Screen pass (needs the off-screen GL
// context, SDL_VIDEODRIVER=offscreen).
#include <gtest/gtest.h>

#include "engine/render/frame_renderer.h"
#include "engine/render/gpu_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

const Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

class UIRenderTest : public ui_test::UIPixelTest {
protected:
    // Set in SetUp() and used as the parent of each test's elements. It has no scaler, so sizes
    // are in pixels of the 64 x 64 screen.
    Canvas* canvas = nullptr;
    void SetUp() override {
        UIPixelTest::SetUp();
        auto& go = SceneObject::Create("Canvas");
        canvas = &go.AddComponent<Canvas>();
    }
    UIImage& MakeImage(const std::string& name, Transform& parent, Vec2 size, Color c) {
        auto& rt = MakeRect(name, parent, {0, 0}, size);
        auto& img = rt.gameObject().AddComponent<UIImage>();
        img.setColor(c);
        return img;
    }
    // White pixels let the image's tint come through unchanged, and point filtering avoids blended
    // values, so pixels can be compared exactly.
    static std::shared_ptr<Sprite> WhiteSprite() {
        auto t = Texture2D::Create(8, 8);
        t->Fill({255, 255, 255, 255});
        t->setFilterMode(FilterMode::Point);
        return Sprite::Create(t);
    }
};

TEST_F(UIRenderTest, FilledImageDrawsThePartOfItsFillAmount) {
    // A 40 x 40 image at the centre covers pixels 12..51.
    auto& img = MakeImage("fill", canvas->transform(), {40, 40}, Color::red());
    img.setSprite(WhiteSprite());
    img.setType(UIImage::Type::Filled);
    struct Case {
        UIImage::FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        std::vector<std::pair<Vec2, bool>> probes;  // pixel, expected red
    };
    using M = UIImage::FillMethod;
    // Pixel rows count from the bottom. Horizontal at 0.5 from origin 0 fills columns 12..31; at
    // 0.25 from origin 1 it fills 42..51. Vertical at 0.75 fills rows 12..41. Radial360 with
    // origin 0 starts straight down: a clockwise quarter is the bottom-left one, a
    // counter-clockwise quarter the bottom-right, and three clockwise quarters leave only the
    // bottom-right empty. Radial90 turns about the bottom-left corner from the left edge, so half
    // of it fills the part above the diagonal.
    const Case cases[] = {
        {M::Horizontal, 0, 0.5f, true, {{{16, 32}, true}, {{28, 32}, true}, {{36, 32}, false}, {{48, 32}, false}}},
        {M::Horizontal, 1, 0.25f, true, {{{48, 32}, true}, {{40, 32}, false}, {{16, 32}, false}}},
        {M::Vertical, 0, 0.75f, true, {{{32, 14}, true}, {{32, 40}, true}, {{32, 48}, false}}},
        {M::Radial360, 0, 0.25f, true, {{{20, 20}, true}, {{44, 20}, false}, {{20, 44}, false}, {{44, 44}, false}}},
        {M::Radial360, 0, 0.25f, false, {{{44, 20}, true}, {{20, 20}, false}}},
        {M::Radial360, 0, 0.75f, true, {{{20, 20}, true}, {{20, 44}, true}, {{44, 44}, true}, {{44, 20}, false}}},
        {M::Radial90, 0, 0.5f, true, {{{16, 40}, true}, {{40, 16}, false}}},
        {M::Radial360, 0, 0.f, true, {{{20, 20}, false}, {{44, 44}, false}}},
        {M::Radial360, 0, 1.f, true, {{{20, 20}, true}, {{44, 44}, true}, {{32, 32}, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 1000 + static_cast<int>(c.amount * 100));
        // The thousands give the fill method and the rest the amount in percent.
        img.setFillMethod(c.method);
        // One image serves all cases, so each case sets all four fill properties and inherits none
        // from the case before.
        img.setFillOrigin(c.origin);
        img.setFillAmount(c.amount);
        img.setFillClockwise(c.clockwise);
        Draw();
        for (auto& [p, red] : c.probes) {
            SCOPED_TRACE(testing::Message() << p);
            EXPECT_EQ(Pixel(static_cast<int>(p.x), static_cast<int>(p.y)), red ? kRed : kBlack);
        }
    }
}

TEST_F(UIRenderTest, MaskAndRectMaskClipChildrenAndGroupsFade) {
    for (bool stencil : {true, false}) {
        SCOPED_TRACE(stencil ? "Mask" : "RectMask2D");
        auto& panel = MakeImage("panel", canvas->transform(), {20, 20}, Color::white());
        // The panel's own white is not drawn, but its shape still limits the child.
        if (stencil) panel.gameObject().AddComponent<Mask>().setShowMaskGraphic(false);
        else {
            // RectMask2D clips to the rectangle, so it has to work with the panel's image switched
            // off.
            panel.setEnabled(false);
            panel.gameObject().AddComponent<RectMask2D>();
        }
        MakeImage("child", panel.transform(), {60, 60}, Color::blue());
        Draw();
        // The panel covers pixels 22..41 and the child 2..61. The first two probes lie in both;
        // columns 18 and row 46 lie in the child only, so they turn blue if clipping fails.
        EXPECT_EQ(Pixel(32, 32), kBlue);
        EXPECT_EQ(Pixel(25, 25), kBlue);
        EXPECT_EQ(Pixel(18, 32), kBlack);
        EXPECT_EQ(Pixel(32, 46), kBlack);
        // Removes this round's panel and child so that they cannot colour the probes of the next
        // part.
        DestroyImmediate(&panel.gameObject());
    }
    // A mask takes the shape of its picture: transparent pixels do not show the child.
    auto half = Texture2D::Create(2, 1);
    half->SetPixel32(0, 0, {255, 255, 255, 255});
    half->SetPixel32(1, 0, {255, 255, 255, 0});
    // Point filtering keeps the edge between the two texels sharp. Stretched over 40 px, the
    // opaque one covers columns 12..31 and the transparent one 32..51.
    half->setFilterMode(FilterMode::Point);
    auto& shaped = MakeImage("shaped", canvas->transform(), {40, 20}, Color::white());
    shaped.setSprite(Sprite::Create(half));
    shaped.gameObject().AddComponent<Mask>().setShowMaskGraphic(false);
    MakeImage("inside", shaped.transform(), {60, 60}, Color::blue());
    Draw();
    EXPECT_EQ(Pixel(20, 32), kBlue);   // left half: opaque
    EXPECT_EQ(Pixel(44, 32), kBlack);  // right half: transparent
    DestroyImmediate(&shaped.gameObject());

    // A sibling after the masked panel is not clipped, and a group at alpha 0 hides it.
    auto& free = MakeImage("free", canvas->transform(), {60, 60}, Color::red());
    Draw();
    // This pixel lay outside both kinds of mask above, so a stencil or clip left over from them
    // would keep it black.
    EXPECT_EQ(Pixel(5, 5), kRed);
    free.gameObject().AddComponent<CanvasGroup>().setAlpha(0);
    Draw();
    EXPECT_EQ(Pixel(5, 5), kBlack);
}

TEST_F(UIRenderTest, TextDrawsGlyphsInsideItsRectangleAndReportsItsSize) {
    auto& rt = MakeRect("t", canvas->transform(), {0, 0}, {60, 30});
    auto& t = rt.gameObject().AddComponent<Text>();
    t.setFontSize(20);
    t.setColor(Color::red());
    t.setAlignment(TextAnchor::MiddleCenter);
    t.setText("HH");
    Draw();
    int red = 0, outside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Color32 p = Pixel(x, y);
            // Counts a pixel once it is more than half red, which ignores the faint edges of
            // smoothed glyphs.
            bool lit = p.r > 128;
            // A 60 x 30 rectangle centred on the 64 x 64 screen: columns 2..61 and rows 17..46.
            bool inRect = x >= 2 && x < 62 && y >= 17 && y < 47;
            red += lit && inRect;
            outside += lit && !inRect;
        }
    // The limits are wide because the exact pixel count and text width depend on the font.
    EXPECT_GT(red, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(t.preferredWidth(), 15.f);
    EXPECT_LT(t.preferredWidth(), 60.f);
    t.setText("");
    Draw();
    EXPECT_EQ(Pixel(32, 32), kBlack);
}

// Positions and lengths are in UTF-16 units, not bytes or characters: a is unit 0, e-acute 1, the
// ice cream 2 and 3, and z 4. The 8 bytes of UTF-8 therefore count as 5.
TEST(TextUtf16, LengthsAndCutsCountSurrogatePairsAsTwo) {
    const std::string s = "a\xC3\xA9\xF0\x9F\x8D\xA6z";  // a, e-acute, ice cream (U+1F366), z
    EXPECT_EQ(Text::Utf16Length(s), 5);
    EXPECT_EQ(Text::Utf16Substring(s, 0, 2), "a\xC3\xA9");
    EXPECT_EQ(Text::Utf16Substring(s, 2, 2), "\xF0\x9F\x8D\xA6");
    // Unit 3 is the second half of the pair, and 3 + 5 runs past the end, so only z is left. A
    // start beyond the end, as in the next check, gives an empty string.
    EXPECT_EQ(Text::Utf16Substring(s, 3, 5), "z");  // a cut inside the pair drops it
    EXPECT_EQ(Text::Utf16Substring(s, 10, 2), "");
}

}  // namespace
