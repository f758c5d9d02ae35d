/*
 * Turns a string into glyph quads on a canvas mesh and answers layout questions about its size.
 * Setters store a value and mark what must be redone; OnPopulateMesh then runs LayoutText and
 * keeps the result in layout_, which mainTexture and layout() read, so both show the previous text
 * until the mesh is rebuilt. The preferred sizes run a layout of their own on each call and leave
 * layout_ alone. Settings is the one place where fields become layout input.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/core.h"
#include "engine/render/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Decodes one UTF-8 code point at `i` (advancing it); bad bytes read as one unit each.
char32_t Next(const std::string& s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the sequence length. For C3 A9, C3 >> 5 is 6, so n is 2, and
    // (3 << 6) | 0x29 gives 0xE9.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the string is read as one byte, so the loop below stays
    // inside the string.
    if (i + n > s.size()) n = 1;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    return cp;
}
}  // namespace

void Text::setText(const std::string& t) {
    // Setting the same text again costs no rebuild.
    if (t == text_) return;
    text_ = t;
    SetVerticesDirty();
    SetLayoutDirty();
}
void Text::setFont(std::shared_ptr<Font> f) {
    font_ = std::move(f);
    SetAllDirty();
}
void Text::setFontSize(int s) {
    // Size 0 is allowed and draws nothing, see OnPopulateMesh.
    fontSize_ = std::max(0, s);
    SetVerticesDirty();
    SetLayoutDirty();
}
void Text::setAlignment(TextAnchor a) {
    // Glyphs move inside the rectangle but the natural size stays, so layout is not marked.
    alignment_ = a;
    SetVerticesDirty();
}
void Text::setSupportRichText(bool r) {
    richText_ = r;
    SetVerticesDirty();
    SetLayoutDirty();
}
void Text::setLineSpacing(float s) {
    lineSpacing_ = s;
    SetVerticesDirty();
    SetLayoutDirty();
}
void Text::setHorizontalOverflow(HorizontalWrapMode m) {
    hOverflow_ = m;
    SetVerticesDirty();
    SetLayoutDirty();
}
void Text::setVerticalOverflow(VerticalWrapMode m) {
    vOverflow_ = m;
    SetVerticesDirty();
    SetLayoutDirty();
}
void Text::setResizeTextForBestFit(bool b) {
    bestFit_ = b;
    SetVerticesDirty();
    SetLayoutDirty();
}

float Text::Scale() const {
    Canvas* c = canvas();
    // The scale comes from the root canvas, also for text under a nested one. Without a canvas, or
    // with a scale of zero or less, 1 is used, so pixelsPerUnit stays positive.
    float s = c ? c->rootCanvas()->scaleFactor() : 1.f;
    return s > 0 ? s : 1.f;
}

TextSettings Text::Settings(Rect rect, bool forPreferred) const {
    TextSettings t;
    float s = Scale();
    t.font = font_;
    // Sizes are rasterised in pixels: 14 at scale 1.5 gives 21. Tiny results are raised to 1.
    t.fontSize = std::max(1, static_cast<int>(std::lround(fontSize_ * s)));
    t.color = color_;
    t.alignment = alignment_;
    t.rect = rect;
    t.richText = richText_;
    t.lineSpacing = lineSpacing_;
    // Natural size is measured without wrapping, truncation or best fit, which would tie the
    // answer to the current rectangle.
    t.horizontalOverflow = forPreferred ? HorizontalWrapMode::Overflow : hOverflow_;
    t.verticalOverflow = forPreferred ? VerticalWrapMode::Overflow : vOverflow_;
    t.pixelsPerUnit = s;
    t.bestFit = bestFit_ && !forPreferred;
    t.minSize = std::max(1, static_cast<int>(std::lround(resizeTextMinSize * s)));
    t.maxSize = std::max(1, static_cast<int>(std::lround(resizeTextMaxSize * s)));
    return t;
}

std::shared_ptr<Texture> Text::mainTexture() const {
    if (!layout_.pages.empty()) return layout_.pages.front();
    return nullptr;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    // Cleared before the early return, so an emptied text keeps no pages and mainTexture returns
    // null.
    layout_ = TextLayoutResult{};
    if (text_.empty() || fontSize_ <= 0) return;
    layout_ = LayoutText(text_, Settings(GetPixelAdjustedRect(), false));
    // One part per atlas page.
    for (size_t p = 0; p < layout_.pages.size(); ++p) {
        // Quads are gathered page by page so that each page's indices form one unbroken range, as
        // a sub-mesh with a single texture needs.
        auto first = static_cast<uint32_t>(vh.currentIndexCount());
        for (const TextGlyphQuad& q : layout_.quads) {
            if (q.page != static_cast<int>(p)) continue;
            int b = vh.currentVertCount();
            for (const Vertex& v : q.v) vh.AddVert(v.position, v.color, v.uv);
            vh.AddTriangle(b, b + 1, b + 2);
            vh.AddTriangle(b + 2, b + 3, b);
        }
        auto count = static_cast<uint32_t>(vh.currentIndexCount()) - first;
        if (count) DeclareSubMesh(first, count, layout_.pages[p]);
    }
}

float Text::preferredWidth() const {
    if (text_.empty()) return 0;
    return LayoutText(text_, Settings({0, 0, 0, 0}, true)).preferredWidth;
}

float Text::preferredHeight() const {
    if (text_.empty()) return 0;
    // Height depends on where lines break, so the current width and the real wrap mode are used;
    // the width must be settled before this is asked.
    Rect r = rectTransform().rect();
    TextSettings t = Settings({0, 0, r.width, 0}, true);
    t.horizontalOverflow = hOverflow_;
    return LayoutText(text_, t).preferredHeight;
}

int Text::Utf16Length(const std::string& s) {
    int n = 0;
    // Code points from 0x10000 up take a surrogate pair: a letter and an emoji give 1 + 2 = 3.
    for (size_t i = 0; i < s.size();) n += Next(s, i) >= 0x10000 ? 2 : 1;
    return n;
}

std::string Text::Utf16Substring(const std::string& s, int start, int length) {
    if (length <= 0) return {};
    std::string out;
    int unit = 0;
    for (size_t i = 0; i < s.size();) {
        size_t from = i;
        int w = Next(s, i) >= 0x10000 ? 2 : 1;
        // A code point is kept only if it fits whole. With a letter, an emoji and a letter, start
        // 1 and length 1 give an empty string, as the emoji covers units 1 and 2.
        if (unit >= start && unit + w <= start + length) out.append(s, from, i - from);
        unit += w;
        if (unit >= start + length) break;
    }
    return out;
}

}  // namespace engine
