/*
 * Recolours a finished mesh in two passes: the first finds the lowest and highest vertex, the
 * second blends each vertex colour by its height between them. A disabled component or an empty
 * mesh is left untouched.
 */
#include "src/ui/kit/gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"

namespace {

// Works in float because b may be below a; the result is rounded, so 0 to 255 at 0.5 gives 128.
uint8_t Mix(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

}  // namespace

void Gradient::ModifyMesh(engine::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    const int n = vh.currentVertCount();
    if (n == 0) return;
    engine::UIVertex v;
    vh.PopulateUIVertex(v, 0);
    float least = v.position.y, greatest = v.position.y;
    for (int i = 1; i < n; ++i) {
        vh.PopulateUIVertex(v, i);
        least = std::min(least, v.position.y);
        greatest = std::max(greatest, v.position.y);
    }
    const float span = greatest - least;
    for (int i = 0; i < n; ++i) {
        vh.PopulateUIVertex(v, i);
        // The span test avoids dividing by zero.
        const float t = span > 0 ? std::clamp((v.position.y - least) / span, 0.f, 1.f) : 0.f;
        v.color = {Mix(bottomColor.r, topColor.r, t), Mix(bottomColor.g, topColor.g, t),
                   Mix(bottomColor.b, topColor.b, t), Mix(bottomColor.a, topColor.a, t)};
        vh.SetUIVertex(v, i);
    }
}
