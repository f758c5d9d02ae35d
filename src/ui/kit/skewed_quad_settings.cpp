/*
 * Keeps a wanted and an applied copy of each shape setting, and raises m_VertexIsDirty when they
 * are brought together. Setters write both copies at once, while ApplyWantedShape picks up values
 * written straight into the wanted fields. FillCorners builds the quad from the applied copies;
 * the derived classes decide when to call it and when to clear the flag.
 */
#include "src/ui/kit/skewed_quad_settings.h"

#include <algorithm>

#include "src/ui/kit/skewed_quad.h"

using engine::Vec2;

namespace {

Vec2 Clamp01(Vec2 p) { return {std::clamp(p.x, 0.f, 1.f), std::clamp(p.y, 0.f, 1.f)}; }
bool Same(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
bool InShearRange(float v) { return v >= -2 && v <= 2; }

}  // namespace

void SkewedQuadSettings::setPivot(Vec2 p) {
    // The stored pivot may have been written directly, so it is clamped before the comparison too.
    m_Pivot = Clamp01(m_Pivot);
    p = Clamp01(p);
    if (Same(p, m_Pivot) && Same(p, __m_Pivot)) return;
    m_Pivot = __m_Pivot = p;
    m_VertexIsDirty = true;
}

void SkewedQuadSettings::setSkewX(float v) {
    // A shear outside -2..2 is ignored, not clamped: 2.5 leaves the old value in place. Both
    // copies must match before the call is skipped, otherwise a directly written value would never
    // be applied.
    if (!InShearRange(v) || (v == m_skewX && v == __skiewX)) return;
    m_skewX = __skiewX = v;
    m_VertexIsDirty = true;
}

void SkewedQuadSettings::setSkewY(float v) {
    if (!InShearRange(v) || (v == m_skewY && v == __skewY)) return;
    m_skewY = __skewY = v;
    m_VertexIsDirty = true;
}

void SkewedQuadSettings::setRotatePerspective(bool v) {
    if (v == m_RotatePerspective && v == __RotatePerspective) return;
    m_RotatePerspective = __RotatePerspective = v;
    m_VertexIsDirty = true;
}

void SkewedQuadSettings::setPerspectiveRange(float v) {
    if (v == m_PerspectiveRange && v == __PerspectiveRange) return;
    m_PerspectiveRange = __PerspectiveRange = v;
    m_VertexIsDirty = true;
}

void SkewedQuadSettings::ApplyWantedShape(const engine::Transform& t) {
    if (InShearRange(m_skewX) && m_skewX != __skiewX) {
        __skiewX = m_skewX;
        m_VertexIsDirty = true;
    }
    if (InShearRange(m_skewY) && m_skewY != __skewY) {
        __skewY = m_skewY;
        m_VertexIsDirty = true;
    }
    // Passing the wanted pivot back in clamps it and compares it with the applied one.
    setPivot(m_Pivot);
    if (m_RotatePerspective != __RotatePerspective) {
        __RotatePerspective = m_RotatePerspective;
        m_VertexIsDirty = true;
    }
    // Range and rotation affect the corners only while the tilt is on, so their changes are not
    // looked at otherwise.
    if (m_RotatePerspective) {
        if (m_PerspectiveRange != __PerspectiveRange) {
            __PerspectiveRange = m_PerspectiveRange;
            m_VertexIsDirty = true;
        }
        const engine::Vec3 e = t.localEulerAngles();
        if (e.x != m_RotateX || e.y != m_RotateY) {
            m_RotateX = e.x;
            m_RotateY = e.y;
            m_VertexIsDirty = true;
        }
    }
}

void SkewedQuadSettings::RememberRotation(const engine::Transform& t) {
    // Stores the starting angles so that the next ApplyWantedShape does not take them for a
    // change.
    const engine::Vec3 e = t.localEulerAngles();
    m_RotateX = e.x;
    m_RotateY = e.y;
}

void SkewedQuadSettings::FillCorners(engine::Mesh& mesh, Vec2 size, const engine::Transform& t) const {
    Vec2 ab{0, 0};
    if (__RotatePerspective) {
        // The angles are read live from the transform, not from the remembered pair, which serves
        // only to detect changes.
        const engine::Vec3 e = t.localEulerAngles();
        ab = SkewedQuad::Perspective(size, e.x, e.y, __PerspectiveRange);
    }
    auto c = SkewedQuad::Corners(size, __m_Pivot, __skiewX, __skewY, ab.x, ab.y);
    mesh.vertices.assign(c.begin(), c.end());
}
