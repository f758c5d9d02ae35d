// Pictures of eating: the bite stamp, a round bite with the scallops of teeth round its
// edge (what the eating tool takes out of the treat); and the tap-to-eat button of a
// cake, a slice with a bite out of it on a round badge (variant 2, eat again, adds the
// round arrow).
#include <cmath>
#include <vector>

#include "tools/assetgen/shapes.h"

namespace assetgen {
namespace {

void DrawBite(Picture& p, const Style& s) {
    std::vector<Sdf> parts{Circle({0, 0}, 0.36f)};
    for (int i = 0; i < 9; ++i) {
        const float a = i * 40.f * 3.14159265f / 180.f;
        parts.push_back(Circle({0.36f * std::cos(a), 0.36f * std::sin(a)}, 0.09f));
    }
    p.Flat(Union(parts), s.fill);
}

const Col kWhite{1, 1, 1, 1};
const Col kSponge{0.96f, 0.85f, 0.6f, 1};
const Col kCherry{0.9f, 0.15f, 0.25f, 1};

void DrawBiteCake(Picture& p, const Style& s) {
    p.Part(Circle({0, 0}, 0.46f), s.fill);
    // The slice of the table's cakes (y grows downward), a little smaller and lower.
    auto at = [](float x, float y) { return V2{x * 0.85f - 0.02f, y * 0.85f + 0.06f}; };
    const Sdf bite = Union({Circle(at(0.4f, 0.02f), 0.09f), Circle(at(0.36f, 0.16f), 0.08f), Circle(at(0.4f, -0.12f), 0.07f)});
    const Sdf slice = Subtract(Poly({at(-0.38f, 0.28f), at(0.38f, 0.28f), at(0.38f, -0.1f), at(-0.2f, -0.22f)}), bite);
    p.Part(slice, kSponge);
    p.FlatClipped(Box(at(0, 0.06f), {0.45f, 0.035f}), slice, s.accent);
    p.Part(Subtract(Poly({at(0.38f, -0.1f), at(-0.2f, -0.22f), at(-0.2f, -0.3f), at(0.38f, -0.19f)}), bite), kWhite,
           {.highlight = false});
    p.Part(Circle(at(0.1f, -0.3f), 0.07f), kCherry);
    if (s.variant == 2) {
        const Sdf ring = Subtract(Circle({0.27f, -0.27f}, 0.13f), Circle({0.27f, -0.27f}, 0.07f));
        p.Part(Subtract(ring, Box({0.2f, -0.2f}, {0.07f, 0.07f})), kWhite, {.highlight = false});
        p.Part(Poly({{0.13f, -0.16f}, {0.3f, -0.12f}, {0.2f, -0.27f}}), kWhite, {.highlight = false});
    }
}

const ShapeRegistrar kBite("bite", DrawBite);
const ShapeRegistrar kBiteCake("bitecake", DrawBiteCake);

}  // namespace
}  // namespace assetgen
