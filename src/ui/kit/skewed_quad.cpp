/*
 * Pure functions that turn a sprite's size, shape settings and texture rectangle into four corners
 * and matching coordinates. Perspective supplies the a and b that Corners expects, and Uvs uses
 * the same corner order.
 */
#include "src/ui/kit/skewed_quad.h"

#include <cmath>

namespace SkewedQuad {

std::array<engine::Vec3, 4> Corners(engine::Vec2 size, engine::Vec2 pivot, float skewX, float skewY, float a,
                                    float b) {
    const float w = size.x, h = size.y, px = pivot.x, py = pivot.y;
    // With width 100, skewX 0.2 and a centred pivot, the top edge moves right by 10 and the bottom
    // edge left by 10. Offsets a and b move diagonally opposite corners together.
    const float sx = skewX * w, sy = skewY * h;
    return {{
        {w + sx * (1 - py) - w * px - b, h + sy * (1 - px) - h * py + a, 0},
        {w - sx * py - w * px + b, sy * (1 - px) - h * py - a, 0},
        {-sx * py - w * px - b, -sy * px - h * py + a, 0},
        {sx * (1 - py) - w * px + b, h - sy * px - h * py - a, 0},
    }};
}

std::array<engine::Vec2, 4> Uvs(engine::Rect r, float W, float H) {
    if (W <= 0 || H <= 0) return {{{1, 1}, {1, 0}, {0, 0}, {0, 1}}};
    return {{
        {(r.x + r.width) / W, (r.y + r.height) / H},
        {(r.x + r.width) / W, r.y / H},
        {r.x / W, r.y / H},
        {r.x / W, (r.y + r.height) / H},
    }};
}

engine::Vec2 Perspective(engine::Vec2 size, float rotateXDeg, float rotateYDeg, float range) {
    const float rad = 3.14159265f / 180.f;
    // Height 100 turned 30 degrees about y at range 1 gives a = 2.5.
    return {size.y * std::sin(rotateYDeg * rad) * 0.05f * range, size.x * std::sin(rotateXDeg * rad) * 0.05f * range};
}

}  // namespace SkewedQuad
