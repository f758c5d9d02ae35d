// PaintCanvas: a CPU RGBA8 picture that painting composites into, pixel-exact and
// deterministic, uploaded to its texture only when it changed.
//
// Coordinates are texture pixels: (0, 0) is the lower-left pixel, y grows upward, and a
// pixel (x, y) covers [x, x+1) x [y, y+1); a shape covers a pixel when it covers the
// pixel's centre (x + 0.5, y + 0.5). Code that thinks in top-left canvas pixels flips
// with y' = height - y.
//
// The blend contract (also what the GPU does for the same BlendState):
//   - Normal (SrcAlpha, OneMinusSrcAlpha) paints over; an opaque colour replaces.
//   - Erase (Zero, OneMinusSrcAlpha) scales every channel by (1 - source alpha): an
//     opaque stamp makes the pixel transparent black.
//   - Reveal: the displayed picture of a reveal canvas is the source picture with its
//     alpha multiplied by the canvas alpha (RevealPixel); the canvas colour is ignored.
//   - Merge: another canvas (or its revealed picture) composited over (Over(), blend.h):
//     an opaque base stays opaque.
//   - A blank canvas holds (0, 0, 0, 0) unless created or cleared with another colour.
// `cutoff`: source pixels whose alpha (after tint) is below it are skipped (0 = none).
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/blend.h"
#include "engine/render/texture.h"

namespace engine {

class PaintCanvas {
public:
    PaintCanvas(int width, int height, Color32 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    // Out-of-range reads give transparent black; writes are ignored.
    Color32 at(int x, int y) const;
    void set(int x, int y, Color32 c);

    void Clear(Color32 c);
    void Clear(const Color& c) { Clear(Color32::From(c)); }
    // Changes the size; the content becomes `fill`.
    void Resize(int width, int height, Color32 fill = {});
    // Copies a texture into the whole canvas, scaled to fit (nearest pixel when the sizes
    // match exactly, bilinear otherwise).
    void CopyFrom(const Texture2D& source);
    void CopyFrom(const PaintCanvas& source);

    // One pixel blended with `c`.
    void BlendPixel(int x, int y, const Color& c, BlendState blend, float cutoff = 0.f);
    // A texture stamped into the pixel rectangle `dst` (lower-left origin), tinted.
    // `uv` picks the part of the source (uMin, vMin, uMax, vMax).
    void DrawTexture(const Texture2D& source, Rect dst, const Color& tint = Color::white(),
                     BlendState blend = BlendState::Normal(), float cutoff = 0.f, Vec4 uv = {0, 0, 1, 1});
    // Another canvas stamped into `dst` (the merge of layers).
    void DrawCanvas(const PaintCanvas& source, Rect dst, const Color& tint = Color::white(),
                    BlendState blend = BlendState::Normal(), float cutoff = 0.f);
    // Solid shapes in one colour; each pixel is blended once per shape.
    void FillTriangle(Vec2 a, Vec2 b, Vec2 c, const Color& colour, BlendState blend = BlendState::Normal(),
                      float cutoff = 0.f);
    // A strip: triangles (0,1,2), (1,2,3), ... — overlapping triangles of one strip blend
    // each pixel once.
    void FillTriangleStrip(std::span<const Vec2> points, const Color& colour,
                           BlendState blend = BlendState::Normal(), float cutoff = 0.f);
    // Independent triangles (3 points each), each pixel blended once.
    void FillTriangles(std::span<const Vec2> points, const Color& colour, BlendState blend = BlendState::Normal(),
                       float cutoff = 0.f);
    void FillRect(Rect r, const Color& colour, BlendState blend = BlendState::Normal(), float cutoff = 0.f);
    void FillCircle(Vec2 centre, float radius, const Color& colour, BlendState blend = BlendState::Normal(),
                    float cutoff = 0.f);
    // Overlay composited over this canvas (Over), its lower-left at (dx, dy).
    void Merge(const PaintCanvas& overlay, int dx = 0, int dy = 0);

    // The reveal rule for one pixel: source colour, alpha = source alpha * canvas alpha.
    static Color32 RevealPixel(Color32 source, Color32 canvas);
    // The picture a reveal canvas shows: `source` (scaled to the canvas size) through
    // this canvas's alpha.
    PaintCanvas Revealed(const Texture2D& source) const;

    // Fraction (0..1) of the pixels in `region` (whole canvas when empty) whose alpha is
    // at least `minAlpha` (0..255).
    float Coverage(uint8_t minAlpha = 1, Rect region = {}) const;

    // The texture showing this canvas; uploaded (Apply) only when the pixels changed
    // since the last call.
    const std::shared_ptr<Texture2D>& texture();
    bool dirty() const { return dirty_; }
    void MarkDirty() { dirty_ = true; ++version_; }
    uint64_t version() const { return version_; }
    // The pixels as an image (for encoding).
    Image ToImage() const { return Image{width_, height_, pixels_}; }

private:
    template <class Inside>
    void FillSpan(float minX, float minY, float maxX, float maxY, const Color& c, BlendState b, float cutoff,
                  Inside inside);
    int width_ = 1;
    int height_ = 1;
    std::vector<Color32> pixels_;
    std::shared_ptr<Texture2D> texture_;
    bool dirty_ = true;
    uint64_t version_ = 0;
};

}  // namespace engine
