// Physics and the drawing modules agree: "top-most" is what draws last, and a box added
// to a sprite or a UI element takes the size of the picture or rectangle.
#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

int RendererOrder(const Collider2D& a, const Collider2D& b) {
    const Renderer* ra = a.GetComponent<Renderer>();
    const Renderer* rb = b.GetComponent<Renderer>();
    if (!ra || !rb || ra == rb) return 0;
    SortKey ka = SortKeyOf(*ra), kb = SortKeyOf(*rb);
    if (DrawsBefore(kb, ka)) return -1;  // b under a: a is on top
    if (DrawsBefore(ka, kb)) return 1;
    return 0;
}

bool SpriteBounds(const SceneObject& o, Vec2& center, Vec2& size) {
    const SpriteRenderer* sr = o.GetComponent<SpriteRenderer>();
    if (!sr || !IsAlive(sr->sprite)) return false;
    Vec2 mn = sr->sprite->localMin(), mx = sr->sprite->localMax();
    center = (mn + mx) * 0.5f;
    size = mx - mn;
    return true;
}

bool RectBounds(const SceneObject& o, Vec2& center, Vec2& size) {
    auto* rt = dynamic_cast<const RectTransform*>(&o.transform());
    if (!rt) return false;
    Rect r = rt->rect();
    center = r.center();
    size = r.size();
    return true;
}

const bool g_installed = [] {
    Physics2D::SetDrawOrder(RendererOrder);
    BoxCollider2D::AddLocalBoundsProvider(SpriteBounds);
    BoxCollider2D::AddLocalBoundsProvider(RectBounds);
    return true;
}();

}  // namespace

}  // namespace engine
