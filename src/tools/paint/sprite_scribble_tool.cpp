/*
 * Paints canvases under a dragged sprite and ends the drag once they are covered enough. Start
 * hooks the drag events and pairs each painter with the checker on its object. During a drag,
 * OnDrag sends one screen point to each painter and its checker, then compares the progress values
 * with checkOverRate. Completion is handled inside OnDrag, while an ordinary release goes through
 * OnEndDrag. m_finished carries the result over to OnTweenBack, so that a finished tool stays
 * undraggable.
 */
#include "src/tools/paint/sprite_scribble_tool.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "src/tools/paint/pen_point.h"
#include "src/tools/paint/tool_sounds.h"

namespace {
void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (auto* go = o.get()) go->SetActive(on);
}
}  // namespace

void SpriteScribbleTool::Start() {
    m_drag = engine::Ref<SpriteDrag>(GetComponent<SpriteDrag>());
    m_render = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    if (auto* r = m_render.get()) m_default = r->sprite;
    if (auto* d = m_drag.get()) {
        d->OnDragAction.AddListener(this, &SpriteScribbleTool::OnDrag);
        d->OnBeginDragAction.AddListener(this, &SpriteScribbleTool::OnBeginDrag);
        d->OnEndDragAction.AddListener(this, &SpriteScribbleTool::OnEndDrag);
        d->OnTweenBackAction.AddListener(this, &SpriteScribbleTool::OnTweenBack);
    }
    // Rebuilt from scratch with one entry per painter, in the same order. A missing painter or
    // checker still gets an empty entry, because OnDrag matches the two lists by index.
    m_checkers.clear();
    for (const auto& p : painters) {
        auto* painter = p.get();
        m_checkers.emplace_back(painter ? painter->gameObject().GetComponent<PaintCompleteChecker>() : nullptr);
    }
}

void SpriteScribbleTool::OnDestroy() {
    if (auto* d = m_drag.get()) {
        d->OnDragAction.RemoveListener(this, &SpriteScribbleTool::OnDrag);
        d->OnBeginDragAction.RemoveListener(this, &SpriteScribbleTool::OnBeginDrag);
        d->OnEndDragAction.RemoveListener(this, &SpriteScribbleTool::OnEndDrag);
        d->OnTweenBackAction.RemoveListener(this, &SpriteScribbleTool::OnTweenBack);
    }
}

void SpriteScribbleTool::OnBeginDrag(SpriteDrag&) {
    // A new drag clears the finished mark; otherwise OnTweenBack would switch dragging off after
    // an incomplete stroke.
    m_finished = false;
    Show(tip, false);
    Show(draggingTip, true);
    if (usedSprite)
        if (auto* r = m_render.get()) r->sprite = usedSprite;
    paint_tools::PlayOnce(nullptr, startDragSoundPath);
    paint_tools::PlayChannel(nullptr, dragingToolSoundPath, true, true);
}

void SpriteScribbleTool::EndAll() {
    for (const auto& p : painters)
        if (auto* painter = p.get()) painter->EndDraw();
    for (const auto& c : m_checkers)
        if (auto* checker = c.get()) checker->EndDraw();
}

void SpriteScribbleTool::OnDrag(SpriteDrag& drag) {
    engine::Ref<SpriteScribbleTool> self(this);
    // The tip: triggerPos, else dragTarget, else the dragged object itself.
    engine::Vec3 world = drag.transform().position();
    if (auto* t = drag.triggerPos.get()) world = t->position();
    else if (auto* t2 = drag.dragTarget.get()) world = t2->position();
    auto point = paint_tools::ToScreen(world);
    // Without a screen point this drag step paints nothing and reports no progress.
    if (!point) return;
    float sum = 0.f;
    // With no painters the tool never counts as complete.
    bool all = !painters.empty();
    for (size_t i = 0; i < painters.size(); ++i) {
        if (auto* painter = painters[i].get()) painter->Drawing(*point);
        // The size test covers painters added after Start, which have no entry in m_checkers.
        auto* checker = i < m_checkers.size() ? m_checkers[i].get() : nullptr;
        float p = 0.f;
        if (checker) {
            checker->Drawing(*point);
            p = checker->Progress();
        }
        sum += p;
        // A canvas without a checker keeps p at 0, so it blocks completion for as long as
        // checkOverRate is above 0.
        all = all && p >= checkOverRate;
    }
    if (all) {
        EndAll();
        paint_tools::StopChannelByPath(dragingToolSoundPath);
        // End the drag first: a drag engine switched off no longer has a drag to end.
        drag.EndDragAndBackPosition();
        drag.setCanDrag(false);
        m_finished = true;
        transform().setLocalScale({1, 1, 1});
        if (auto* r = m_render.get()) r->sprite = m_default;
        Show(draggingTip, false);
        if (onComplete) onComplete();
        // The completing step leaves here, so it calls onComplete but not onProgress.
        return;
    }
    // The average is raised by the share that need not be painted. With checkOverRate 0.9,
    // canvases at 0.6 and 0.8 average 0.7 and report 0.8; an untouched set reports 0.1.
    if (onProgress && !painters.empty()) onProgress(1.f - checkOverRate + sum / static_cast<float>(painters.size()));
}

void SpriteScribbleTool::OnTweenBack(SpriteDrag& drag) {
    if (m_finished) drag.setCanDrag(false);  // the return switches dragging back on
}

void SpriteScribbleTool::OnEndDrag(SpriteDrag&) {
    if (auto* r = m_render.get()) r->sprite = m_default;
    EndAll();
    paint_tools::StopChannelByPath(dragingToolSoundPath);
}
