/*
 * Common behaviour of drawable UI elements: it builds their mesh, filters hits on them and fades
 * their tint. Changes only set dirty flags and queue the element; the canvas pass later calls
 * Rebuild, which redoes just the flagged parts. UpdateGeometry asks OnPopulateMesh for the shape,
 * lets the mesh effects on the object alter it, and stores the result in the mesh members. Fades
 * work on rendererColor_ and don't rebuild the mesh.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/core/core.h"
#include "engine/ui/base_mesh_effect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Copies settings only. The mesh, the dirty flags and the hit cache are left to their
// initialisers, so the copy builds its own.
Graphic::Graphic(const Graphic& o)
    : UIBehaviour(o), CanvasElement(o), color_(o.color_), material_(o.material_), raycastTarget_(o.raycastTarget_),
      maskable_(o.maskable_), rendererColor_(o.rendererColor_), ownClip_(o.ownClip_), ownClipRect_(o.ownClipRect_) {}

void Graphic::Awake() { EnsureRectTransform(gameObject()); }

void Graphic::OnEnable() {
    UIDrawLists::MarkDirty(gameObject());
    SetAllDirty();
}

void Graphic::OnDisable() {
    UIDrawLists::MarkDirty(gameObject());
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(*this);
    depth_ = -1;
    // Calls the rebuilder directly because SetLayoutDirty does nothing unless the component is
    // active and enabled.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::OnDestroy() { CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(*this); }

void Graphic::OnRectTransformDimensionsChange() {
    if (isActiveAndEnabled()) SetVerticesDirty();
}
void Graphic::OnTransformParentChanged() {
    UIDrawLists::MarkDirty(gameObject());
    if (isActiveAndEnabled()) SetAllDirty();
}
void Graphic::OnCanvasHierarchyChanged() { UIDrawLists::MarkDirty(gameObject()); }

void Graphic::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    // The colour is written into the vertices, so changing it needs a new mesh but no material
    // update.
    SetVerticesDirty();
}

void Graphic::setMaterial(std::shared_ptr<Material> m) {
    if (m == material_) return;
    material_ = std::move(m);
    SetMaterialDirty();
}

void Graphic::setMaskable(bool m) {
    if (m == maskable_) return;
    maskable_ = m;
    UIDrawLists::MarkDirty(gameObject());
    SetMaterialDirty();
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
    // The flag is set even while inactive; OnEnable later marks everything dirty and does the
    // queueing.
    vertsDirty_ = true;
    if (alive() && isActiveAndEnabled()) CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(*this);
}

void Graphic::SetMaterialDirty() {
    materialDirty_ = true;
    if (alive() && isActiveAndEnabled()) CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(*this);
}

void Graphic::SetLayoutDirty() {
    if (alive() && isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Nearest enabled canvas, starting at this object itself; disabled ones are passed over. The
// hierarchy is walked on each call.
Canvas* Graphic::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = Canvas::On(t->gameObject()); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Graphic::Rebuild(CanvasUpdate executing) {
    // The registry calls this for several stages; the work belongs to PreRender alone.
    if (executing != CanvasUpdate::PreRender) return;
    if (vertsDirty_) {
        UpdateGeometry();
        vertsDirty_ = false;
    }
    if (materialDirty_) {
        UpdateMaterial();
        materialDirty_ = false;
    }
}

// Brings the mesh up to date ahead of the pass. With the flag cleared, a Rebuild still queued
// skips the geometry.
void Graphic::UpdateGeometryIfDirty() {
    if (vertsDirty_) {
        UpdateGeometry();
        vertsDirty_ = false;
    }
}

Rect Graphic::GetPixelAdjustedRect() const { return rectTransform().rect(); }

// One quad, corners running from bottom left through top left. A rect at (-50, -25) of size 100 x
// 50 gives (-50, -25), (-50, 25), (50, 25), (50, -25), and the two triangles share the diagonal
// 0-2.
void Graphic::OnPopulateMesh(VertexHelper& vh) {
    Rect r = GetPixelAdjustedRect();
    Color32 c = Color32::From(color_);
    vh.Clear();
    vh.AddVert({r.x, r.y, 0}, c, {0, 0});
    vh.AddVert({r.x, r.yMax(), 0}, c, {0, 1});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {1, 1});
    vh.AddVert({r.xMax(), r.y, 0}, c, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

// Has effect only when called from OnPopulateMesh, since UpdateGeometry empties the pending list
// before and after using it. The range counts indices, not vertices.
void Graphic::DeclareSubMesh(uint32_t firstIndex, uint32_t indexCount, std::shared_ptr<Texture> tex) {
    pendingSubMeshes_.push_back({firstIndex, indexCount, std::move(tex)});
}

void Graphic::UpdateGeometry() {
    // Shared by all graphics to reuse its buffers, so its content lasts only for this call and
    // must be copied out.
    static VertexHelper vh;
    vh.Clear();
    pendingSubMeshes_.clear();
    // A rect of negative width or height yields an empty mesh.
    if (rectTransform().rect().width >= 0 && rectTransform().rect().height >= 0) OnPopulateMesh(vh);
    auto effects = [this](VertexHelper& part) {
        for (auto& c : gameObject().components())
            if (auto* e = dynamic_cast<BaseMeshEffect*>(c.get()); e && e->alive() && e->isActiveAndEnabled()) {
                Engine::SafeCall("ModifyMesh", [&] { e->ModifyMesh(part); });
            }
    };
    subMeshes_.clear();
    if (pendingSubMeshes_.empty()) {
        effects(vh);
        meshVerts_ = vh.vertices();
        meshIndices_ = vh.indices();
        return;
    }
    meshVerts_.clear();
    meshIndices_.clear();
    const auto& verts = vh.vertices();
    const auto& idx = vh.indices();
    for (const UISubMesh& sm : pendingSubMeshes_) {
        VertexHelper part;
        // Gives the part one vertex per index, so effects can work on it apart from the others: a
        // quad's 4 vertices and 6 indices become 6 vertices in triangles 0-1-2 and 3-4-5. The
        // range is cut off at the end of the index list.
        for (uint32_t i = sm.firstIndex; i < sm.firstIndex + sm.indexCount && i < idx.size(); ++i) part.AddVert(verts[idx[i]]);
        for (int i = 0; i + 2 < part.currentVertCount(); i += 3) part.AddTriangle(i, i + 1, i + 2);
        effects(part);
        // Indices inside a part start at 0 and must be shifted: if the first part left 6 vertices,
        // index 0 of the second is stored as 6. Counts are taken after the effects, which may add
        // geometry.
        auto base = static_cast<uint32_t>(meshVerts_.size());
        auto first = static_cast<uint32_t>(meshIndices_.size());
        meshVerts_.insert(meshVerts_.end(), part.vertices().begin(), part.vertices().end());
        for (uint32_t i : part.indices()) meshIndices_.push_back(base + i);
        subMeshes_.push_back({first, static_cast<uint32_t>(part.indices().size()), sm.texture});
    }
    pendingSubMeshes_.clear();
}

bool Graphic::RayHitsRect(Vec3 o, Vec3 d) const {
    const RectTransform& rt = rectTransform();
    // Combines the versions of the rect and of each transform up to the root, so moving an
    // ancestor also refreshes the cached corners. The factor from the instance ID makes equal
    // steps in different transforms count differently.
    uint64_t sig = rt.rectVersion() * 0x9e3779b97f4a7c15ull;
    for (const Transform* t = &rt; t; t = t->parent())
        sig += (static_cast<uint64_t>(t->version()) + 1) * (static_cast<uint64_t>(t->GetInstanceID()) * 2654435761ull + 1);
    if (sig != hitSignature_) {
        auto c = rt.GetWorldCorners();
        hitCorner_ = c[0];
        hitE1_ = c[3] - c[0];
        hitE2_ = c[1] - c[0];
        hitNormal_ = Vec3::Cross(hitE1_, hitE2_);
        hitA_ = Vec3::Dot(hitE1_, hitE1_);
        hitB_ = Vec3::Dot(hitE1_, hitE2_);
        hitC_ = Vec3::Dot(hitE2_, hitE2_);
        hitDet_ = hitA_ * hitC_ - hitB_ * hitB_;
        hitSignature_ = sig;
    }
    if (std::fabs(hitDet_) < 1e-12f) return false;  // no area
    float denom = Vec3::Dot(hitNormal_, d);
    if (std::fabs(denom) < 1e-12f) return false;
    float t = Vec3::Dot(hitCorner_ - o, hitNormal_) / denom;
    // The plane lies behind the ray's origin. The direction needs no unit length, as t is measured
    // in multiples of it.
    if (t < 0) return false;
    Vec3 rel = o + d * t - hitCorner_;
    float p = Vec3::Dot(hitE1_, rel), q = Vec3::Dot(hitE2_, rel);
    // Solves rel = u * E1 + v * E2, which also holds for edges that aren't perpendicular. With E1
    // = (4, 0, 0), E2 = (0, 2, 0) and rel = (1, 1, 0): p = 4, q = 2, det = 64, so u = 0.25 and v =
    // 0.5, a hit.
    float u = (hitC_ * p - hitB_ * q) / hitDet_, v = (hitA_ * q - hitB_ * p) / hitDet_;
    const float eps = 1e-5f;
    return u >= -eps && u <= 1 + eps && v >= -eps && v <= 1 + eps;
}

// Doesn't test the rectangle; it asks the enabled filters on this object and its ancestors, and a
// single refusal rejects the hit.
bool Graphic::Raycast(Vec2 screen, const Camera* cam) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto& comp : t->gameObject().components()) {
            Component* c = comp.get();
            if (!c->alive()) continue;
            // Ends the walk only after this object's remaining components have been asked.
            if (auto* cv = dynamic_cast<Canvas*>(c); cv && cv->isActiveAndEnabled() && cv->overrideSorting()) stop = true;
            auto* filter = dynamic_cast<CanvasRaycastFilter*>(c);
            if (!filter || !c->enabled()) continue;
            bool valid = true;
            if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
                // Skips only canvas groups further up; other kinds of filter there still count.
                if (ignoreParentGroups) continue;
                if (g->ignoreParentGroups()) ignoreParentGroups = true;
                valid = filter->IsRaycastLocationValid(screen, cam);
            } else {
                valid = filter->IsRaycastLocationValid(screen, cam);
            }
            if (!valid) return false;
        }
        if (stop) break;
    }
    return true;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    Color from = rendererColor_;
    Color to = target;
    if (!useRGB) to = {from.r, from.g, from.b, target.a};
    if (!useAlpha) to.a = from.a;
    // Raised even for an immediate change, so a fade still running stops instead of overwriting
    // the new colour.
    ++fadeToken_;
    if (duration <= 0 || !isActiveAndEnabled()) {
        rendererColor_ = to;
        return;
    }
    StartCoroutine(Fade(from, to, duration, ignoreTimeScale, fadeToken_));
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor({1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

Routine Graphic::Fade(Color from, Color to, float duration, bool unscaled, int token) {
    float t = 0;
    while (t < duration) {
        co_await NextFrame();
        // A newer fade has started, so this one ends without writing.
        if (token != fadeToken_) co_return;
        t += unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        rendererColor_ = Color::Lerp(from, to, t / duration);
    }
}

void Graphic::SetClipRect(Rect worldRect, bool enabled) {
    // Turning the clip on or off changes the draw list; a new rectangle is picked up by
    // the next pass.
    if (enabled != ownClip_ && alive()) UIDrawLists::MarkDirty(gameObject());
    ownClip_ = enabled;
    ownClipRect_ = worldRect;
}

}  // namespace engine
