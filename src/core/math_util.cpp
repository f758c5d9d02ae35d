/*
 * Normalises rectangles so that overlap becomes four edge comparisons.
 */
#include "src/core/math_util.h"

void MathUtil::FlipNegative(engine::Rect& r) {
    if (r.width < 0) {
        // Moved while width is still negative: x 5, width -3 becomes x 2, width 3.
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
}

bool MathUtil::Intersect(engine::Rect a, engine::Rect b) {
    FlipNegative(a);
    FlipNegative(b);
    return a.xMax() > b.xMin() && a.xMin() < b.xMax() && a.yMin() < b.yMax() && a.yMax() > b.yMin();
}
