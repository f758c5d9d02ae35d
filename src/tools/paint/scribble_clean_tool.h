// ScribbleCleanTool: a dragged tool icon that switches its canvases to eraser mode for
// the drag and rubs them along the pen point, with a particle effect and a completion
// event raised at most once in the tool's life.
// EarserTool: the same drag over several canvases, drawing in whatever mode they have
// (eraser canvases are set up by their owner); no completion.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/particles/particle_system.h"
#include "src/tools/base/base_tool.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"

namespace engine {
class Texture2D;
}  // namespace engine
class RenderTexturePainter;
class PaintCompleteChecker;

class ScribbleCleanTool : public BaseTool {
public:
    engine::Ref<engine::ParticleSystem> draggingParticle;
    std::vector<engine::Ref<RenderTexturePainter>> painterCanvas;
    std::shared_ptr<engine::Texture2D> penTex;
    float penScale = 1.f;
    engine::Ref<PaintCompleteChecker> check;
    float completeRate = 0.9f;
    engine::Event<> OnCheckComplete;

    void OnDragToolBegin(PGUIDrag& drag, PointerEvent e) override;
    void OnDragTool(PGUIDrag& drag, PointerEvent e) override;
    void OnDragToolEnd(PGUIDrag& drag, PointerEvent e) override;
    void OnDragToolTweenOver(PGUIDrag& drag) override;
    void ResetStatus() override {}
    void InitStatus() override {}
    void OnDisable() override;

    bool sendComplete() const { return m_SendComplete; }

private:
    bool m_SendComplete = false;
    std::vector<engine::Ref<RenderTexturePainter>> m_erasing;  // put in eraser mode by this drag
};

class EarserTool : public BaseTool {
public:
    std::vector<engine::Ref<RenderTexturePainter>> painterCanvas;
    engine::Ref<engine::ParticleSystem> dragingParticle;

    void OnDragToolBegin(PGUIDrag& drag, PointerEvent e) override;
    void OnDragTool(PGUIDrag& drag, PointerEvent e) override;
    void OnDragToolEnd(PGUIDrag& drag, PointerEvent e) override;
    void OnDragToolTweenOver(PGUIDrag& drag) override;
    void ResetStatus() override {}
    void InitStatus() override {}
};
