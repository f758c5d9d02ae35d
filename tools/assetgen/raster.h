// A small vector-style rasteriser: shapes as signed distance functions, drawn with
// an outline, a soft vertical shade and a highlight, plus text labels.
// Coordinates are "units": the shorter side of the picture is 1, the centre is
// (0, 0), y grows downwards.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Col {
    float r = 0, g = 0, b = 0, a = 1;
};
// "#rgb", "#rrggbb" or "#rrggbbaa"; `ok` is cleared on bad input (the colour is then grey).
Col Hex(const std::string& s, bool* ok = nullptr);
Col Mix(Col a, Col b, float t);
Col Darken(Col c, float t);
Col Lighten(Col c, float t);
Col WithAlpha(Col c, float a);

struct V2 {
    float x = 0, y = 0;
};
using Sdf = std::function<float(V2)>;

Sdf Circle(V2 c, float r);
Sdf Ellipse(V2 c, float rx, float ry);
Sdf Box(V2 c, V2 half, float round = 0, float angleDeg = 0);
Sdf Capsule(V2 a, V2 b, float r);
Sdf Poly(std::vector<V2> pts);
Sdf Star(V2 c, float rOut, float rIn, int points, float rotDeg = 0);
Sdf Heart(V2 c, float size);
Sdf Union(Sdf a, Sdf b);
Sdf Union(std::vector<Sdf> parts);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Offset(Sdf a, float by);   // grows (by > 0) or shrinks the shape
Sdf Move(Sdf a, V2 by);
Sdf Rotate(Sdf a, V2 centre, float angleDeg);

struct PartStyle {
    bool outline = true;
    bool shade = true;
    bool highlight = true;
    float outlineWidth = 0.022f;   // units
    Col outlineColour{-1, 0, 0, 1}; // r < 0: darkened fill
};

class Picture {
public:
    Picture(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    float halfW() const { return w_ / (2.f * s_); }
    float halfH() const { return h_ / (2.f * s_); }
    float pixelsPerUnit() const { return s_; }
    // A filled shape with outline, shade and highlight.
    void Part(const Sdf& f, Col fill, const PartStyle& st = {});
    // Only the fill, no outline or shading (details: seeds, stripes, eyes).
    void Flat(const Sdf& f, Col fill);
    // Only inside `clip`: details clipped to a body.
    void FlatClipped(const Sdf& f, const Sdf& clip, Col fill);
    // White text with a dark outline, centred at `c`, `height` units tall.
    void Label(const std::string& text, V2 c, float height, Col fill = {1, 1, 1, 1}, Col outline = {0.2f, 0.15f, 0.2f, 1});
    void Background(Col top, Col bottom);
    // Lays `src` over this picture, its centre at `centre` (units), turned by
    // `angleDeg` (clockwise on screen): how composed pictures place their parts.
    void Paste(const Picture& src, V2 centre, float angleDeg = 0);
    std::vector<uint8_t> RGBA8() const;

private:
    void Blend(int i, Col c, float cov);
    V2 Unit(int x, int y) const;
    int w_, h_;
    float s_;
    std::vector<Col> px_;
};

// False when no label font was found (labels are then skipped).
bool LabelFontAvailable();

}  // namespace assetgen
