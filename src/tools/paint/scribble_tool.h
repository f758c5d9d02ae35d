// ScribbleTool: colouring in with a tool icon. In pointer mode (MouseMove) a tap selects
// the icon and the child then paints by pressing and moving anywhere, a hand image
// following the finger; in drag-pen mode (DragPen) the icon itself is dragged as the pen.
// The canvas reveals its source picture; OnCheckComplete is raised once per coat when
// the checker's Progress passes completeRate (strictly).
#pragma once
#include <memory>
#include <string>

#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "src/tools/base/base_tool.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"

namespace engine {
class Texture2D;
class UIImage;
}  // namespace engine
class RenderTexturePainter;
class PaintCompleteChecker;

class ScribbleTool : public BaseTool {
public:
    enum class ScribbleMode : int { MouseMove = 0, DragPen = 1 };

    ScribbleMode scribbleMode = ScribbleMode::MouseMove;
    engine::Ref<RenderTexturePainter> painterCanvas;
    engine::Ref<engine::UIImage> hand;
    std::shared_ptr<engine::Texture2D> penTex;
    float penScale = 1.f;
    std::shared_ptr<engine::Texture2D> sourceTex;
    std::string sourceTexPath;
    engine::Ref<PaintCompleteChecker> check;
    float completeRate = 0.9f;
    engine::Event<> OnCheckComplete;
    bool m_SendComplete = false;

    // Deselects the current tool when it is a scribble tool.
    static void DisableCurrentScribbleTool();
    // A reset fade still running on `canvas` (any scribble tool's) ends now with the
    // blank canvas it would have left, so a tool starting on the canvas keeps what it
    // draws and no later dispose cuts into its stroke or its eraser mode.
    static void EndResetFade(RenderTexturePainter& canvas);

    void Start() override;
    void Update() override;
    void OnClickTool() override;
    void OnDragToolBegin(PGUIDrag& drag, PointerEvent e) override;
    void OnDragTool(PGUIDrag& drag, PointerEvent e) override;
    void OnDragToolEnd(PGUIDrag& drag, PointerEvent e) override;
    void ResetStatus() override;
    void InitStatus() override {}

    bool isMouseMoved() const { return m_isMouseMoved; }

private:
    // Source picture, pen settings, Init when needed, eraser off.
    void PrepareCanvas();
    void PaintAt(engine::Vec3 screen);
    void CheckComplete();
    void FadeOutHand();
    engine::Routine FadeOutCanvas();

    engine::Vec3 m_cacheHandPos;
    bool m_isMouseMoved = false;
    engine::Vec3 m_mousePressPos;
    engine::RoutineHandle m_fade;
};
