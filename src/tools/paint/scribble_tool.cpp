/*
 * Selects a scribble tool and turns pointer or pen movement into strokes on its canvas and points
 * for its checker. The shared currentTool holds the selection: in pointer mode a tap sets it and
 * Update paints while it stays set, in drag-pen mode the drag handlers paint. Both ways run
 * PrepareCanvas before the first stroke, PaintAt for each step and EndDraw at the end. ResetStatus
 * fades the coat away in a coroutine, which EndResetFade cuts short when a tool needs that canvas.
 */
#include "src/tools/paint/scribble_tool.h"

#include "engine/core/find.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/pen_point.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/tool_sounds.h"
#include "src/ui/base_page_manager.h"

namespace {
constexpr float kStrokeThreshold = 10.f;  // screen pixels before a press paints
}

void ScribbleTool::Start() {
    BaseTool::Start();
    // The resting place is needed in pointer mode only, where Update moves the hand and the next
    // tap puts it back.
    if (scribbleMode == ScribbleMode::MouseMove)
        if (auto* h = hand.get()) m_cacheHandPos = h->transform().localPosition();
}

void ScribbleTool::PrepareCanvas() {
    auto* canvas = painterCanvas.get();
    if (!canvas) return;
    // Must come before the isInited test below, because ending a fade disposes the canvas and it
    // then needs Init again.
    EndResetFade(*canvas);
    if (sourceTex) {
        canvas->setSourceTexture(sourceTex);
    } else if (!sourceTexPath.empty()) {
        // The path is only looked up among textures already loaded; when it is not there, the
        // canvas keeps the source it has.
        auto it = BasePageManager::loadedTexture2D.find(sourceTexPath);
        if (it != BasePageManager::loadedTexture2D.end()) canvas->setSourceTexture(it->second);
    }
    canvas->brushScale = penScale;
    if (penTex) canvas->penTex = penTex;
    if (!canvas->isInited()) canvas->Init();
    canvas->setIsErase(false);
}

void ScribbleTool::EndResetFade(RenderTexturePainter& canvas) {
    // The fade runs on the tool that was reset, which need not be the one starting now, so the
    // tools are searched for one that shares this canvas.
    for (auto* t : engine::FindObjectsOfType<ScribbleTool>(true)) {
        if (t->painterCanvas.get() != &canvas || !t->m_fade.running()) continue;
        t->StopCoroutine(t->m_fade);
        t->m_fade = {};
        // The stopped coroutine no longer reaches its own Dispose, so that is done here.
        if (canvas.isInited()) canvas.Dispose();
    }
}

void ScribbleTool::FadeOutHand() {
    auto* h = hand.get();
    if (!h) return;
    engine::Tweens::KillObject(h->gameObject());
    // The hand may be destroyed during the half second of the fade, so the callback holds a Ref
    // and tests it.
    engine::Ref<engine::UIImage> ref(h);
    engine::Tweens::Fade(*h, 0.f, 0.5f).OnComplete([ref] {
        if (auto* img = ref.get()) img->gameObject().SetActive(false);
    });
}

void ScribbleTool::OnClickTool() {
    engine::Ref<ScribbleTool> self(this);
    BaseTool::OnClickTool();
    if (!self || scribbleMode == ScribbleMode::DragPen) return;
    // This runs for the tapped tool too when it is already current; the second tap then deselects
    // it below.
    if (auto* cur = dynamic_cast<ScribbleTool*>(currentTool.get())) cur->ResetAnim();
    if (currentTool.get() == this) {
        currentTool = nullptr;
        FadeOutHand();
        return;
    }
    PlayRotateAnim();
    currentTool = engine::Ref<BaseTool>(this);
    PrepareCanvas();
    if (auto* h = hand.get()) {
        h->gameObject().SetActive(true);
        // Update paints only while the hand is the last child of its parent.
        h->transform().SetAsLastSibling();
        // A fade-out still running would switch the hand off when it completes, so it is killed
        // before the new fade starts.
        engine::Tweens::KillObject(h->gameObject());
        h->transform().setLocalPosition(m_cacheHandPos);
        h->setColor(engine::Color(1, 1, 1, 0));
        engine::Tweens::Fade(*h, 1.f, 0.5f);
    }
}

void ScribbleTool::CheckComplete() {
    auto* c = check.get();
    // ResetStatus clears the flag unless keepStatus is set, which allows the event again for the
    // next coat.
    if (!c || m_SendComplete) return;
    if (c->Progress() > completeRate) {
        m_SendComplete = true;
        OnCheckComplete.Invoke();
    }
}

void ScribbleTool::PaintAt(engine::Vec3 screen) {
    engine::Ref<ScribbleTool> self(this);
    if (auto* canvas = painterCanvas.get()) canvas->Drawing(screen);
    if (auto* c = check.get()) {
        // The checker must take in the point before CheckComplete reads its progress.
        c->Drawing(screen);
        CheckComplete();
    }
}

void ScribbleTool::Update() {
    if (scribbleMode != ScribbleMode::MouseMove || currentTool.get() != this) return;
    engine::Ref<ScribbleTool> self(this);
    const engine::Vec3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        if (!m_isMouseMoved) m_mousePressPos = pointer;
        m_OnToolStart.Invoke();
        if (!self) return;
        paint_tools::PlayOnce(startDragSound, startDragSoundPath);
    }
    if (engine::Input::GetMouseButton(0)) {
        if (!m_isMouseMoved) {
            const engine::Vec2 d{pointer.x - m_mousePressPos.x, pointer.y - m_mousePressPos.y};
            // A move of 6 and 8 pixels has length 10 and does not start a stroke yet; 9 and 8 give
            // about 12 and do. After that the distance is not tested again until the release.
            if (d.magnitude() > kStrokeThreshold) {
                m_isMouseMoved = true;
                m_dragingToolSoundId = paint_tools::PlayChannel(dragingToolSound, dragingToolSoundPath, true, false);
            }
        }
        if (m_isMouseMoved) {
            // The pointer itself is the paint point when there is no hand, no RectTransform parent
            // or no hit on the parent's plane.
            std::optional<engine::Vec3> paintPoint = pointer;
            auto* h = hand.get();
            auto* parent = h ? dynamic_cast<engine::RectTransform*>(h->transform().parent()) : nullptr;
            engine::Vec2 local;
            if (h && parent &&
                engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                    *parent, {pointer.x, pointer.y}, engine::Camera::main(), local)) {
                // With five children the hand must have index 4. At index 3 a sibling lies above
                // it, so the hand stays put and nothing is painted this frame.
                if (h->transform().GetSiblingIndex() == parent->childCount() - 1) {
                    if (auto* rt = dynamic_cast<engine::RectTransform*>(&h->transform())) rt->setAnchoredPosition(local);
                    paintPoint = paint_tools::ToScreen(h->transform().position());
                } else {
                    paintPoint.reset();  // something lies over the hand
                }
            }
            if (paintPoint) PaintAt(*paintPoint);
            // Painting can raise OnCheckComplete, whose listeners may destroy this tool.
            if (!self) return;
        }
    }
    // A press that never passed the threshold is a plain tap and ends without end sound or
    // m_OnToolEnd.
    if (engine::Input::GetMouseButtonUp(0) && m_isMouseMoved) {
        paint_tools::PlayOnce(endDragSound, endDragSoundPath);
        StopSounds();
        m_isMouseMoved = false;
        if (auto* canvas = painterCanvas.get()) canvas->EndDraw();
        if (auto* c = check.get()) c->EndDraw();
        m_OnToolEnd.Invoke();
    }
}

void ScribbleTool::OnDragToolBegin(PGUIDrag& drag, PointerEvent e) {
    engine::Ref<ScribbleTool> self(this);
    BaseTool::OnDragToolBegin(drag, e);
    if (!self || scribbleMode != ScribbleMode::DragPen) return;
    currentTool = engine::Ref<BaseTool>(this);
    PrepareCanvas();
}

void ScribbleTool::OnDragTool(PGUIDrag& drag, PointerEvent e) {
    BaseTool::OnDragTool(drag, e);
    // m_drag is tested after the base call, so nothing is painted once the base holds no drag.
    if (scribbleMode != ScribbleMode::DragPen || !m_drag) return;
    if (auto p = paint_tools::PenScreenPoint(drag)) PaintAt(*p);
}

void ScribbleTool::OnDragToolEnd(PGUIDrag& drag, PointerEvent e) {
    engine::Ref<ScribbleTool> self(this);
    BaseTool::OnDragToolEnd(drag, e);
    if (!self || scribbleMode != ScribbleMode::DragPen) return;
    if (auto* canvas = painterCanvas.get()) canvas->EndDraw();
    m_OnToolEnd.Invoke();
    if (!self) return;
    if (auto* c = check.get()) c->EndDraw();
}

engine::Routine ScribbleTool::FadeOutCanvas() {
    // The coroutine keeps its own Ref, so giving the tool another canvas during the fade does not
    // redirect it.
    engine::Ref<RenderTexturePainter> canvas = painterCanvas;
    if (!canvas || !canvas->isInited()) co_return;
    // Fifty steps, one per frame: alpha goes from 1 at i = 0 to 0.02 at i = 98, then the canvas is
    // disposed.
    for (int i = 0; i < 100; i += 2) {
        if (!canvas) co_return;
        canvas->setCanvasAlpha(1.f - i * 0.01f);
        co_await engine::WaitEndOfFrame();
    }
    if (canvas) canvas->Dispose();
}

void ScribbleTool::ResetStatus() {
    if (!keepStatus) {
        // A second reset replaces the running fade, so two never work on the canvas for one tool.
        StopCoroutine(m_fade);
        m_fade = StartCoroutine(FadeOutCanvas());
        m_SendComplete = false;
    }
    DisableCurrentScribbleTool();
}

void ScribbleTool::DisableCurrentScribbleTool() {
    auto* cur = dynamic_cast<ScribbleTool*>(currentTool.get());
    if (!cur) return;
    // Only a tap in pointer mode plays the rotation, so only that mode has it to reset.
    if (cur->scribbleMode == ScribbleMode::MouseMove) cur->ResetAnim();
    cur->FadeOutHand();
    currentTool = nullptr;
}
