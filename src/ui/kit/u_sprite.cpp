/*
 * Two sprite components share one scheme: a four-vertex mesh is built from the sprite's size and
 * the skew settings, then kept current by a per-frame comparison of wanted and applied values.
 * USprite hands its mesh to a mesh filter and renderer. USpritePGUI keeps its mesh as a source
 * that OnPopulateMesh copies into the canvas graphic, and it also fits its rectangle to the quad.
 * In both, a new sprite rebuilds the whole mesh, while a shape change rewrites only the corners
 * and bounds.
 */
#include "src/ui/kit/u_sprite.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "src/ui/kit/skewed_quad.h"

using engine::Vec2;

namespace {

bool Same(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

Vec2 SpriteSize(const std::shared_ptr<engine::Sprite>& s) {
    return s ? Vec2{s->rect().width, s->rect().height} : Vec2{0, 0};
}

void FillUvs(engine::Mesh& mesh, const std::shared_ptr<engine::Sprite>& sprite) {
    mesh.triangles = {0, 1, 2, 2, 3, 0};
    // Without a sprite or texture the mesh keeps the coordinates it already had.
    if (!sprite || !sprite->texture()) return;
    auto uv = SkewedQuad::Uvs(sprite->rect(), static_cast<float>(sprite->texture()->width()),
                              static_cast<float>(sprite->texture()->height()));
    mesh.uv.assign(uv.begin(), uv.end());
}

void Tint(engine::Mesh& mesh, engine::Color32 c) {
    if (mesh.colors.size() == 4) mesh.colors.assign(4, c);
    else mesh.colors.assign(4, engine::Color32{255, 255, 255, 255});
}

}  // namespace

// ---- USprite ----

engine::MeshRenderer* USprite::meshRenderer() {
    // Looked up on first use and again whenever the cached reference is empty; callers must handle
    // null.
    if (!m_MeshRenderer.get()) m_MeshRenderer = gameObject().GetComponent<engine::MeshRenderer>();
    return m_MeshRenderer.get();
}

engine::MeshFilter* USprite::meshFilter() {
    if (!m_MeshFilter.get()) m_MeshFilter = gameObject().GetComponent<engine::MeshFilter>();
    return m_MeshFilter.get();
}

Vec2 USprite::size() const { return SpriteSize(m_Sprite); }

void USprite::setSprite(std::shared_ptr<engine::Sprite> s) {
    // LateUpdate passes m_Sprite itself, so the comparison with __Sprite is what reveals a sprite
    // assigned directly to the field.
    if (s == m_Sprite && s == __Sprite) return;
    m_Sprite = __Sprite = s;
    if (s)
        if (auto* r = meshRenderer()) r->material()->setMainTexture(s->texture());
    UpdateMeshAndUV();
    m_ColorIsDirty = true;
}

void USprite::setColor(engine::Color c) {
    if (c == m_Color && c == __color) return;
    m_Color = __color = c;
    m_ColorIsDirty = true;
}

void USprite::setMaterial(std::shared_ptr<engine::Material> m) {
    m_Material = std::move(m);
    auto* r = meshRenderer();
    if (!r) return;
    // Keep the sprite's texture on the renderer's own copy of the new material.
    r->setSharedMaterial(m_Material);
    if (m_Sprite && m_Material) r->material()->setMainTexture(m_Sprite->texture());
}

void USprite::setSortingLayerName(const std::string& n) {
    m_SortingLayerName = n;
    if (auto* r = meshRenderer()) r->setSortingLayerName(n);
}

void USprite::setSortingOrder(int o) {
    m_SortingOrder = o;
    if (auto* r = meshRenderer()) r->setSortingOrder(o);
}

void USprite::UpdateMeshAndUV() {
    if (!m_Mesh) m_Mesh = engine::Mesh::Create("USprite");
    // Corners and triangles have to be in place before the bounds and normals are computed from
    // them.
    UpdateVertex();
    FillUvs(*m_Mesh, m_Sprite);
    m_Mesh->RecalculateBounds();
    m_Mesh->RecalculateNormals();
    if (auto* f = meshFilter()) f->setMesh(m_Mesh);
}

void USprite::UpdateVertex() {
    if (!m_Mesh) return;
    // One hundred sprite pixels make one world unit: a sprite 200 pixels wide becomes a quad 2
    // units wide.
    FillCorners(*m_Mesh, size() * 0.01f, transform());
    m_Mesh->RecalculateBounds();
}

void USprite::UpdateVertexColor() {
    if (m_Mesh) Tint(*m_Mesh, engine::Color32::From(m_Color));
}

void USprite::Start() {
    RememberRotation(transform());
    // Pushes the stored sorting values to the renderer. LateUpdate does not compare them, so later
    // changes must go through the setters.
    setSortingLayerName(m_SortingLayerName);
    setSortingOrder(m_SortingOrder);
}

void USprite::LateUpdate() {
    // The sprite comes first because a new one creates the mesh that the vertex and colour steps
    // below write to. Each setter returns early when its value is already applied.
    setSprite(m_Sprite);
    if (m_Material != (meshRenderer() ? meshRenderer()->sharedMaterial() : nullptr) && m_Material) setMaterial(m_Material);
    setColor(m_Color);
    ApplyWantedShape(transform());
    if (m_VertexIsDirty) UpdateVertex();
    if (m_ColorIsDirty) UpdateVertexColor();
    m_VertexIsDirty = m_ColorIsDirty = false;
}

// ---- USpritePGUI ----

Vec2 USpritePGUI::size() const { return SpriteSize(m_Sprite); }

std::shared_ptr<engine::Texture> USpritePGUI::mainTexture() const {
    // Null draws the toolkit's white texture.
    return m_Sprite ? m_Sprite->texture() : nullptr;
}

void USpritePGUI::setSprite(std::shared_ptr<engine::Sprite> s) {
    if (s == m_Sprite && s == __Sprite) return;
    m_Sprite = __Sprite = s;
    // The rectangle takes the new sprite's pixel size; clearing the sprite leaves it as it was.
    if (s)
        if (auto* rt = dynamic_cast<engine::RectTransform*>(&transform())) rt->setSizeDelta(size());
    UpdateMeshAndUV();
}

void USpritePGUI::UpdateMeshAndUV() {
    if (!m_Mesh) m_Mesh = engine::Mesh::Create("USpritePGUI");
    UpdateVertex();
    FillUvs(*m_Mesh, m_Sprite);
    SetVerticesDirty();
}

void USpritePGUI::UpdateVertex() {
    if (!m_Mesh) return;
    // Unlike USprite, the quad is in sprite pixels, with no 0.01 factor.
    FillCorners(*m_Mesh, size(), transform());
    m_Mesh->RecalculateBounds();
}

void USpritePGUI::UpdateVertexColor() {
    if (m_Mesh) Tint(*m_Mesh, engine::Color32::From(color()));
}

void USpritePGUI::ApplyChanges() {
    // While this flag is set, a Rebuild triggered from inside the pass does not start a second
    // one.
    applying_ = true;
    setSprite(m_Sprite);
    ApplyWantedShape(transform());
    // Remembered before the flag is cleared, because the redraw is requested only after the pass
    // has ended.
    const bool changed = m_VertexIsDirty;
    if (m_VertexIsDirty) UpdateVertex();
    UpdateVertexColor();
    m_VertexIsDirty = false;
    applying_ = false;
    if (changed) SetVerticesDirty();
}

void USpritePGUI::Start() {
    // Must precede ApplyChanges, or the starting rotation would count as a change.
    RememberRotation(transform());
    ApplyChanges();
}

void USpritePGUI::Rebuild(engine::CanvasUpdate executing) {
    // Runs before the base rebuild so that the graphic is drawn from up-to-date corners and
    // colours.
    if (executing == engine::CanvasUpdate::PreRender && !culled() && !applying_) ApplyChanges();
    engine::Graphic::Rebuild(executing);
}

void USpritePGUI::LateUpdate() {
    // The mesh is first created when a sprite is set, so until then there is nothing to fit.
    if (!m_Mesh) return;
    // Settings changed by scene code reach the quad at the next pass.
    ApplyChanges();
    auto* rt = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rt) return;
    const engine::Bounds b = m_Mesh->bounds();
    // Extents are half sizes. A 100 x 50 sprite with skewX 0.2 and no tilt spans 120 x 50, and the
    // rectangle follows. The quad is sized from the sprite, not from this rectangle, so the fit
    // does not feed back into itself.
    const Vec2 want{b.extents.x * 2, b.extents.y * 2};
    if (!Same(rt->sizeDelta(), want)) rt->setSizeDelta(want);
}

void USpritePGUI::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    // The old geometry is already cleared here, so an incomplete quad draws nothing.
    if (!m_Mesh || m_Mesh->vertices.size() != 4) return;
    for (size_t i = 0; i < 4; ++i) {
        // Missing colours fall back to the graphic's own colour, and missing coordinates to (0,
        // 0).
        engine::Color32 c = i < m_Mesh->colors.size() ? m_Mesh->colors[i] : engine::Color32::From(color());
        Vec2 uv = i < m_Mesh->uv.size() ? m_Mesh->uv[i] : Vec2{};
        vh.AddVert(m_Mesh->vertices[i], c, uv);
    }
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}
