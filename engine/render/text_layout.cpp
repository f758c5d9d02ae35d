/*
 * Turns UTF-8 text with optional colour and size tags into textured quads inside a rectangle. Text
 * is decoded, tags become a colour and size per character, and the characters are broken into
 * lines measured in font pixels; best fit repeats this at smaller sizes. LayoutText then drops
 * lines that do not fit, aligns the rest and divides by pixels per unit to get local units. AddTo
 * transforms the finished quads and groups them by atlas page, while StripRichText uses the same
 * parser to write the characters back without tags.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace engine {

namespace {
struct Ch {
    char32_t cp;
    Color color;
    int size;
};

// Decodes UTF-8; bad bytes become U+FFFD.
std::vector<char32_t> Decode(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length, 0 meaning that it cannot start one. Bytes C3 A9
        // give n = 2 and cp = 3, then (3 << 6) | 0x29 = U+00E9.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Also catches a sequence cut off by the end of the string, so the loop below stays inside
        // it.
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // A broken sequence skips only its first byte, so a good character after it survives: C3
        // 41 gives U+FFFD and then "A".
        i += ok ? n : 1;
    }
    return out;
}

// Writes out only on success. "green" is the half-bright one and "lime" is full green.
bool ParseColor(const std::string& v, Color& out) {
    static const std::map<std::string, Color> names{
        {"white", Color::white()}, {"black", Color::black()}, {"red", Color::red()}, {"green", Color(0, 0.5f, 0, 1)},
        {"lime", Color::green()}, {"blue", Color::blue()}, {"yellow", Color(1, 1, 0, 1)}, {"cyan", Color(0, 1, 1, 1)},
        {"magenta", Color(1, 0, 1, 1)}, {"grey", Color::gray()}, {"gray", Color::gray()},
        {"orange", Color(1, 0.65f, 0, 1)}, {"clear", Color::clear()}};
    std::string s = v;
    // The length test stops a lone quote from matching itself as both ends.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    if (!s.empty() && s[0] == '#') {
        std::string h = s.substr(1);
        if ((h.size() != 6 && h.size() != 8) || !std::all_of(h.begin(), h.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return false;
        // Reads the digit pair number i: "80" is 128, or about 0.5. Six digits get full alpha.
        auto byte = [&](int i) { return static_cast<float>(std::strtol(h.substr(i * 2, 2).c_str(), nullptr, 16)) / 255.f; };
        out = Color(byte(0), byte(1), byte(2), h.size() == 8 ? byte(3) : 1.f);
        return true;
    }
    std::string lower;
    for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = names.find(lower);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

std::string Ascii(const std::vector<char32_t>& cps, size_t a, size_t b) {
    std::string s;
    // One output byte per character; the "?" stands in for anything outside ASCII, so such a tag
    // matches no known name.
    for (size_t i = a; i < b; ++i) s += cps[i] < 0x80 ? static_cast<char>(cps[i]) : '?';
    return s;
}

// Rich text to characters with their colour and size.
std::vector<Ch> Parse(const std::string& text, const TextSettings& st, int baseSize) {
    auto cps = Decode(text);
    std::vector<Ch> out;
    // Two stacks hold the open colour and size tags. Their bottom entry is the base style and is
    // not popped, so a stray closing tag vanishes without effect and back() is valid throughout.
    std::vector<Color> colors{st.color};
    std::vector<int> sizes{baseSize};
    // Keeps tagged sizes in proportion when best fit shrinks the text: font size 40 laid out at 20
    // gives 0.5, so a size tag of 60 becomes 30.
    float scale = st.fontSize > 0 ? static_cast<float>(baseSize) / st.fontSize : 1.f;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (st.richText && cps[i] == U'<') {
            // Stopping at a second "<" lets a plain less-than sign be printed while a real tag
            // after it is still recognised.
            size_t close = i + 1;
            while (close < cps.size() && cps[close] != U'>' && cps[close] != U'<') ++close;
            if (close < cps.size() && cps[close] == U'>') {
                std::string tag = Ascii(cps, i + 1, close);
                bool handled = true;
                // Bold and italic tags are removed from the text but change nothing in its look.
                if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
                } else if (tag.rfind("color=", 0) == 0) {
                    Color c;
                    if (ParseColor(tag.substr(6), c)) colors.push_back(c);
                    else handled = false;
                } else if (tag == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    long n = std::strtol(tag.c_str() + 5, &end, 10);
                    // The number must fill the whole value, so "20px" is refused and the tag is
                    // printed as ordinary text.
                    if (end && *end == 0 && n > 0 && n <= 512) sizes.push_back(std::max(1, static_cast<int>(n * scale)));
                    else handled = false;
                } else if (tag == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close;
                    continue;
                }
            }
        }
        out.push_back({cps[i], colors.back(), sizes.back()});
    }
    return out;
}

struct Line {
    size_t begin = 0, end = 0;  // characters [begin, end)
    float width = 0;            // font pixels
    float height = 0;           // line advance
    float ascent = 0;
};

struct Laid {
    std::vector<Ch> chars;
    std::vector<Line> lines;
    float width = 0, height = 0;
};

// Breaks lines greedily, working in font pixels throughout. Runs again for each size that best fit
// tries, because tag sizes and glyph advances depend on it.
Laid Layout(const std::string& text, const TextSettings& st, Font& font, int size) {
    Laid L;
    L.chars = Parse(text, st, size);
    float maxW = st.rect.width * st.pixelsPerUnit;
    bool wrap = st.horizontalOverflow == HorizontalWrapMode::Wrap && maxW > 0;
    auto adv = [&](const Ch& c) { return static_cast<float>(font.GetGlyph(c.cp, c.size).advance); };
    size_t n = L.chars.size(), start = 0;
    auto push = [&](size_t b, size_t e) {
        Line ln;
        ln.begin = b;
        ln.end = e;
        int maxSize = 0;
        for (size_t i = b; i < e; ++i) {
            if (L.chars[i].cp == U'\n') continue;
            ln.width += adv(L.chars[i]);
            maxSize = std::max(maxSize, L.chars[i].size);
        }
        // Trailing spaces do not count toward alignment.
        for (size_t i = e; i > b && L.chars[i - 1].cp == U' '; --i) ln.width -= adv(L.chars[i - 1]);
        // An empty line has no characters to measure, so it takes its height from the base size.
        if (maxSize == 0) maxSize = size;
        auto m = font.GetMetrics(maxSize);
        ln.height = m.lineSkip * st.lineSpacing;
        ln.ascent = static_cast<float>(m.ascent);
        L.lines.push_back(ln);
    };
    // The "<=" gives text ending in a newline a last empty line: "a\n" makes two lines, and empty
    // text makes one.
    while (start <= n) {
        float w = 0;
        size_t i = start, lastSpace = std::string::npos;
        bool broke = false;
        for (; i < n; ++i) {
            const Ch& c = L.chars[i];
            if (c.cp == U'\n') {
                push(start, i);
                start = i + 1;
                broke = true;
                break;
            }
            float a = adv(c);
            // Spaces may hang over the edge without causing a break. The i > start test puts at
            // least one character on each wrapped line, without which a very narrow box would loop
            // forever. The 0.01 absorbs rounding.
            if (wrap && c.cp != U' ' && w + a > maxW + 0.01f && i > start) {
                // Breaks after the last space, or inside the word when the line has none. With
                // width 50 and advances of 10, "aaa bbb" overflows at the second "b" and is cut
                // before the first.
                size_t cut = lastSpace != std::string::npos ? lastSpace + 1 : i;
                push(start, cut);
                start = cut;
                broke = true;
                break;
            }
            if (c.cp == U' ') lastSpace = i;
            w += a;
        }
        if (!broke) {
            push(start, n);
            break;
        }
    }
    for (auto& ln : L.lines) {
        L.width = std::max(L.width, ln.width);
        L.height += ln.height;
    }
    return L;
}
}  // namespace

std::string StripRichText(const std::string& text) {
    TextSettings st;
    // Matches the base size passed below, so the size scale is 1; sizes do not affect the result
    // anyway.
    st.fontSize = 1;
    std::string out;
    for (const Ch& c : Parse(text, st, 1)) {
        char32_t cp = c.cp;
        if (cp < 0x80) out += static_cast<char>(cp);
        else if (cp < 0x800) {
            // Re-encodes by code point range: U+00E9 becomes C3 A9. Bytes that failed to decode
            // come out as U+FFFD in three bytes.
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

TextLayoutResult LayoutText(const std::string& text, const TextSettings& st) {
    TextLayoutResult R;
    std::shared_ptr<Font> font = IsAlive(st.font) ? st.font : Font::Default();
    // An unusable font gives an empty result with no pages or quads.
    if (!font->usable()) return R;
    float ppu = st.pixelsPerUnit > 0 ? st.pixelsPerUnit : 1.f;
    // Best fit starts at the largest size and ignores fontSize here; Parse still uses fontSize to
    // scale the tags.
    int size = std::clamp(st.bestFit ? std::max(st.maxSize, 1) : st.fontSize, 1, 512);
    Laid L = Layout(text, st, *font, size);
    if (st.bestFit) {
        int minSize = std::clamp(st.minSize, 1, size);
        // Lays the whole text out again for each step, up to 31 times for sizes 40 to 10. Width is
        // tested only in Overflow mode, since wrapping already limits it. The smallest size is
        // accepted even if the text still does not fit.
        while (size > minSize && (L.height > st.rect.height * ppu + 0.01f ||
                                  (st.horizontalOverflow == HorizontalWrapMode::Overflow &&
                                   L.width > st.rect.width * ppu + 0.01f))) {
            --size;
            L = Layout(text, st, *font, size);
        }
    }
    R.fontSizeUsed = size;
    // Measured before truncation, so the preferred size includes lines that are dropped below.
    R.preferredWidth = L.width / ppu;
    R.preferredHeight = L.height / ppu;

    // Lines kept under vertical truncation.
    size_t kept = L.lines.size();
    float boxH = st.rect.height * ppu;
    if (st.verticalOverflow == VerticalWrapMode::Truncate) {
        float h = 0;
        kept = 0;
        for (auto& ln : L.lines) {
            // A line is kept only if its full height fits: a box of 50 keeps two lines of 20. A
            // first line taller than the box leaves none.
            if (h + ln.height > boxH + 0.01f && kept > 0) break;
            if (h + ln.height > boxH + 0.01f && kept == 0) break;
            h += ln.height;
            ++kept;
        }
        R.truncated = kept < L.lines.size();
    }
    float blockH = 0;
    for (size_t i = 0; i < kept; ++i) blockH += L.lines[i].height;
    R.lineCount = static_cast<int>(kept);

    // The alignment value is row * 3 + column, so 5 means column 2 (right) and row 1 (middle).
    int col = static_cast<int>(st.alignment) % 3, row = static_cast<int>(st.alignment) / 3;
    float boxW = st.rect.width * ppu;
    // A block of 40 in a box of 100 centres with its top at 70, leaving 30 above and below.
    float top = row == 0 ? boxH : row == 1 ? (boxH + blockH) * 0.5f : blockH;  // pixels above rect bottom
    R.pages = font->pages();
    float y = top;
    for (size_t li = 0; li < kept; ++li) {
        const Line& ln = L.lines[li];
        float baseline = y - ln.ascent;
        float x = col == 0 ? 0.f : col == 1 ? (boxW - ln.width) * 0.5f : boxW - ln.width;
        for (size_t i = ln.begin; i < ln.end; ++i) {
            const Ch& c = L.chars[i];
            if (c.cp == U'\n') continue;
            const Font::Glyph& g = font->GetGlyph(c.cp, c.size);
            // A glyph without a page gets no quad but still moves x forward below.
            if (g.page >= 0) {
                auto m = font->GetMetrics(c.size);
                // The baseline belongs to the line and the ascent to the character, so mixed sizes
                // stand on one baseline: with y 70 and line ascent 20 it is 50, and a character of
                // ascent 10 has its top at 60.
                float cellTop = baseline + static_cast<float>(m.ascent);
                float x0 = st.rect.x + x / ppu, x1 = st.rect.x + (x + g.atlasRect.width) / ppu;
                float y1 = st.rect.y + cellTop / ppu, y0 = st.rect.y + (cellTop - g.atlasRect.height) / ppu;
                const auto& page = font->pages()[static_cast<size_t>(g.page)];
                float pw = static_cast<float>(page->width()), ph = static_cast<float>(page->height());
                float u0 = g.atlasRect.x / pw, u1 = g.atlasRect.xMax() / pw;
                float v0 = g.atlasRect.y / ph, v1 = g.atlasRect.yMax() / ph;
                Color32 cc = Color32::From(c.color);
                TextGlyphQuad q;
                q.page = g.page;
                // Corners run lower-left, lower-right, upper-right, upper-left; the index pattern
                // in AddTo relies on this order.
                q.v[0] = {{x0, y0, 0}, {u0, v0}, cc};
                q.v[1] = {{x1, y0, 0}, {u1, v0}, cc};
                q.v[2] = {{x1, y1, 0}, {u1, v1}, cc};
                q.v[3] = {{x0, y1, 0}, {u0, v1}, cc};
                R.quads.push_back(q);
            }
            x += static_cast<float>(g.advance);
        }
        y -= ln.height;
    }
    // Read again so that the list matches the font after the last GetGlyph call, as AddTo looks
    // textures up by page number.
    R.pages = font->pages();
    return R;
}

void TextLayoutResult::AddTo(DrawList& out, const DrawItem& base, const Mat4& m) const {
    // A draw item carries one texture, so each page with quads becomes its own item; pages without
    // any add nothing.
    for (size_t p = 0; p < pages.size(); ++p) {
        std::vector<Vertex> vs;
        std::vector<uint32_t> idx;
        for (const auto& q : quads) {
            if (q.page != static_cast<int>(p)) continue;
            uint32_t b = static_cast<uint32_t>(vs.size());
            for (const Vertex& v : q.v) vs.push_back({m.MultiplyPoint(v.position), v.uv, v.color});
            // Two triangles share the diagonal from corner 0 to corner 2. The second quad has b =
            // 4 and gives 4, 5, 6, 6, 7, 4.
            idx.insert(idx.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
        }
        if (vs.empty()) continue;
        DrawItem item = base;
        item.texture = pages[p];
        out.Add(item, vs, idx);
    }
}

}  // namespace engine
