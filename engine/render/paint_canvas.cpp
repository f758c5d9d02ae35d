/*
 * Rasterises shapes, textures and other canvases into a CPU pixel array stored row by row from the
 * bottom. Solid shapes share FillSpan, which scans a bounding box and asks a per-shape test about
 * each pixel centre; stamps instead map each covered centre back into their source. Writes end in
 * MarkDirty, which raises the version and leaves the upload to the next texture() call. New code
 * that writes pixels_ directly must call it too, or the texture keeps the old picture.
 */
#include "engine/render/paint_canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Twice the signed area of triangle a, b, p: positive when p lies left of the line from a to b,
// zero on it. For a = (0, 0), b = (4, 0), p = (1, 2) it is 4 * 2 - 0 = 8.
float Edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Accepts either winding, and points exactly on an edge count as inside. Two triangles filled by
// separate calls therefore both paint a pixel centre on their common edge.
bool InTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    float e0 = Edge(a, b, p), e1 = Edge(b, c, p), e2 = Edge(c, a, p);
    return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
}
// Must be tested before InTriangle: when all three corners coincide, each edge value is zero for
// any p and every point would seem to be inside.
bool Degenerate(Vec2 a, Vec2 b, Vec2 c) { return std::fabs(Edge(a, b, c)) < 1e-9f; }
}  // namespace

// The pixel array is sized from the clamped members, which are declared before it and so
// initialised first. A request for 0 x 0 gives one pixel.
PaintCanvas::PaintCanvas(int width, int height, Color32 fill)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

Color32 PaintCanvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void PaintCanvas::set(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
    MarkDirty();
}

void PaintCanvas::Clear(Color32 c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
    MarkDirty();
}

// The texture is not touched here; texture() notices the different size and reinitialises it.
void PaintCanvas::Resize(int width, int height, Color32 fill) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * height_, fill);
    MarkDirty();
}

void PaintCanvas::CopyFrom(const Texture2D& source) {
    // An unusable source leaves the canvas and its version as they were.
    if (!source.alive() || !source.isReadable()) return;
    if (source.width() == width_ && source.height() == height_) {
        pixels_ = source.GetPixels32();
    } else {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                pixels_[static_cast<size_t>(y) * width_ + x] = Color32::From(
                    source.GetPixelBilinear((x + 0.5f) / width_, (y + 0.5f) / height_));
    }
    MarkDirty();
}

void PaintCanvas::CopyFrom(const PaintCanvas& source) {
    if (&source == this) return;
    if (source.width_ == width_ && source.height_ == height_) {
        pixels_ = source.pixels_;
        MarkDirty();
        return;
    }
    // Canvases of different size are scaled through DrawCanvas, which picks the nearest pixel,
    // whereas the texture overload above samples bilinearly.
    Clear(Color32{});
    DrawCanvas(source, Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)), Color::white(),
               BlendState::Opaque());
}

void PaintCanvas::BlendPixel(int x, int y, const Color& c, BlendState blend, float cutoff) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (cutoff > 0 && c.a < cutoff) return;
    Color32& d = pixels_[static_cast<size_t>(y) * width_ + x];
    d = Color32::From(Blend(c, d.toColor(), blend));
    MarkDirty();
}

void PaintCanvas::DrawTexture(const Texture2D& source, Rect dst, const Color& tint, BlendState blend, float cutoff,
                              Vec4 uv) {
    if (!source.alive() || !source.isReadable() || dst.width <= 0 || dst.height <= 0) return;
    int x0 = std::max(0, static_cast<int>(std::floor(dst.x))), y0 = std::max(0, static_cast<int>(std::floor(dst.y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(dst.xMax())));
    int y1 = std::min(height_, static_cast<int>(std::ceil(dst.yMax())));
    bool point = source.filterMode() == FilterMode::Point;
    for (int y = y0; y < y1; ++y) {
        float cy = y + 0.5f;
        // The loop bounds are rounded outward, so border pixels need this centre test. With dst.y
        // = 0.6, row 0 is visited but its centre 0.5 lies outside. The upper end is exclusive, so
        // stamps that abut do not both paint a row.
        if (cy < dst.y || cy >= dst.yMax()) continue;
        float v = uv.y + (uv.w - uv.y) * (cy - dst.y) / dst.height;
        for (int x = x0; x < x1; ++x) {
            float cx = x + 0.5f;
            if (cx < dst.x || cx >= dst.xMax()) continue;
            // Maps the centre into the chosen uv range. For dst.x = 2, width 4 and the full range,
            // pixel 2 gives 0.5 / 4 = 0.125, which is texel 1 of a source 8 wide. Swapping uMin
            // and uMax mirrors the stamp.
            float u = uv.x + (uv.z - uv.x) * (cx - dst.x) / dst.width;
            Color s = point ? source.GetPixel32(static_cast<int>(std::floor(u * source.width())),
                                                static_cast<int>(std::floor(v * source.height())))
                                  .toColor()
                            : source.GetPixelBilinear(u, v);
            s = s * tint;
            // Tested after tinting, so a faint tint can push the whole stamp below the cutoff.
            if (cutoff > 0 && s.a < cutoff) continue;
            Color32& d = pixels_[static_cast<size_t>(y) * width_ + x];
            d = Color32::From(Blend(s, d.toColor(), blend));
        }
    }
    MarkDirty();
}

void PaintCanvas::DrawCanvas(const PaintCanvas& source, Rect dst, const Color& tint, BlendState blend, float cutoff) {
    if (dst.width <= 0 || dst.height <= 0) return;
    // Drawing a canvas onto itself reads from a snapshot; otherwise pixels already painted would
    // be sampled again as source. In the other case this is just a one-pixel placeholder.
    PaintCanvas copy = &source == this ? source : PaintCanvas(0, 0);
    const PaintCanvas& src = &source == this ? copy : source;
    int x0 = std::max(0, static_cast<int>(std::floor(dst.x))), y0 = std::max(0, static_cast<int>(std::floor(dst.y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(dst.xMax())));
    int y1 = std::min(height_, static_cast<int>(std::ceil(dst.yMax())));
    for (int y = y0; y < y1; ++y) {
        float cy = y + 0.5f;
        if (cy < dst.y || cy >= dst.yMax()) continue;
        // The clamp catches float rounding that would land on src.height_, one past the last row.
        int sy = std::clamp(static_cast<int>(std::floor((cy - dst.y) / dst.height * src.height_)), 0, src.height_ - 1);
        for (int x = x0; x < x1; ++x) {
            float cx = x + 0.5f;
            if (cx < dst.x || cx >= dst.xMax()) continue;
            int sx = std::clamp(static_cast<int>(std::floor((cx - dst.x) / dst.width * src.width_)), 0, src.width_ - 1);
            Color s = src.pixels_[static_cast<size_t>(sy) * src.width_ + sx].toColor() * tint;
            if (cutoff > 0 && s.a < cutoff) continue;
            Color32& d = pixels_[static_cast<size_t>(y) * width_ + x];
            d = Color32::From(Blend(s, d.toColor(), blend));
        }
    }
    MarkDirty();
}

// Blends c into the canvas pixels whose centre passes `inside`. The box merely limits the search
// and may be generous, but it must not be smaller than the shape. Each pixel is visited once,
// which is what makes a shape of overlapping parts blend once.
template <class Inside>
void PaintCanvas::FillSpan(float minX, float minY, float maxX, float maxY, const Color& c, BlendState b, float cutoff,
                           Inside inside) {
    // The whole shape has one colour, so the cutoff can reject it before any pixel is scanned.
    if (cutoff > 0 && c.a < cutoff) return;
    int x0 = std::max(0, static_cast<int>(std::floor(minX - 0.5f)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY - 0.5f)));
    // These ends are inclusive, unlike those in DrawTexture. A box wholly off the canvas gives an
    // end below its start, and the loops do not run.
    int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX)));
    int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
    bool any = false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!inside(Vec2(x + 0.5f, y + 0.5f))) continue;
            Color32& d = pixels_[static_cast<size_t>(y) * width_ + x];
            d = Color32::From(Blend(c, d.toColor(), b));
            any = true;
        }
    // A shape that covers no pixel centre leaves the version unchanged and causes no upload.
    if (any) MarkDirty();
}

void PaintCanvas::FillTriangle(Vec2 a, Vec2 b, Vec2 c, const Color& colour, BlendState blend, float cutoff) {
    if (Degenerate(a, b, c)) return;
    FillSpan(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
             std::max({a.y, b.y, c.y}), colour, blend, cutoff, [&](Vec2 p) { return InTriangle(a, b, c, p); });
}

void PaintCanvas::FillTriangles(std::span<const Vec2> pts, const Color& colour, BlendState blend, float cutoff) {
    if (pts.size() < 3) return;
    float mnx = pts[0].x, mny = pts[0].y, mxx = mnx, mxy = mny;
    for (Vec2 p : pts) {
        mnx = std::min(mnx, p.x), mny = std::min(mny, p.y), mxx = std::max(mxx, p.x), mxy = std::max(mxy, p.y);
    }
    // Leftover points that do not make a full triangle are ignored: 7 points give 7 / 3 * 3 = 6.
    size_t n = pts.size() / 3 * 3;
    // The first triangle containing the point settles it, so a half-transparent colour does not
    // darken where triangles overlap. The cost grows with box pixels times triangles, so widely
    // scattered triangles are expensive in one call.
    FillSpan(mnx, mny, mxx, mxy, colour, blend, cutoff, [&](Vec2 p) {
        for (size_t i = 0; i < n; i += 3)
            if (!Degenerate(pts[i], pts[i + 1], pts[i + 2]) && InTriangle(pts[i], pts[i + 1], pts[i + 2], p)) return true;
        return false;
    });
}

// Expands n points into n - 2 triangles, so 5 points become 3 triangles. Winding alternates along
// a strip, which is harmless because InTriangle takes both. Going through a single FillTriangles
// call keeps the joints from being blended twice.
void PaintCanvas::FillTriangleStrip(std::span<const Vec2> pts, const Color& colour, BlendState blend, float cutoff) {
    if (pts.size() < 3) return;
    std::vector<Vec2> tris;
    tris.reserve((pts.size() - 2) * 3);
    for (size_t i = 0; i + 2 < pts.size(); ++i) {
        tris.push_back(pts[i]);
        tris.push_back(pts[i + 1]);
        tris.push_back(pts[i + 2]);
    }
    FillTriangles(tris, colour, blend, cutoff);
}

void PaintCanvas::FillRect(Rect r, const Color& colour, BlendState blend, float cutoff) {
    if (r.width <= 0 || r.height <= 0) return;
    // Left and bottom edges are included, right and top are not. Rectangles meeting at x = 1.5
    // leave pixel 1, whose centre is 1.5, to the right-hand one alone.
    FillSpan(r.x, r.y, r.xMax(), r.yMax(), colour, blend, cutoff,
             [&](Vec2 p) { return p.x >= r.x && p.x < r.xMax() && p.y >= r.y && p.y < r.yMax(); });
}

void PaintCanvas::FillCircle(Vec2 c, float radius, const Color& colour, BlendState blend, float cutoff) {
    if (radius <= 0) return;
    float r2 = radius * radius;
    // Compares squared distances to avoid a root. A circle at (2, 2) with radius 1 paints four
    // pixels: their centres are at squared distance 0.5, and the next ones out are at 2.5 or more.
    FillSpan(c.x - radius, c.y - radius, c.x + radius, c.y + radius, colour, blend, cutoff,
             [&](Vec2 p) { return (p - c).sqrMagnitude() <= r2; });
}

void PaintCanvas::Merge(const PaintCanvas& overlay, int dx, int dy) {
    if (&overlay == this) return;
    for (int y = 0; y < overlay.height_; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < overlay.width_; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= width_) continue;
            Color32 s = overlay.pixels_[static_cast<size_t>(y) * overlay.width_ + x];
            if (s.a == 0) continue;
            Color32& d = pixels_[static_cast<size_t>(ty) * width_ + tx];
            // Opaque overlay pixels are copied byte for byte, which skips the float conversion as
            // well as the blend.
            d = s.a == 255 ? s : Color32::From(Over(s.toColor(), d.toColor()));
        }
    }
    MarkDirty();
}

Color32 PaintCanvas::RevealPixel(Color32 source, Color32 canvas) {
    // Adding 127 rounds to the nearest value: alphas 150 and 132 give 19800 / 255 = 77.6, stored
    // as 78. A canvas alpha of 255 returns the source alpha exactly, and 0 gives 0.
    int a = (source.a * canvas.a + 127) / 255;
    return {source.r, source.g, source.b, static_cast<uint8_t>(a)};
}

// The result has this canvas's size, so one index addresses matching pixels in both. If CopyFrom
// rejects the source, the result stays fully transparent.
PaintCanvas PaintCanvas::Revealed(const Texture2D& source) const {
    PaintCanvas out(width_, height_);
    out.CopyFrom(source);
    for (size_t i = 0; i < out.pixels_.size(); ++i) out.pixels_[i] = RevealPixel(out.pixels_[i], pixels_[i]);
    return out;
}

float PaintCanvas::Coverage(uint8_t minAlpha, Rect region) const {
    int x0 = 0, y0 = 0, x1 = width_, y1 = height_;
    // The region is widened to whole pixels, so partly covered ones count, unlike the centre rule
    // used for drawing: x from 1.2 to 2.2 takes columns 1 and 2.
    if (region.width > 0 && region.height > 0) {
        x0 = std::clamp(static_cast<int>(std::floor(region.x)), 0, width_);
        y0 = std::clamp(static_cast<int>(std::floor(region.y)), 0, height_);
        x1 = std::clamp(static_cast<int>(std::ceil(region.xMax())), 0, width_);
        y1 = std::clamp(static_cast<int>(std::ceil(region.yMax())), 0, height_);
    }
    long total = static_cast<long>(x1 - x0) * (y1 - y0), hit = 0;
    // A region entirely off the canvas clamps to nothing and reports 0 instead of dividing by
    // zero.
    if (total <= 0) return 0.f;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pixels_[static_cast<size_t>(y) * width_ + x].a >= minAlpha) ++hit;
    return static_cast<float>(hit) / static_cast<float>(total);
}

const std::shared_ptr<Texture2D>& PaintCanvas::texture() {
    if (!texture_ || !texture_->alive()) {
        texture_ = Texture2D::Create(width_, height_, "canvas");
        // A new texture holds none of the canvas pixels, so the upload is forced even when nothing
        // was painted since the last one.
        dirty_ = true;
    }
    if (dirty_) {
        // The size must match before the pixels are set, since the array has width_ * height_
        // entries. Apply comes last to publish them.
        if (texture_->width() != width_ || texture_->height() != height_) texture_->Reinitialize(width_, height_);
        texture_->SetPixels32(pixels_);
        texture_->Apply();
        dirty_ = false;
    }
    return texture_;
}

}  // namespace engine
