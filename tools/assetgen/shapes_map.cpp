// The map's level nodes: a round badge (the fill colour) showing the level's treat,
// drawn with the library's own shapes, and the level's number on a small disc.
// Variant 1 the fruit ice pop, 2 the chocolate pop, 3 the layered pop, 4 the cupcake,
// 5 the tea table.
#include <string>
#include <vector>

#include "tools/assetgen/shapes.h"

namespace assetgen {

// Named (not anonymous): the tests build the generator's files as one unit.
namespace map_parts {

const Col kWood{0.87f, 0.69f, 0.45f, 1};
const Col kWhite{1, 1, 1, 1};

// A pop on its stick: the coat shape (mould, pattern) over a wooden stick.
void StickPop(Picture& p, int mould, int pattern, Col fill, Col accent) {
    p.Part(Box({0, 0.25f}, {0.035f, 0.12f}, 0.03f), kWood, {.highlight = false});
    PutShape(p, "coat", {0, -0.06f}, 0.4f, 0.56f, fill, accent, pattern, 0, mould);
}

void LayeredPop(Picture& p) {
    p.Part(Box({0, 0.25f}, {0.035f, 0.12f}, 0.03f), kWood, {.highlight = false});
    const Sdf body = Box({0, -0.07f}, {0.17f, 0.26f}, 0.15f);
    p.Part(body, Hex("#8bd13c"));
    p.FlatClipped(Box({0, -0.27f}, {0.3f, 0.11f}), body, Hex("#e8344a"));
    p.FlatClipped(Box({0, -0.07f}, {0.3f, 0.09f}), body, Hex("#fde54a"));
    for (float y : {-0.16f, 0.02f}) p.FlatClipped(Box({0, y}, {0.3f, 0.012f}), body, WithAlpha(kWhite, 0.6f));
    p.FlatClipped(Ellipse({-0.08f, -0.15f}, 0.03f, 0.09f), body, WithAlpha(kWhite, 0.45f));
}

void Cupcake(Picture& p) {
    PutShape(p, "cupcake", {0, 0.1f}, 0.52f, 0.46f, Hex("#5fa8ff"), kWhite);
    PutShape(p, "frosting", {0, -0.1f}, 0.54f, 0.38f, Hex("#ff9ec4"), Hex("#ffd23f"), 2);
    PutShape(p, "topper", {0, -0.29f}, 0.18f, 0.18f, Hex("#e8344a"));
}

// A small table laid for tea: a cloth with a scalloped edge, a cup and a slice of cake.
void TeaTable(Picture& p) {
    const Col wood = Hex("#c8843f"), cloth = Hex("#ff9ec4");
    for (float x : {-0.24f, 0.24f}) p.Part(Box({x, 0.2f}, {0.035f, 0.13f}, 0.02f), wood);
    std::vector<Sdf> edge{Box({0, 0.02f}, {0.38f, 0.06f}, 0.02f)};
    for (int i = 0; i < 7; ++i) edge.push_back(Circle({-0.33f + i * 0.11f, 0.08f}, 0.055f));
    const Sdf top = Union(edge);
    p.Part(top, cloth, {.highlight = false});
    for (int i = 0; i < 7; ++i) p.FlatClipped(Circle({-0.33f + i * 0.11f, 0.04f}, 0.018f), top, kWhite);
    PutShape(p, "teacup", {-0.15f, -0.14f}, 0.28f, 0.28f, Hex("#5fa8ff"), Hex("#c8843f"));
    PutShape(p, "cakeslice", {0.15f, -0.13f}, 0.3f, 0.3f, Hex("#ff9ec4"), Hex("#fff6e8"));
}

void DrawMapNode(Picture& p, const Style& s) {
    p.Part(Circle({0, 0}, 0.47f), s.fill, {.highlight = false});
    p.Flat(Circle({0, 0}, 0.4f), WithAlpha(Lighten(s.fill, 0.6f), 1));
    switch (s.variant) {
        case 1:
            StickPop(p, 1, 2, Hex("#f2546a"), Hex("#fff6b0"));
            PutShape(p, "strawberry", {0.2f, 0.14f}, 0.24f, 0.24f, Hex("#e8344a"), kWhite, 1, 20);
            break;
        case 2: StickPop(p, 1, 1, Hex("#6b3b22"), Hex("#f6ead8")); break;
        case 3: LayeredPop(p); break;
        case 4: Cupcake(p); break;
        default: TeaTable(p); break;
    }
    const V2 disc{0.3f, 0.3f};
    p.Part(Circle(disc, 0.15f), Darken(s.fill, 0.25f), {.highlight = false});
    p.Label(std::to_string(s.variant), disc, 0.2f);
}

const ShapeRegistrar kMapNode("mapnode", DrawMapNode);

}  // namespace map_parts
}  // namespace assetgen
