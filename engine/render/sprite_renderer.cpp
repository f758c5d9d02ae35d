/*
 * Turns a sprite into one world-space quad per view. Emit rejects what cannot be seen before it
 * builds vertices, then adds the quad to the draw list with the common item settings from
 * BaseItem.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/core.h"

namespace engine {

Vec2 SpriteRenderer::size() const { return IsAlive(sprite) ? sprite->size() : Vec2{}; }

Bounds SpriteRenderer::bounds() const {
    if (!IsAlive(sprite)) return Bounds(transform().position(), Vec3::zero());
    Mat4 m = transform().localToWorldMatrix();
    Vec2 mn = sprite->localMin(), mx = sprite->localMax();
    // Starts from a transformed corner, not from the origin, which would otherwise be included in
    // the box. All four corners are needed because rotation can make any of them the extreme one.
    Bounds b(m.MultiplyPoint(Vec3(mn.x, mn.y, 0)), Vec3::zero());
    b.Encapsulate(m.MultiplyPoint(Vec3(mx.x, mn.y, 0)));
    b.Encapsulate(m.MultiplyPoint(Vec3(mx.x, mx.y, 0)));
    b.Encapsulate(m.MultiplyPoint(Vec3(mn.x, mx.y, 0)));
    return b;
}

void SpriteRenderer::Emit(DrawList& out, const RenderView& view) {
    if (!isActiveAndEnabled() || !IsAlive(sprite) || view.space != DrawSpace::World) return;
    if (view.Culls(gameObject().layer())) return;
    auto tex = sprite->texture();
    if (!tex) return;
    Mat4 m = transform().localToWorldMatrix();
    Vec2 mn = sprite->localMin(), mx = sprite->localMax();
    Vec3 p[4] = {m.MultiplyPoint(Vec3(mn.x, mn.y, 0)), m.MultiplyPoint(Vec3(mx.x, mn.y, 0)),
                 m.MultiplyPoint(Vec3(mx.x, mx.y, 0)), m.MultiplyPoint(Vec3(mn.x, mx.y, 0))};
    Vec2 lo(std::min({p[0].x, p[1].x, p[2].x, p[3].x}), std::min({p[0].y, p[1].y, p[2].y, p[3].y}));
    Vec2 hi(std::max({p[0].x, p[1].x, p[2].x, p[3].x}), std::max({p[0].y, p[1].y, p[2].y, p[3].y}));
    if (view.OutsideView(lo, hi)) return;
    Vec4 uv = sprite->uv();
    float u0 = uv.x, u1 = uv.z, v0 = uv.y, v1 = uv.w;
    // Only the texture coordinates are swapped, so flipping leaves the quad and its bounds in
    // place.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    Color32 c = Color32::From(color);
    Vertex v[4] = {{p[0], {u0, v0}, c}, {p[1], {u1, v0}, c}, {p[2], {u1, v1}, c}, {p[3], {u0, v1}, c}};
    DrawItem item = BaseItem();
    item.texture = tex;
    out.AddQuad(item, v);
    // Set only once a quad was really added; the early returns leave it alone.
    visible_ = true;
}

}  // namespace engine
