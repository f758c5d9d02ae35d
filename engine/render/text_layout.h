// Text layout: turns a string into textured glyph quads inside a rectangle. The UI
// Text component and the world TextRenderer both draw what this returns.
//
// Rich text (when `richText`): <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>
// (white, black, red, green, blue, yellow, cyan, magenta, grey/gray, orange, clear),
// </color>, <size=N> (pixels), </size>; <b>, <i> and their closings are accepted and
// ignored. A tag that does not parse is shown as text.
//
// Geometry: `rect` is in local units with a lower-left origin (y up); one font pixel
// is 1 / pixelsPerUnit units. Lines break at '\n' and, with Wrap, before a word that
// would pass the right edge (a word longer than a line breaks between letters).
// With vertical Truncate, lines that do not fit entirely are dropped.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/render/render_queue.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    std::shared_ptr<Font> font;  // null: Font::Default()
    int fontSize = 14;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    Rect rect{0, 0, 100, 100};
    bool richText = true;
    float lineSpacing = 1.f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float pixelsPerUnit = 1.f;
    // Shrinks the size (down to minSize) until the text fits the rectangle.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
};

struct TextGlyphQuad {
    Vertex v[4];  // lower-left, lower-right, upper-right, upper-left
    int page = 0;
};

struct TextLayoutResult {
    std::vector<TextGlyphQuad> quads;
    std::vector<std::shared_ptr<Texture2D>> pages;  // atlas page of each quad's `page`
    float preferredWidth = 0;   // widest line, units
    float preferredHeight = 0;  // all lines, units
    int lineCount = 0;
    int fontSizeUsed = 0;
    bool truncated = false;
    // Adds the quads to a draw list, one item per atlas page, from `base`.
    void AddTo(DrawList& out, const DrawItem& base, const Mat4& localToWorld) const;
};

TextLayoutResult LayoutText(const std::string& text, const TextSettings& settings);
// The text with its rich-text tags removed.
std::string StripRichText(const std::string& text);

}  // namespace engine
