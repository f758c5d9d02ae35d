/*
 * Rinses foam off a list of foam tools while a shower icon is dragged. Both classes share one
 * step, Rinse, which counts the blobs, lets every tool remove those near the tip and counts again.
 * FoamCleanTool also turns the counts into a progress level, measured against the largest amount
 * seen so far. Beginning a drag puts the current foam tool away, and being disabled runs the same
 * end step as a release.
 */
#include "src/tools/paint/foam_clean_tool.h"

#include "engine/particles/particle_system.h"
#include "src/core/messenger.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/paint/foam_tool.h"
#include "src/tools/paint/pen_point.h"

namespace {

int Sum(const std::vector<engine::Ref<FoamTool>>& tools) {
    int n = 0;
    // Tools that no longer exist are skipped, so they count as having no foam.
    for (const auto& t : tools)
        if (auto* f = t.get()) n += f->foamCount();
    return n;
}

// One rinse step: removes blobs near the tip; true when it took the last one.
bool Rinse(const std::vector<engine::Ref<FoamTool>>& tools, PGUIDrag& drag, int& before, int& after) {
    before = Sum(tools);
    if (auto tip = paint_tools::TipWorld(drag)) {
        for (const auto& t : tools)
            if (auto* f = t.get()) f->RemoveFoam(*tip, drag.triggerRadius);
    }
    after = Sum(tools);
    // Foam must have been there before the step, so dragging over clean tools doesn't complete
    // again: 3 to 0 is true, 0 to 0 is false.
    return before > 0 && after == 0;
}

}  // namespace

int FoamCleanTool::FoamLeft() const { return Sum(foamTools); }

void FoamCleanTool::Start() {
    BaseTool::Start();
    RefreshTotalFoamCount();
}

void FoamCleanTool::RefreshTotalFoamCount() { _totalFoamCount = Sum(foamTools); }

// Works through each tool's own reset, so a tool with keepStatus set keeps its foam and still
// counts in FoamLeft.
void FoamCleanTool::RemoveAllFoam() {
    for (const auto& t : foamTools)
        if (auto* f = t.get()) f->ResetStatus();
}

void FoamCleanTool::OnDragToolBegin(PGUIDrag& drag, PointerEvent e) {
    // The base handler may lead to this object's destruction; the weak reference tells whether
    // members can still be used.
    engine::Ref<FoamCleanTool> self(this);
    BaseTool::OnDragToolBegin(drag, e);
    if (!self) return;
    if (auto* p = showerParticle.get()) p->Play();
    FoamTool::DisableCurrentFoamTool();
    m_OnToolStart.Invoke();
}

void FoamCleanTool::OnDragTool(PGUIDrag& drag, PointerEvent e) {
    engine::Ref<FoamCleanTool> self(this);
    BaseTool::OnDragTool(drag, e);
    int before = 0, after = 0;
    const bool done = Rinse(foamTools, drag, before, after);
    // The total is counted at start; foam laid after that (the tools were empty, or more
    // came) makes the whole the most foam seen, so the level moves from the first blob.
    if (before > _totalFoamCount) _totalFoamCount = before;
    if (showProgress) {
        // If 8 blobs are the most seen and 6 remain, the level is (8 - 6) / 8 = 0.25. With no foam
        // ever seen it is 1, which also avoids dividing by zero.
        const float level = _totalFoamCount > 0
                                ? static_cast<float>(_totalFoamCount - after) / static_cast<float>(_totalFoamCount)
                                : 1.f;
        Messenger::DispatchEvent("event_show_progress_indicator", gameObject().name());
        Messenger::DispatchEvent("event_set_progress_indicator_progress", gameObject().name(), level);
        // Event receivers may destroy this tool, so this check must come before onCleanComplete is
        // used.
        if (!self) return;
    }
    if (done) onCleanComplete.Invoke();
}

void FoamCleanTool::OnDragToolEnd(PGUIDrag& drag, PointerEvent e) {
    engine::Ref<FoamCleanTool> self(this);
    BaseTool::OnDragToolEnd(drag, e);
    if (!self) return;
    if (showProgress) Messenger::DispatchEvent("event_hide_progress_indicator");
    if (auto* p = showerParticle.get()) p->Stop();
}

void FoamCleanTool::OnDisable() {
    // Switching the tool off during a drag must still hide the indicator and stop the shower; the
    // event passed is null, as there is no pointer.
    if (auto* d = m_drag.get()) OnDragToolEnd(*d, nullptr);
}

void FoamCleanGroupTool::OnDragToolBegin(PGUIDrag& drag, PointerEvent e) {
    engine::Ref<FoamCleanGroupTool> self(this);
    BaseTool::OnDragToolBegin(drag, e);
    if (!self) return;
    if (auto* p = showerParticle.get()) p->Play();
    FoamTool::DisableCurrentFoamTool();
    m_OnToolStart.Invoke();
}

void FoamCleanGroupTool::OnDragTool(PGUIDrag& drag, PointerEvent e) {
    BaseTool::OnDragTool(drag, e);
    int before = 0, after = 0;
    if (Rinse(foamTools, drag, before, after)) onCleanComplete.Invoke();
}

void FoamCleanGroupTool::OnDragToolEnd(PGUIDrag& drag, PointerEvent e) {
    engine::Ref<FoamCleanGroupTool> self(this);
    BaseTool::OnDragToolEnd(drag, e);
    if (!self) return;
    // The shower is left running here and stops in OnDragToolTweenOver, so it keeps playing while
    // the icon travels back.
    m_OnToolEnd.Invoke();
}

void FoamCleanGroupTool::OnDragToolTweenOver(PGUIDrag& drag) {
    BaseTool::OnDragToolTweenOver(drag);
    if (auto* p = showerParticle.get()) p->Stop();
}

void FoamCleanGroupTool::OnDisable() {
    if (auto* d = m_drag.get()) OnDragToolEnd(*d, nullptr);
}
