// Pictures of eating: the bite stamp, a round bite with the scallops of teeth round its
// edge (what the eating tool takes out of the treat).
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

const ShapeRegistrar kBite("bite", DrawBite);

}  // namespace
}  // namespace assetgen
