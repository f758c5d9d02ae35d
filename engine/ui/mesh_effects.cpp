/*
 * Adds shadow and outline copies to a graphic's mesh. Setters mark the graphic's vertices dirty;
 * ModifyMesh then reads the triangle stream, lets ApplyShadow append shifted, recoloured copies,
 * and hands back a stream with the copies before the original.
 */
#include "engine/core/core.h"
#include "engine/ui/base_mesh_effect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/outline.h"
#include "engine/ui/shadow.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }
void BaseMeshEffect::Dirty() const {
    if (!alive()) return;
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void Shadow::setEffectColor(Color c) {
    effectColor_ = c;
    Dirty();
}
void Shadow::setEffectDistance(Vec2 d) {
    const float kMax = 600.f;
    // Limits each component to between -600 and 600, so 1000 is stored as 600.
    effectDistance_ = {Mathf::Clamp(d.x, -kMax, kMax), Mathf::Clamp(d.y, -kMax, kMax)};
    Dirty();
}

// Appends shifted copies of the vertices from start up to, but not including, end; the source
// vertices stay unchanged.
void Shadow::ApplyShadow(std::vector<UIVertex>& stream, Color c, size_t start, size_t end, float x, float y) const {
    Color32 c32 = Color32::From(c);
    for (size_t i = start; i < end; ++i) {
        // Copied by value, because push_back can move the storage while the loop runs.
        UIVertex v = stream[i];
        v.position.x += x;
        v.position.y += y;
        Color32 col = c32;
        // Multiplies the two alphas on the 0 to 255 scale: 128 and 128 give 16384 / 255 = 64.
        if (useGraphicAlpha) col.a = static_cast<uint8_t>((col.a * stream[i].color.a) / 255);
        v.color = col;
        stream.push_back(v);
    }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<UIVertex> stream, out;
    vh.GetUIVertexStream(stream);
    out = stream;
    out.clear();
    std::vector<UIVertex> shadow = stream;
    ApplyShadow(shadow, effectColor_, 0, stream.size(), effectDistance_.x, effectDistance_.y);
    // The shadow copies are drawn first, under the original.
    out.insert(out.end(), shadow.begin() + static_cast<long>(stream.size()), shadow.end());
    out.insert(out.end(), stream.begin(), stream.end());
    vh.AddUIVertexTriangleStream(out);
}

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    size_t n = stream.size();
    std::vector<UIVertex> work = stream;
    const float dx = effectDistance_.x, dy = effectDistance_.y;
    const float offsets[4][2] = {{dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy}};
    // The range stays at the first n vertices, so each corner copies the original and not the
    // earlier copies.
    for (auto& o : offsets) ApplyShadow(work, effectColor_, 0, n, o[0], o[1]);
    // Skips the originals at the front and adds them last, so they are drawn on top: 6 vertices
    // become 24 + 6 = 30.
    std::vector<UIVertex> out(work.begin() + static_cast<long>(n), work.end());
    out.insert(out.end(), stream.begin(), stream.end());
    vh.AddUIVertexTriangleStream(out);
}

}  // namespace engine
