/*
 * Draws pictures from signed distance functions, which are negative inside a shape and positive
 * outside, in units of the picture's shorter side. The builders return closures that can be
 * combined, moved and turned before anything is drawn. Picture evaluates them at pixel centres,
 * turns the distance into edge coverage and blends the colour into a float buffer, so the order of
 * the drawing calls is the order of the layers. Text takes another path, through glyph bitmaps of
 * a system font that is loaded once. Conversion to bytes comes at the end, so the layers don't add
 * up rounding errors.
 */
#include "tools/assetgen/raster.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace assetgen {

namespace {
float Clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }
float Len(V2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
V2 Sub(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
constexpr float kPi = 3.14159265358979f;
}  // namespace

Col Hex(const std::string& s, bool* ok) {
    auto nib = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string h = s.size() && s[0] == '#' ? s.substr(1) : s;
    std::vector<int> v;
    for (char c : h) v.push_back(nib(c));
    // none_of holds for an empty string as well, so it is the length test that refuses it.
    bool good = std::none_of(v.begin(), v.end(), [](int n) { return n < 0; }) &&
                (h.size() == 3 || h.size() == 6 || h.size() == 8);
    if (ok) *ok = good;
    if (!good) return {0.5f, 0.5f, 0.5f, 1};
    // Dividing by 15 equals doubling the digit: 8 gives 8/15, the same as 0x88 / 255.
    if (h.size() == 3) return {v[0] / 15.f, v[1] / 15.f, v[2] / 15.f, 1};
    Col c{(v[0] * 16 + v[1]) / 255.f, (v[2] * 16 + v[3]) / 255.f, (v[4] * 16 + v[5]) / 255.f, 1};
    if (h.size() == 8) c.a = (v[6] * 16 + v[7]) / 255.f;
    return c;
}
Col Mix(Col a, Col b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The target takes the alpha of c, so only the colour shifts and translucency is kept.
Col Darken(Col c, float t) { return Mix(c, {0.12f, 0.07f, 0.1f, c.a}, t); }
Col Lighten(Col c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
Col WithAlpha(Col c, float a) {
    c.a = a;
    return c;
}

Sdf Circle(V2 c, float r) {
    return [=](V2 p) { return Len(Sub(p, c)) - r; };
}
// q is the point scaled to a unit circle, so k is 1 on the edge. Dividing by the gradient length
// turns that back into picture units: with rx=0.4, the point 0.44 along the x axis has k=1.1 and
// gradient 2.75, giving 0.1 * 1.1 / 2.75 = 0.04.
Sdf Ellipse(V2 c, float rx, float ry) {
    return [=](V2 p) {
        V2 q{(p.x - c.x) / rx, (p.y - c.y) / ry};
        float k = Len(q);
        // First-order correction keeps the outline width even on long ellipses.
        V2 g{q.x / rx, q.y / ry};
        float gl = Len(g);
        // At the centre the gradient vanishes and the division would fail, so the distance to the
        // nearest edge is returned directly.
        return gl > 1e-6f ? (k - 1) * k / gl : -std::min(rx, ry);
    };
}
// `half` includes the rounding: the core is shrunk by `round` and grown back, so the box keeps its
// size whatever the corner radius. The box is turned by turning the point the other way into its
// own axes.
Sdf Box(V2 c, V2 half, float round, float angleDeg) {
    float a = -angleDeg * kPi / 180.f, ca = std::cos(a), sa = std::sin(a);
    return [=](V2 p) {
        V2 d = Sub(p, c);
        V2 q{std::fabs(d.x * ca - d.y * sa) - half.x + round, std::fabs(d.x * sa + d.y * ca) - half.y + round};
        V2 m{std::max(q.x, 0.f), std::max(q.y, 0.f)};
        return Len(m) + std::min(std::max(q.x, q.y), 0.f) - round;
    };
}
Sdf Capsule(V2 a, V2 b, float r) {
    return [=](V2 p) {
        V2 pa = Sub(p, a), ba = Sub(b, a);
        float bb = Dot(ba, ba);
        // h is the nearest place on the segment, from 0 at a to 1 at b. When both ends coincide it
        // stays 0, and the shape is a circle.
        float h = bb > 0 ? Clamp01(Dot(pa, ba) / bb) : 0;
        return Len(Sub(pa, {ba.x * h, ba.y * h})) - r;
    };
}
// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips for
// each edge crossed, so the winding direction doesn't matter. The list must not be empty, as the
// first point is read straight away.
Sdf Poly(std::vector<V2> v) {
    return [v](V2 p) {
        float d = Dot(Sub(p, v[0]), Sub(p, v[0]));
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            V2 e = Sub(v[j], v[i]), w = Sub(p, v[i]);
            float h = Clamp01(Dot(w, e) / Dot(e, e));
            V2 b = Sub(w, {e.x * h, e.y * h});
            d = std::min(d, Dot(b, b));
            // One end of each edge's height span counts and the other doesn't, so a corner level
            // with the point isn't counted twice.
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
Sdf Star(V2 c, float rOut, float rIn, int n, float rotDeg) {
    std::vector<V2> pts;
    for (int i = 0; i < 2 * n; ++i) {
        // Tips and notches alternate in steps of 180 / n degrees, 36 for five tips. As y grows
        // downwards, the -90 puts the first tip at the top.
        float a = (rotDeg - 90.f) * kPi / 180.f + i * kPi / n;
        float r = i % 2 ? rIn : rOut;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Poly(pts);
}
Sdf Heart(V2 c, float s) {
    return Union({Circle({c.x - 0.42f * s, c.y - 0.2f * s}, 0.5f * s), Circle({c.x + 0.42f * s, c.y - 0.2f * s}, 0.5f * s),
                  Poly({{c.x - 0.86f * s, c.y}, {c.x + 0.86f * s, c.y}, {c.x, c.y + 0.95f * s}})});
}
// The minimum is negative where either shape is. Min and max keep the sign right, but away from
// the edge the value can differ from the true distance, which shows in wide outlines around joins.
Sdf Union(Sdf a, Sdf b) {
    return [=](V2 p) { return std::min(a(p), b(p)); };
}
Sdf Union(std::vector<Sdf> parts) {
    return [parts](V2 p) {
        // The large start value makes an empty list a shape that covers nothing.
        float d = 1e9f;
        for (auto& f : parts) d = std::min(d, f(p));
        return d;
    };
}
Sdf Subtract(Sdf a, Sdf b) {
    return [=](V2 p) { return std::max(a(p), -b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](V2 p) { return std::max(a(p), b(p)); };
}
// Lowering the distance moves the edge outwards, so a positive amount grows the shape and a
// negative one shrinks it.
Sdf Offset(Sdf a, float by) {
    return [=](V2 p) { return a(p) - by; };
}
Sdf Move(Sdf a, V2 by) {
    return [=](V2 p) { return a({p.x - by.x, p.y - by.y}); };
}
Sdf Rotate(Sdf a, V2 c, float angleDeg) {
    // The point is turned backwards, which turns the shape forwards: with y pointing down,
    // positive angles look clockwise.
    float r = -angleDeg * kPi / 180.f, cr = std::cos(r), sr = std::sin(r);
    return [=](V2 p) {
        V2 d = Sub(p, c);
        return a({c.x + d.x * cr - d.y * sr, c.y + d.x * sr + d.y * cr});
    };
}

Picture::Picture(int w, int h) : w_(w), h_(h), s_(static_cast<float>(std::min(w, h))), px_(static_cast<size_t>(w) * h, Col{0, 0, 0, 0}) {}

// Puts the origin in the middle and the shorter side between -0.5 and 0.5. A 512x256 picture has a
// scale of 256, so x runs from -1 to 1 and circles stay round.
V2 Picture::Unit(int x, int y) const { return {(x + 0.5f - w_ * 0.5f) / s_, (y + 0.5f - h_ * 0.5f) / s_}; }

// Colours are stored without being multiplied by alpha, so both sides are weighted by their alpha
// and divided by the result. White at 0.5 over opaque black gives alpha 1 and grey 0.5. The index
// isn't checked, so callers must stay inside the picture.
void Picture::Blend(int i, Col c, float cov) {
    float a = c.a * cov;
    if (a <= 0) return;
    Col& d = px_[static_cast<size_t>(i)];
    float oa = a + d.a * (1 - a);
    if (oa <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / oa;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / oa;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / oa;
    d.a = oa;
}

void Picture::Background(Col top, Col bottom) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) Blend(y * w_ + x, Mix(top, bottom, (y + 0.5f) / h_), 1);
}

void Picture::Paste(const Picture& src, V2 centre, float angleDeg) {
    const float r = angleDeg * kPi / 180.f, cr = std::cos(r), sr = std::sin(r);
    const float cx = centre.x * s_ + w_ * 0.5f, cy = centre.y * s_ + h_ * 0.5f;
    // Half the diagonal of the source bounds it at any angle; the extra pixel leaves room for the
    // soft edge.
    const float reach = 0.5f * std::sqrt(float(src.w_ * src.w_ + src.h_ * src.h_)) + 1;
    auto at = [&src](int x, int y) -> Col {
        if (x < 0 || y < 0 || x >= src.w_ || y >= src.h_) return {0, 0, 0, 0};
        return src.px_[static_cast<size_t>(y * src.w_ + x)];
    };
    for (int y = std::max(0, int(cy - reach)); y < std::min(h_, int(cy + reach) + 1); ++y)
        for (int x = std::max(0, int(cx - reach)); x < std::min(w_, int(cx + reach) + 1); ++x) {
            // Back into the source: undo the turn, then sample between its pixels.
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // The final -0.5 turns a position into an index, because the centre of pixel 0 lies at
            // 0.5.
            float u = dx * cr + dy * sr + src.w_ * 0.5f - 0.5f, v = -dx * sr + dy * cr + src.h_ * 0.5f - 0.5f;
            int x0 = int(std::floor(u)), y0 = int(std::floor(v));
            float fx = u - x0, fy = v - y0;
            Col c{0, 0, 0, 0};
            const Col q[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
            const float wgt[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            for (int k = 0; k < 4; ++k) {
                // Colours are weighted by alpha so that transparent neighbours, which are stored
                // as black, don't darken the border; the sum is divided by its alpha again before
                // blending.
                float a = q[k].a * wgt[k];
                c.r += q[k].r * a, c.g += q[k].g * a, c.b += q[k].b * a, c.a += a;
            }
            if (c.a <= 0) continue;
            c.r /= c.a, c.g /= c.a, c.b /= c.a;
            Blend(y * w_ + x, c, 1);
        }
}

// The distance times the scale is in pixels, so coverage is 0.5 on the edge, full half a pixel
// inside and zero half a pixel outside.
void Picture::Flat(const Sdf& f, Col fill) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) Blend(y * w_ + x, fill, Clamp01(0.5f - f(Unit(x, y)) * s_));
}

void Picture::FlatClipped(const Sdf& f, const Sdf& clip, Col fill) { Flat(Intersect(f, clip), fill); }

// Works in two passes because the shading and the highlight need the extent of the shape first.
// The first pass stores each distance and the box around the inside, and the second lays down
// outline, fill and highlight from the stored values.
void Picture::Part(const Sdf& f, Col fill, const PartStyle& st) {
    std::vector<float> d(px_.size());
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            V2 u = Unit(x, y);
            float v = f(u);
            d[static_cast<size_t>(y * w_ + x)] = v;
            if (v < 0) {
                x0 = std::min(x0, u.x), x1 = std::max(x1, u.x);
                y0 = std::min(y0, u.y), y1 = std::max(y1, u.y);
            }
        }
    // The box is still inverted when no pixel centre lies inside, so a shape that is too small or
    // off the picture draws nothing, not even its outline.
    if (x1 < x0) return;
    // Keeps lines at least 1.3 pixels wide: at 64 pixels that is about 0.02, whatever the style
    // asks for.
    float ow = std::max(st.outlineWidth, 1.3f / s_);
    // A negative red means no outline colour was chosen, and a dark shade of the fill is used.
    Col line = st.outlineColour.r < 0 ? WithAlpha(Darken(fill, 0.62f), fill.a) : st.outlineColour;
    float bw = x1 - x0, bh = y1 - y0;
    Col top = st.shade ? Lighten(fill, 0.18f) : fill, bottom = st.shade ? Darken(fill, 0.16f) : fill;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            int i = y * w_ + x;
            float v = d[static_cast<size_t>(i)];
            if (v * s_ > ow * s_ + 1) continue;
            V2 u = Unit(x, y);
            if (st.outline) Blend(i, line, Clamp01(0.5f - (v - ow) * s_));
            // The outline is painted as a solid shape reaching ow beyond the edge, and the fill
            // then covers all but its rim. Ending the fill half a width inside the edge leaves a
            // line about 1.5 * ow thick. Under a translucent fill the line colour shows through.
            float inner = st.outline ? v + ow * 0.5f : v;
            float t = bh > 0 ? Clamp01((u.y - y0) / bh) : 0;
            Blend(i, Mix(top, bottom, t), Clamp01(0.5f - inner * s_));
            if (st.highlight && bw > 0 && bh > 0) {
                V2 q{(u.x - (x0 + 0.3f * bw)) / (0.17f * bw), (u.y - (y0 + 0.24f * bh)) / (0.09f * bh)};
                float e = Len(q) - 1;
                // The first factor softens the border of the ellipse, scaling e roughly back into
                // pixels; the second keeps the shine at least about 1.6 outline widths inside the
                // shape.
                float cov = Clamp01(0.5f - e * 0.09f * std::min(bw, bh) * s_) * Clamp01(0.5f - (v + ow * 1.6f) * s_);
                Blend(i, {1, 1, 1, 0.5f * fill.a}, cov);
            }
        }
}

namespace {
// stb keeps a pointer into `data` inside `info`, so the bytes must not be moved or changed once
// the font is initialised.
struct Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
};
const Font& LabelFont() {
    static Font f;
    static std::once_flag once;
    // Pictures are drawn on several threads, so the first caller loads the font while the others
    // wait, and afterwards it is only read. A file that opens but doesn't parse leads on to the
    // next path.
    std::call_once(once, [] {
        for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
            std::ifstream in(p, std::ios::binary);
            if (!in) continue;
            f.data.assign(std::istreambuf_iterator<char>(in), {});
            if (stbtt_InitFont(&f.info, f.data.data(), stbtt_GetFontOffsetForIndex(f.data.data(), 0))) {
                f.ok = true;
                break;
            }
        }
    });
    return f;
}
}  // namespace

bool LabelFontAvailable() { return LabelFont().ok; }

// Each byte of the text is taken as one code point, so characters beyond Latin-1 can't be shown.
// Without a font the call draws nothing.
void Picture::Label(const std::string& text, V2 c, float height, Col fill, Col outline) {
    const Font& font = LabelFont();
    if (!font.ok || text.empty()) return;
    float px = height * s_;
    float scale = stbtt_ScaleForPixelHeight(&font.info, px);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &gap);
    // Measure, then shrink to fit the width.
    auto measure = [&](float sc) {
        float w = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            int adv, lsb;
            stbtt_GetCodepointHMetrics(&font.info, static_cast<unsigned char>(text[i]), &adv, &lsb);
            w += adv * sc;
            if (i + 1 < text.size())
                w += stbtt_GetCodepointKernAdvance(&font.info, static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1])) * sc;
        }
        return w;
    };
    float width = measure(scale);
    if (width > w_ * 0.92f) {
        scale *= w_ * 0.92f / width;
        // px shrinks along with the scale so the outline radius below stays in proportion. Text
        // 400 wide on a 256 picture is cut to 235.5, a factor of about 0.59.
        px *= w_ * 0.92f / width;
        width = measure(scale);
    }
    // Collects the whole text before painting, so the outline of one letter can't cover its
    // neighbour. Overlapping glyphs keep the larger coverage instead of adding up.
    std::vector<float> mask(px_.size(), 0);
    float penX = (c.x * s_ + w_ * 0.5f) - width * 0.5f;
    // Descent is negative in stb, so half the sum of both moves the baseline down from the centre
    // just enough to centre the line.
    float base = (c.y * s_ + h_ * 0.5f) + (ascent + descent) * scale * 0.5f;
    for (size_t i = 0; i < text.size(); ++i) {
        int cp = static_cast<unsigned char>(text[i]);
        int gw, gh, xo, yo;
        // The fraction of the pen position goes into the glyph rendering and the whole part is
        // added when it is copied, which keeps the letter spacing even.
        unsigned char* bmp = stbtt_GetCodepointBitmapSubpixel(&font.info, scale, scale, penX - std::floor(penX), 0, cp, &gw, &gh, &xo, &yo);
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x) {
                int X = static_cast<int>(std::floor(penX)) + xo + x, Y = static_cast<int>(base) + yo + y;
                if (X < 0 || Y < 0 || X >= w_ || Y >= h_) continue;
                float& m = mask[static_cast<size_t>(Y * w_ + X)];
                m = std::max(m, bmp[y * gw + x] / 255.f);
            }
        stbtt_FreeBitmap(bmp, nullptr);
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&font.info, cp, &adv, &lsb);
        penX += adv * scale;
        if (i + 1 < text.size()) penX += stbtt_GetCodepointKernAdvance(&font.info, cp, static_cast<unsigned char>(text[i + 1])) * scale;
    }
    // The outline is 9 % of the text height, rounded down but at least one pixel: 64 gives 5.
    // Every pixel then searches a square of 2r + 1 on a side, 121 places for r=5, so large labels
    // get slow.
    int r = std::max(1, static_cast<int>(px * 0.09f));
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float m = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    // Leaves out the corners of the square, so the outline grows round and not
                    // blocky.
                    if (dx * dx + dy * dy > r * r) continue;
                    int X = x + dx, Y = y + dy;
                    if (X >= 0 && Y >= 0 && X < w_ && Y < h_) m = std::max(m, mask[static_cast<size_t>(Y * w_ + X)]);
                }
            Blend(y * w_ + x, outline, m);
        }
    for (size_t i = 0; i < mask.size(); ++i) Blend(static_cast<int>(i), fill, mask[i]);
}

std::vector<uint8_t> Picture::RGBA8() const {
    std::vector<uint8_t> out(px_.size() * 4);
    // Clamping comes before the conversion, since a value outside 0..1 would wrap in a byte.
    // Rounding takes 0.5 to 128. Alpha stays separate from the colour, as PNG expects.
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); };
    for (size_t i = 0; i < px_.size(); ++i) {
        out[i * 4 + 0] = q(px_[i].r);
        out[i * 4 + 1] = q(px_[i].g);
        out[i * 4 + 2] = q(px_[i].b);
        out[i * 4 + 3] = q(px_[i].a);
    }
    return out;
}

}  // namespace assetgen
