/*
 * Turns a polyline into a triangle strip with two vertices per point, one on each side of the
 * line. BuildStrip does the geometry, and both bounds() and Emit() call it afresh, so the box and
 * the drawn band come from the same vertices and no cached strip can go stale. Each call costs a
 * full rebuild.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/core.h"

namespace engine {

void LineRenderer::SetPosition(int i, Vec3 p) {
    if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
}

Vec3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vec3{};
}

std::vector<Vertex> LineRenderer::BuildStrip() const {
    std::vector<Vertex> out;
    std::vector<Vec3> pts;
    Mat4 m = useWorldSpace ? Mat4::Identity() : transform().localToWorldMatrix();
    for (const Vec3& p : positions) {
        Vec3 w = m.MultiplyPoint(p);
        // Points that coincide in XY are dropped, even when their z differs, because a zero-length
        // segment has no direction to build a normal from.
        if (pts.empty() || (Vec2(w) - Vec2(pts.back())).sqrMagnitude() > 1e-12f) pts.push_back(w);
    }
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    if (pts.size() < 2) return out;
    std::vector<float> along(pts.size(), 0.f);
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
    float total = std::max(along.back(), 1e-6f);
    out.reserve(pts.size() * 2);
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 dirIn = i > 0 ? (Vec2(pts[i]) - Vec2(pts[i - 1])).normalized() : Vec2{};
        Vec2 dirOut = i + 1 < pts.size() ? (Vec2(pts[i + 1]) - Vec2(pts[i])).normalized() : Vec2{};
        // The first and last points of a closed line are the same place, so both take the closing
        // segment as incoming and the first segment as outgoing. Their cross-sections then line up
        // at the seam.
        if (loop && pts.size() > 2 && (i == 0 || i + 1 == pts.size())) {
            dirIn = (Vec2(pts.back()) - Vec2(pts[pts.size() - 2])).normalized();
            dirOut = (Vec2(pts[1]) - Vec2(pts[0])).normalized();
        }
        Vec2 tangent = (dirIn + dirOut).normalized();
        // A line that doubles straight back cancels the two directions, so one of them stands in
        // for the tangent.
        if (tangent.sqrMagnitude() < 1e-6f) tangent = dirOut.sqrMagnitude() > 0 ? dirOut : dirIn;
        Vec2 normal(-tangent.y, tangent.x);
        Vec2 segNormal = dirOut.sqrMagnitude() > 0 ? Vec2(-dirOut.y, dirOut.x) : Vec2(-dirIn.y, dirIn.x);
        // Dividing by this cosine keeps the band's width constant through a bend. A right-angle
        // turn gives cos 45° = 0.707, so a half width of 0.05 becomes about 0.071 at the joint.
        float cosHalf = std::max(std::fabs(Vec2::Dot(normal, segNormal)), 0.5f);  // mitre limit 2x
        float t = along[i] / total;
        float half = Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier * 0.5f / cosHalf;
        Color32 c = Color32::From(Color::Lerp(startColor, endColor, t));
        Vec2 off = normal * half;
        out.push_back({Vec3(pts[i].x + off.x, pts[i].y + off.y, pts[i].z), {t, 1}, c});
        out.push_back({Vec3(pts[i].x - off.x, pts[i].y - off.y, pts[i].z), {t, 0}, c});
    }
    return out;
}

Bounds LineRenderer::bounds() const {
    auto strip = BuildStrip();
    if (strip.empty()) return Bounds(transform().position(), Vec3::zero());
    Bounds b(strip[0].position, Vec3::zero());
    for (auto& v : strip) b.Encapsulate(v.position);
    return b;
}

void LineRenderer::Emit(DrawList& out, const RenderView& view) {
    if (!isActiveAndEnabled() || view.space != DrawSpace::World || view.Culls(gameObject().layer())) return;
    auto strip = BuildStrip();
    if (strip.size() < 4) return;
    DrawItem item = BaseItem();
    out.AddStrip(item, strip);
    visible_ = true;
}

}  // namespace engine
