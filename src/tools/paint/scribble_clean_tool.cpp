/*
 * Drives two dragged tools that draw along the pen point on several canvases. ScribbleCleanTool
 * sets brush, pen and eraser mode when a drag begins, remembers those canvases in m_erasing and
 * takes the mode off them at the end, while EarserTool leaves the modes alone. Both end running
 * reset fades before the first stroke and close the strokes afterwards. In the begin and end
 * handlers a self reference is tested after the base call, before members are touched.
 */
#include "src/tools/paint/scribble_clean_tool.h"

#include "engine/particles/particle_system.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/pen_point.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_tool.h"

namespace {
// The canvases that exist and are initialised.
template <class F>
void EachReady(const std::vector<engine::Ref<RenderTexturePainter>>& canvases, F f) {
    for (const auto& ref : canvases)
        if (auto* c = ref.get(); c && c->isInited()) f(*c);
}

// A drag starts on canvases whose reset fade may still run: the fade ends first, so it
// never disposes a canvas in the middle of the drag.
void EndResetFades(const std::vector<engine::Ref<RenderTexturePainter>>& canvases) {
    for (const auto& ref : canvases)
        if (auto* c = ref.get()) ScribbleTool::EndResetFade(*c);
}

// The end of a drag leaves no stroke open, on canvases disposed meanwhile too (their
// next stroke starts afresh).
void EndStrokes(const std::vector<engine::Ref<RenderTexturePainter>>& canvases) {
    for (const auto& ref : canvases)
        if (auto* c = ref.get()) c->EndDraw();
}
}  // namespace

void ScribbleCleanTool::OnDragToolBegin(PGUIDrag& drag, PointerEvent e) {
    engine::Ref<ScribbleCleanTool> self(this);
    BaseTool::OnDragToolBegin(drag, e);
    if (!self) return;
    if (auto* p = draggingParticle.get()) p->Play();
    // Ending a fade disposes its canvas, so this comes before EachReady judges which canvases are
    // initialised.
    EndResetFades(painterCanvas);
    m_erasing.clear();
    EachReady(painterCanvas, [&](RenderTexturePainter& c) {
        c.brushScale = penScale;
        if (penTex) c.penTex = penTex;
        c.setIsErase(true);
        m_erasing.emplace_back(&c);
    });
    // A ScribbleTool selected by a tap paints from its own Update while the button is held;
    // deselecting it keeps it from painting along with this drag.
    ScribbleTool::DisableCurrentScribbleTool();
    m_OnToolStart.Invoke();
}

void ScribbleCleanTool::OnDragTool(PGUIDrag& drag, PointerEvent e) {
    BaseTool::OnDragTool(drag, e);
    auto point = paint_tools::PenScreenPoint(drag);
    if (!point) return;
    EachReady(painterCanvas, [&](RenderTexturePainter& c) { c.Drawing(*point); });
    auto* checker = check.get();
    if (!checker) return;
    checker->Drawing(*point);
    // Progress must pass completeRate, not just equal it. The flag is set before the event, so a
    // listener that leads back here cannot raise it twice.
    if (!m_SendComplete && checker->Progress() > completeRate) {
        m_SendComplete = true;
        OnCheckComplete.Invoke();
    }
}

void ScribbleCleanTool::OnDragToolEnd(PGUIDrag& drag, PointerEvent e) {
    engine::Ref<ScribbleCleanTool> self(this);
    BaseTool::OnDragToolEnd(drag, e);
    if (!self) return;
    EndStrokes(painterCanvas);
    // The canvases this drag put in eraser mode leave it, disposed meanwhile or not.
    for (const auto& ref : m_erasing)
        if (auto* c = ref.get()) c->setIsErase(false);
    m_erasing.clear();
    m_OnToolEnd.Invoke();
    // A listener of m_OnToolEnd may have destroyed the tool, and check is a member.
    if (!self) return;
    if (auto* checker = check.get()) checker->EndDraw();
}

void ScribbleCleanTool::OnDragToolTweenOver(PGUIDrag& drag) {
    BaseTool::OnDragToolTweenOver(drag);
    // The particles run on while the icon travels back and stop only here.
    if (auto* p = draggingParticle.get()) p->Stop();
}

void ScribbleCleanTool::OnDisable() {
    // A tool disabled in mid-drag gets the full drag end, with a null event, so its canvases do
    // not stay in eraser mode.
    if (auto* d = m_drag.get()) OnDragToolEnd(*d, nullptr);
}

void EarserTool::OnDragToolBegin(PGUIDrag& drag, PointerEvent e) {
    engine::Ref<EarserTool> self(this);
    BaseTool::OnDragToolBegin(drag, e);
    if (!self) return;
    if (auto* p = dragingParticle.get()) p->Play();
    EndResetFades(painterCanvas);
    m_OnToolStart.Invoke();
}

void EarserTool::OnDragTool(PGUIDrag& drag, PointerEvent e) {
    BaseTool::OnDragTool(drag, e);
    if (auto point = paint_tools::PenScreenPoint(drag))
        EachReady(painterCanvas, [&](RenderTexturePainter& c) { c.Drawing(*point); });
}

void EarserTool::OnDragToolEnd(PGUIDrag& drag, PointerEvent e) {
    engine::Ref<EarserTool> self(this);
    BaseTool::OnDragToolEnd(drag, e);
    if (!self) return;
    EndStrokes(painterCanvas);
    m_OnToolEnd.Invoke();
}

void EarserTool::OnDragToolTweenOver(PGUIDrag& drag) {
    BaseTool::OnDragToolTweenOver(drag);
    if (auto* p = dragingParticle.get()) p->Stop();
}
