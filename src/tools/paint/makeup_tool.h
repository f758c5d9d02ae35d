// MakeupTool: a dragged tool icon that paints its make-up picture onto a target canvas
// (or two) so that a new stroke replaces what earlier strokes left under it. During a
// drag an overlay canvas ("temp paint canvas") lies exactly over each target: the
// overlay reveals the picture along the stroke while the target, in eraser mode with a
// 0.9 pen, rubs out its old content under it. On release the overlay's picture is
// stamped into the target in one go (alpha-tested, replacing) and the overlay goes.
#pragma once
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "src/tools/base/base_tool.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"

namespace engine {
class Texture2D;
}
class RenderTexturePainter;

class MakeupTool : public BaseTool {
public:
    engine::Ref<RenderTexturePainter> painterCanvas;
    std::shared_ptr<engine::Texture2D> penTex;
    std::shared_ptr<engine::Texture2D> sourceTex;
    float penScale = 1.f;
    std::string sourceTexPath;
    engine::Ref<RenderTexturePainter> painterCanvas2;
    std::shared_ptr<engine::Texture2D> sourceTex2;
    std::string sourceTexPath2;

    void OnDragToolBegin(PGUIDrag& drag, PointerEvent e) override;
    void OnDragTool(PGUIDrag& drag, PointerEvent e) override;
    void OnDragToolEnd(PGUIDrag& drag, PointerEvent e) override;

    RenderTexturePainter* tempPainterCanvas() const { return m_tempPainterCanvas.get(); }
    RenderTexturePainter* tempPainterCanvas2() const { return m_tempPainterCanvas2.get(); }

protected:
    virtual void CreateTempPainter();

    engine::Ref<RenderTexturePainter> m_tempPainterCanvas;
    engine::Ref<RenderTexturePainter> m_tempPainterCanvas2;

private:
    void PrepareTarget(RenderTexturePainter& target, const std::shared_ptr<engine::Texture2D>& tex,
                       const std::string& path);
    engine::Ref<RenderTexturePainter> MakeOverlay(RenderTexturePainter& target,
                                                  const std::shared_ptr<engine::Texture2D>& picture);
    void Merge(RenderTexturePainter& target, engine::Ref<RenderTexturePainter>& overlay);
};
