/*
 * Checks text layout by its measurable results: quad positions, colours, line counts and the font
 * size used. A settings box goes into the layout call, which returns one quad per drawn character
 * along with the atlas pages the quads point into. The cases cover placement, wrapping,
 * truncation, rich text tags and best fit, mostly by bounds instead of exact glyph positions, so
 * they depend little on the font's metrics.
 */
#include <gtest/gtest.h>

#include "engine/render/text_layout.h"

using namespace engine;

namespace {
TextSettings Box(float w, float h, int size = 20) {
    TextSettings s;
    s.rect = Rect(0, 0, w, h);
    s.fontSize = size;
    return s;
}
}  // namespace

TEST(TextLayout, GlyphsLieInsideTheRectangleAndAreNotEmpty) {
    // Every check here needs real glyphs, so the test stops at once if the default font cannot be
    // used.
    ASSERT_TRUE(Font::Default()->usable()) << "fonts-dejavu-core is missing";
    auto r = LayoutText("Hello", Box(200, 50));
    ASSERT_EQ(r.quads.size(), 5u);
    EXPECT_EQ(r.lineCount, 1);
    for (const auto& q : r.quads) {
        EXPECT_GE(q.v[0].position.x, 0.f);
        EXPECT_LE(q.v[2].position.x, 200.f);
        EXPECT_LE(q.v[2].position.y, 50.f + 1e-3f);
        EXPECT_GE(q.v[0].position.y, 0.f);
    }
    // The atlas holds coverage for the glyph of 'H'.
    const auto& q = r.quads[0];
    const auto& page = r.pages[static_cast<size_t>(q.page)];
    // Corners 0 and 2 are opposite, so their texture coordinates scaled by the page size give the
    // glyph's pixel box in the atlas.
    int x0 = static_cast<int>(q.v[0].uv.x * page->width()), x1 = static_cast<int>(q.v[2].uv.x * page->width());
    int y0 = static_cast<int>(q.v[0].uv.y * page->height()), y1 = static_cast<int>(q.v[2].uv.y * page->height());
    int covered = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) covered += page->GetPixel32(x, y).a > 128;
    EXPECT_GT(covered, 20);
}

TEST(TextLayout, AlignmentWrappingAndTruncation) {
    auto left = LayoutText("ab", Box(300, 100));
    auto s = Box(300, 100);
    s.alignment = TextAnchor::LowerRight;
    auto right = LayoutText("ab", s);
    ASSERT_EQ(right.quads.size(), 2u);
    EXPECT_GT(right.quads[0].v[0].position.x, left.quads[0].v[0].position.x + 200);
    // y grows upwards, so lower alignment means a smaller y.
    EXPECT_LT(right.quads[0].v[0].position.y, left.quads[0].v[0].position.y - 40);

    auto wrapped = LayoutText("one two three four five six", Box(80, 1000));
    EXPECT_GE(wrapped.lineCount, 3);
    for (const auto& q : wrapped.quads) EXPECT_LE(q.v[1].position.x, 80.f + 2.f);

    auto overflow = Box(80, 1000);
    overflow.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(LayoutText("one two three four five six", overflow).lineCount, 1);

    auto truncated = LayoutText("a\nb\nc\nd", Box(100, 50));  // room for two lines of 20 px
    EXPECT_TRUE(truncated.truncated);
    EXPECT_EQ(truncated.lineCount, 2);
    // Line breaks produce no quads, so two lines of one letter give two.
    EXPECT_EQ(truncated.quads.size(), 2u);
}

TEST(TextLayout, RichTextColourAndSizeTags) {
    auto r = LayoutText("a<color=#ff0000>b</color><size=40>c</size><color=blue>d", Box(400, 100));
    ASSERT_EQ(r.quads.size(), 4u);
    EXPECT_EQ(r.quads[0].v[0].color, Color32(255, 255, 255, 255));
    EXPECT_EQ(r.quads[1].v[0].color, Color32(255, 0, 0, 255));
    // The blue tag is never closed and still colours the text up to the end.
    EXPECT_EQ(r.quads[3].v[0].color, Color32(0, 0, 255, 255));
    float hA = r.quads[0].v[2].position.y - r.quads[0].v[0].position.y;
    float hC = r.quads[2].v[2].position.y - r.quads[2].v[0].position.y;
    // Size 40 is twice the default 20; the factor 1.6 leaves room for the different shapes of the
    // letters.
    EXPECT_GT(hC, hA * 1.6f);
    // Malformed tags stay as text; without rich text every tag is text.
    EXPECT_EQ(StripRichText("<color=nope>x</color><b>y</b>"), "<color=nope>xy");
    auto plain = Box(400, 100);
    plain.richText = false;
    // With rich text off, all eight characters of the string are drawn.
    EXPECT_EQ(LayoutText("<b>x</b>", plain).quads.size(), 8u);
}

TEST(TextLayout, BestFitShrinksUntilTheTextFits) {
    auto s = Box(60, 30, 20);
    s.bestFit = true;
    s.minSize = 4;
    s.maxSize = 40;
    auto r = LayoutText("fit me in here please", s);
    // The limits run from 4 to 40, but at 20 the text does not fit the 60 x 30 box, so the chosen
    // size must be smaller.
    EXPECT_LT(r.fontSizeUsed, 20);
    EXPECT_FALSE(r.truncated);
    EXPECT_LE(r.preferredHeight, 30.f + 0.01f);
}
