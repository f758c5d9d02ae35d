// Pictures of the painting tools on their icons: a crayon, an eraser, a sponge and a
// shower head. Coordinates as in shapes.cpp: the picture spans about -0.5..0.5, y down.
#include "tools/assetgen/shapes.h"

namespace assetgen {
namespace {

// A wax crayon lying on the diagonal, its pointed tip at the lower left.
void DrawCrayon(Picture& p, const Style& s) {
    const float a = -45.f;
    p.Part(Rotate(Box({0.08f, 0}, {0.28f, 0.1f}, 0.03f), {0, 0}, a), s.fill);
    p.Part(Rotate(Poly({{-0.2f, -0.1f}, {-0.2f, 0.1f}, {-0.4f, 0.02f}, {-0.4f, -0.02f}}), {0, 0}, a),
           Lighten(s.fill, 0.15f));
    // The paper wrapper with two stripes.
    p.Part(Rotate(Box({0.12f, 0}, {0.17f, 0.105f}, 0.02f), {0, 0}, a), s.accent, {.highlight = false});
    p.Flat(Rotate(Box({0.02f, 0}, {0.018f, 0.105f}), {0, 0}, a), s.fill);
    p.Flat(Rotate(Box({0.22f, 0}, {0.018f, 0.105f}), {0, 0}, a), s.fill);
}

// A two-tone block eraser with a paper sleeve, tilted.
void DrawEraser(Picture& p, const Style& s) {
    const float a = -20.f;
    p.Part(Rotate(Box({0, 0}, {0.36f, 0.17f}, 0.06f), {0, 0}, a), s.fill);
    p.Part(Rotate(Box({0.14f, 0}, {0.2f, 0.175f}, 0.03f), {0, 0}, a), s.accent, {.highlight = false});
}

// A bath sponge: a soft rounded block with holes.
void DrawSponge(Picture& p, const Style& s) {
    p.Part(Box({0, 0.02f}, {0.36f, 0.26f}, 0.12f), s.fill);
    const Col hole = Darken(s.fill, 0.25f);
    const V2 holes[] = {{-0.2f, -0.1f}, {0.05f, -0.14f}, {0.22f, -0.04f}, {-0.1f, 0.1f}, {0.14f, 0.14f}, {-0.24f, 0.16f}};
    for (V2 c : holes) p.Flat(Circle(c, 0.035f), hole);
}

// A shower head on its handle, with water drops falling from it.
void DrawShowerHead(Picture& p, const Style& s) {
    p.Part(Capsule({0.3f, 0.38f}, {0.12f, -0.12f}, 0.05f), s.fill);
    p.Part(Rotate(Ellipse({-0.05f, -0.22f}, 0.22f, 0.13f), {-0.05f, -0.22f}, -30), s.fill);
    p.Flat(Rotate(Ellipse({-0.1f, -0.16f}, 0.15f, 0.05f), {-0.1f, -0.16f}, -30), Darken(s.fill, 0.2f));
    const V2 drops[] = {{-0.3f, 0.02f}, {-0.18f, 0.1f}, {-0.36f, 0.18f}, {-0.22f, 0.28f}, {-0.06f, 0.2f}};
    for (V2 c : drops) p.Part(Ellipse(c, 0.03f, 0.045f), s.accent, {.outlineWidth = 0.012f});
}

const ShapeRegistrar kCrayon("crayon", &DrawCrayon);
const ShapeRegistrar kEraser("eraser", &DrawEraser);
const ShapeRegistrar kSponge("sponge", &DrawSponge);
const ShapeRegistrar kShowerHead("showerhead", &DrawShowerHead);

}  // namespace
}  // namespace assetgen
