/*
 * Holds the group settings and works out their combined effect on an object by walking up its
 * parents. The setters act only on a real change; they then mark the object's draw lists dirty and
 * tell the behaviours below. Nothing is cached here: alpha and interactivity are computed anew
 * from the active groups on each query.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/core.h"
#include "engine/ui/ui_draw_lists.h"

namespace engine {

namespace {
void NotifyBelow(SceneObject& root) {
    std::vector<Ref<UIBehaviour>> list;
    for (UIBehaviour* b : root.GetComponentsInChildren<UIBehaviour>(true)) list.emplace_back(b);
    for (auto& r : list)
        if (UIBehaviour* b = r.get()) Engine::SafeCall("OnCanvasGroupChanged", [b] { b->OnCanvasGroupChanged(); });
}
}  // namespace

void CanvasGroup::Changed() {
    if (!alive()) return;
    UIDrawLists::MarkDirty(gameObject());
    NotifyBelow(gameObject());
}
void CanvasGroup::setAlpha(float a) {
    // Clamping comes before the comparison, so setting 1.5 on a group already at 1 triggers no
    // update.
    a = Mathf::Clamp01(a);
    if (a == alpha_) return;
    alpha_ = a;
    Changed();
}
void CanvasGroup::setInteractable(bool i) {
    if (i == interactable_) return;
    interactable_ = i;
    Changed();
}
void CanvasGroup::setBlocksRaycasts(bool b) {
    if (b == blocksRaycasts_) return;
    blocksRaycasts_ = b;
    Changed();
}
void CanvasGroup::setIgnoreParentGroups(bool b) {
    if (b == ignoreParentGroups_) return;
    ignoreParentGroups_ = b;
    Changed();
}

bool CanvasGroup::IsRaycastLocationValid(Vec2, const Camera*) const { return blocksRaycasts_; }

// Groups of 0.5 inside 0.8 give 0.4, or 0.5 when the inner one ignores its parents. The stop takes
// effect after the whole object, so other groups on the same object still count.
float CanvasGroup::GroupAlpha(const SceneObject& obj) {
    float a = 1.f;
    for (const SceneObject* o = &obj; o; o = o->parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->isActiveAndEnabled()) {
                a *= g->alpha_;
                stop = stop || g->ignoreParentGroups_;
            }
        if (stop) break;
    }
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->isActiveAndEnabled()) {
                // Tested before the stop flag, so a group that ignores its parents can still deny
                // interaction itself.
                if (!g->interactable_) return false;
                stop = stop || g->ignoreParentGroups_;
            }
        if (stop) break;
    }
    return true;
}

}  // namespace engine
