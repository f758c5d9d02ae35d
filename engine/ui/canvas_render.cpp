// How canvases hand their graphics to the renderer.
#include <vector>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_lists.h"

namespace engine {

namespace {
StencilMode ToStencil(UIStencil s) {
    switch (s) {
    case UIStencil::Increment: return StencilMode::Increment;
    case UIStencil::Decrement: return StencilMode::Decrement;
    case UIStencil::Equal: return StencilMode::Equal;
    default: return StencilMode::None;
    }
}
// Masks write the stencil only where their graphic is not transparent, so a mask takes
// the shape of its picture, not of its rectangle.
const std::shared_ptr<Material>& MaskWriteMaterial() {
    // The lambda runs once, on first use; later calls share the same material.
    static std::shared_ptr<Material> m = [] {
        // The default clip rectangle starts at -1e30 on both axes and spans 2e30, so in practice
        // it clips nothing until another is set.
        const float huge = 1e30f;
        Shader::Register("UI/MaskWrite", "uniform sampler2D _MainTex;\nuniform vec4 _Color;\n",
                         "fragColor = texture(_MainTex, v_uv) * v_col * _Color;\nif (fragColor.a < 0.001) discard;\n",
                         BlendState::Normal(),
                         {{"_Color", Color::white()}, {"_UIClipRect", Vec4(-huge, -huge, 2 * huge, 2 * huge)}});
        return Material::Create("UI/MaskWrite", "UI mask write");
    }();
    return m;
}
}  // namespace

void Canvas::Emit(DrawList& out, const RenderView& view) {
    // Nested canvases emit nothing themselves; their graphics are drawn from the batches that name
    // this canvas as root.
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    const bool overlayPass = view.space == DrawSpace::Screen;
    // In a camera pass, a camera canvas draws for its own camera only. The Screen pass is let
    // through, because a batch may be marked as overlay; the batch test below sorts that out.
    if (!overlayPass && renderMode_ == RenderMode::ScreenSpaceCamera && view.camera != worldCamera()) return;
    // Static so that its storage is reused between graphics and calls. Each graphic overwrites it,
    // so a draw list must not hold on to pointers into it, and Emit must not run on two threads at
    // once.
    static std::vector<Vertex> verts;
    const float canvasZ = transform().position().z;
    for (const UICanvasBatch& batch : UIDrawLists::Batches()) {
        if (batch.root.get() != this || batch.overlay != overlayPass) continue;
        for (const UIDrawRecord& rec : batch.records) {
            Graphic* g = rec.graphic.get();
            if (!g || g->culled() || !g->isActiveAndEnabled()) continue;
            const int objectLayer = g->gameObject().layer();
            if (!overlayPass && view.Culls(objectLayer)) continue;
            // Has to precede reading the mesh, or stale vertices would be drawn. It follows the
            // culling tests, so skipped graphics are not rebuilt here.
            g->UpdateGeometryIfDirty();
            const auto& mv = g->meshVertices();
            const auto& mi = g->meshIndices();
            if (mv.empty() || mi.empty()) continue;
            // Elements 12 to 14 hold the translation. Vertices are moved to world space here, so
            // the item carries no matrix.
            const float* m = g->transform().localToWorldMatrix().m;  // column-major
            verts.resize(mv.size());
            for (size_t i = 0; i < mv.size(); ++i) {
                const Vec3 p = mv[i].position;
                verts[i].position = {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                                     m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                                     m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
                verts[i].uv = mv[i].uv0;
                verts[i].color = mv[i].color;
            }
            DrawItem item;
            item.texture = g->mainTexture();
            item.material = g->material();
            // Both stencil steps use the same material, so the decrement touches the same pixels
            // as the increment. A graphic with its own material keeps it.
            if (!item.material && (rec.stencil == UIStencil::Increment || rec.stencil == UIStencil::Decrement))
                item.material = MaskWriteMaterial();
            const Color rc = g->canvasRendererColor();
            // The record's alpha scales the renderer colour's alpha: 0.8 with a record alpha of
            // 0.5 gives 0.4.
            item.tint = {rc.r, rc.g, rc.b, rc.a * rec.alpha};
            item.sortingLayerID = batch.sortingLayerID;
            item.sortingOrder = batch.sortingOrder;
            item.objectLayer = objectLayer;
            item.depth = canvasZ;  // hierarchy order, not z, orders UI
            item.clip = rec.clip;
            item.clipRect = rec.clipRect;
            item.stencil = ToStencil(rec.stencil);
            item.stencilRef = rec.stencilRef;
            item.colorWrite = rec.colorWrite;
            if (g->subMeshes().empty()) {
                out.Add(std::move(item), verts, mi);
            } else {
                for (const UISubMesh& sm : g->subMeshes()) {
                    // Skips empty pieces and those that reach past the index array: first 6 and
                    // count 9 need 15 indices, so a mesh of 12 drops that piece.
                    if (sm.indexCount == 0 || sm.firstIndex + sm.indexCount > mi.size()) continue;
                    item.texture = sm.texture;
                    // The item is passed by copy because the next piece reuses it with another
                    // texture; all pieces share the full vertex array.
                    out.Add(item, verts, std::span<const uint32_t>(mi.data() + sm.firstIndex, sm.indexCount));
                }
            }
        }
    }
}

}  // namespace engine
