/*
 * Runs a make-up stroke as a begin, drag and end cycle on one or two target canvases. Begin
 * prepares the targets and then builds an overlay for each, in that order because overlays copy
 * the target's size. Drag sends one pen point to both members of a pair, so erasing below and
 * painting above stay in step. End merges each overlay into its target and destroys it, leaving
 * the overlay references empty for the next stroke.
 */
#include "src/tools/paint/makeup_tool.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/paint_canvas.h"
#include "engine/render/texture.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/paint/pen_point.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/ui/base_page_manager.h"

using PaintType = RenderTexturePainter::PaintType;

namespace {

std::shared_ptr<engine::Texture2D> Loaded(const std::string& path) {
    // Looks only among textures already loaded. It uses find, not the index operator, so an
    // unknown path gives null without adding an empty entry to the shared map.
    if (path.empty()) return nullptr;
    auto it = BasePageManager::loadedTexture2D.find(path);
    return it == BasePageManager::loadedTexture2D.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Texture2D> MakeupPicture(const std::shared_ptr<engine::Texture2D>& tex,
                                                 const std::string& path) {
    // A texture set directly wins over the path.
    return tex ? tex : Loaded(path);
}

}  // namespace

void MakeupTool::PrepareTarget(RenderTexturePainter& target, const std::shared_ptr<engine::Texture2D>& tex,
                               const std::string& path) {
    // A target that is already initialised keeps its canvas with earlier strokes and merely gets a
    // new source, if one is found. The first use takes the other branch, which picks the source
    // before Init.
    if (target.isInited()) {
        if (tex) target.setSourceTexture(tex);
        else if (auto loaded = Loaded(path)) target.setSourceTexture(loaded);
    } else {
        auto picture = MakeupPicture(tex, path);
        // This remains the source for targets of another paint type; a Scribble target with a
        // picture gets the blank instead.
        target.setSourceTexture(picture);
        if (target.paintType == PaintType::Scribble && picture) {
            // A blank picture of the same size: the target only ever shows what is merged.
            auto blank = engine::Texture2D::Create(picture->width(), picture->height(), "make-up blank");
            blank->setWrapMode(engine::TextureWrapMode::Clamp);
            target.setSourceTexture(blank);
        }
        target.Init();
        // The target shows the strokes merged into it; its blank source only sizes it.
        if (target.paintType == PaintType::Scribble && picture)
            if (auto& m = target.canvasMat()) m->SetFloat(RenderTexturePainter::ShowCanvas(), 1.f);
    }
    target.setPenColor(engine::Color(1, 1, 1, 1));
    target.setCanvasColor(engine::Color(1, 1, 1, 1));
    // The target erases for the whole drag; Merge switches it back.
    target.setIsErase(true);
    target.penTex = penTex;
    // The eraser is narrower than the overlay's pen: with penScale 1 it is 0.9 against 1. The
    // rubbed-out strip therefore stays under the new paint and no bare edge shows beside the
    // stroke.
    target.brushScale = penScale * 0.9f;
    if (auto& m = target.penMat()) m->SetFloat(RenderTexturePainter::Cutoff(), 0.99f);
}

void MakeupTool::OnDragToolBegin(PGUIDrag& drag, PointerEvent e) {
    engine::Ref<MakeupTool> self(this);
    BaseTool::OnDragToolBegin(drag, e);
    if (!self) return;
    currentTool = engine::Ref<BaseTool>(this);
    // Must come before CreateTempPainter, since Init has to run before the overlay reads the
    // target's canvas size.
    if (auto* t = painterCanvas.get()) PrepareTarget(*t, sourceTex, sourceTexPath);
    if (auto* t = painterCanvas2.get()) PrepareTarget(*t, sourceTex2, sourceTexPath2);
    CreateTempPainter();
    m_OnToolStart.Invoke();
}

engine::Ref<RenderTexturePainter> MakeupTool::MakeOverlay(RenderTexturePainter& target,
                                                          const std::shared_ptr<engine::Texture2D>& picture) {
    auto& obj = engine::SceneObject::Create("temp paint canvas");
    auto& overlay = obj.AddComponent<RenderTexturePainter>();
    overlay.setSortingLayerName(target.sortingLayerName());
    overlay.setSortingOrder(target.sortingOrder());
    // The overlay takes its size from the target, not from the picture, so that both canvases
    // match when they are merged.
    overlay.useSourceTexSize = false;
    overlay.setCanvasWidth(target.canvasWidth());
    overlay.setCanvasHeight(target.canvasHeight());
    overlay.setPaintShader(target.paintShader());
    overlay.setScribbleShader(target.scribbleShader());
    overlay.paintType = PaintType::Scribble;
    overlay.setSourceTexture(picture);
    overlay.penTex = penTex ? penTex : target.penTex;
    overlay.setMaskTexture(target.maskTexture());
    overlay.brushScale = penScale;
    // Init is called by hand below, once size, shaders, source and transform are all in place.
    overlay.isAutoInit = false;
    overlay.isAutoDestroy = true;

    auto& t = target.transform();
    // Passing false keeps local values as they are; position, scale and rotation are then copied
    // from the target. The tiny z offset keeps the two surfaces from sharing one depth.
    obj.transform().SetParent(t.parent(), false);
    obj.transform().setLocalPosition(t.localPosition() + engine::Vec3(0, 0, -0.0001f));
    obj.transform().setLocalScale(t.localScale());
    obj.transform().setLocalRotation(t.localRotation());

    overlay.Init();
    if (auto& m = overlay.penMat()) m->SetFloat(RenderTexturePainter::Cutoff(), 0.99f);
    auto* mine = obj.GetComponent<engine::MeshFilter>();
    auto* theirs = target.gameObject().GetComponent<engine::MeshFilter>();
    // Sharing the target's mesh gives both canvases the same shape, so one screen point falls on
    // the same spot in each.
    if (mine && theirs) mine->sharedMesh = theirs->sharedMesh;
    return engine::Ref<RenderTexturePainter>(&overlay);
}

void MakeupTool::CreateTempPainter() {
    if (auto* t = painterCanvas.get()) m_tempPainterCanvas = MakeOverlay(*t, MakeupPicture(sourceTex, sourceTexPath));
    if (auto* t = painterCanvas2.get())
        m_tempPainterCanvas2 = MakeOverlay(*t, MakeupPicture(sourceTex2, sourceTexPath2));
}

void MakeupTool::OnDragTool(PGUIDrag& drag, PointerEvent e) {
    BaseTool::OnDragTool(drag, e);
    auto point = paint_tools::PenScreenPoint(drag);
    if (!point) return;
    if (auto* t = painterCanvas.get()) t->Drawing(*point);
    if (auto* o = m_tempPainterCanvas.get()) o->Drawing(*point);
    // The second target is erased only while its overlay exists; otherwise old paint would vanish
    // with nothing drawn in its place.
    if (auto* o = m_tempPainterCanvas2.get()) {
        if (auto* t = painterCanvas2.get()) t->Drawing(*point);
        o->Drawing(*point);
    }
}

void MakeupTool::Merge(RenderTexturePainter& target, engine::Ref<RenderTexturePainter>& overlayRef) {
    // Comes before the overlay check, so erasing ends even when there is nothing to merge.
    target.setIsErase(false);
    auto* overlay = overlayRef.get();
    if (!overlay) return;
    if (auto& mat = overlay->canvasMat()) {
        // One and Zero make the result source * 1 + old * 0: a stamped value of 0.8 over 0.3 gives
        // 0.8, not a mix. Pixels the cutoff rejects leave the target as it was.
        mat->SetFloat(RenderTexturePainter::BlendSrc(), RenderTexturePainter::kOne);
        mat->SetFloat(RenderTexturePainter::BlendDst(), RenderTexturePainter::kZero);
        if (target.renderTexture()) {
            auto& canvas = *target.renderTexture();
            const engine::PaintCanvas shown = overlay->DisplayedPicture();
            const float cutoff = mat->IsSet(RenderTexturePainter::Cutoff()) ? mat->GetFloat(RenderTexturePainter::Cutoff()) : 0.f;
            canvas.DrawCanvas(shown,
                              engine::Rect(0, 0, static_cast<float>(canvas.width()), static_cast<float>(canvas.height())),
                              engine::Color::white(), mat->blend(), cutoff);
            target.PushCanvas();
        }
    }
    target.EndDraw();
    overlay->EndDraw();
    // The overlay's picture has been stamped by now, so its object can go. Clearing the reference
    // makes another Merge return early.
    engine::DestroyImmediate(&overlay->gameObject());
    overlayRef = nullptr;
}

void MakeupTool::OnDragToolEnd(PGUIDrag& drag, PointerEvent e) {
    engine::Ref<MakeupTool> self(this);
    BaseTool::OnDragToolEnd(drag, e);
    if (!self) return;
    if (auto* t = painterCanvas.get()) Merge(*t, m_tempPainterCanvas);
    // Checked first, so a second target without an overlay is left untouched.
    if (m_tempPainterCanvas2)
        if (auto* t = painterCanvas2.get()) Merge(*t, m_tempPainterCanvas2);
    m_OnToolEnd.Invoke();
}
