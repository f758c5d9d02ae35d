/*
 * Holds editable triangle geometry and feeds it to the draw list. A MeshRenderer finds the
 * MeshFilter through GetComponent, moves its shared mesh into world space and submits the result,
 * leaving the mesh itself untouched. The vertices are transformed again on each emit, so edits to
 * the arrays show without any notification.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/core/core.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Create(const std::string& name) {
    std::shared_ptr<Mesh> m(new Mesh());
    m->setName(name);
    return m;
}

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    normals.clear();
    bounds_ = Bounds();
}

// Editing the vertices does not update the stored bounds, so call this afterwards.
// MeshRenderer::bounds() does not depend on it, as it measures the transformed vertices itself.
void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a vertex keeps the origin out of the box: a mesh spanning x 5 to 7 gets 5 to
    // 7, not 0 to 7.
    Bounds b(vertices[0], Vec3::zero());
    for (const Vec3& v : vertices) b.Encapsulate(v);
    bounds_ = b;
}

void Mesh::RecalculateNormals() { normals.assign(vertices.size(), Vec3(0, 0, -1)); }

void Mesh::SetColors(const std::vector<Color>& cs) {
    colors.clear();
    colors.reserve(cs.size());
    for (const Color& c : cs) colors.push_back(Color32::From(c));
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    // A destroyed mesh counts as none and is replaced by a new empty one, which the filter then
    // keeps.
    if (!IsAlive(sharedMesh)) sharedMesh = Mesh::Create(gameObject().name() + " mesh");
    return sharedMesh;
}

Bounds MeshRenderer::bounds() const {
    auto* f = GetComponent<MeshFilter>();
    if (!f || !IsAlive(f->sharedMesh) || f->sharedMesh->vertices.empty())
        return Bounds(transform().position(), Vec3::zero());
    Mat4 m = transform().localToWorldMatrix();
    const auto& vs = f->sharedMesh->vertices;
    Bounds b(m.MultiplyPoint(vs[0]), Vec3::zero());
    for (const Vec3& v : vs) b.Encapsulate(m.MultiplyPoint(v));
    return b;
}

void MeshRenderer::Emit(DrawList& out, const RenderView& view) {
    if (!isActiveAndEnabled() || view.space != DrawSpace::World || view.Culls(gameObject().layer())) return;
    auto* f = GetComponent<MeshFilter>();
    if (!f || !IsAlive(f->sharedMesh)) return;
    const Mesh& mesh = *f->sharedMesh;
    if (mesh.vertices.empty() || mesh.triangles.size() < 3) return;
    Mat4 m = transform().localToWorldMatrix();
    std::vector<Vertex> vs(mesh.vertices.size());
    // The inverted extremes make the first vertex set both corners.
    Vec2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (size_t i = 0; i < vs.size(); ++i) {
        vs[i].position = m.MultiplyPoint(mesh.vertices[i]);
        vs[i].uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2{};
        vs[i].color = i < mesh.colors.size() ? mesh.colors[i] : Color32{255, 255, 255, 255};
        lo = {std::min(lo.x, vs[i].position.x), std::min(lo.y, vs[i].position.y)};
        hi = {std::max(hi.x, vs[i].position.x), std::max(hi.y, vs[i].position.y)};
    }
    // Only the XY extent in world space decides visibility, so this has to wait until all vertices
    // are transformed. An item dropped here leaves visible_ unset.
    if (view.OutsideView(lo, hi)) return;
    std::vector<uint32_t> idx;
    idx.reserve(mesh.triangles.size());
    // Negative indices become the largest 32-bit value, which no vertex can match, so they stay
    // recognisably out of range.
    for (int t : mesh.triangles) idx.push_back(t < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(t));
    DrawItem item = BaseItem();
    item.tint = color;
    out.Add(item, vs, idx);
    visible_ = true;
}

}  // namespace engine
