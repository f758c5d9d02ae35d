// CanvasGroup: alpha, interactivity and hit blocking for an element and everything
// below it. Groups multiply down the hierarchy until one with ignoreParentGroups.
#pragma once
#include "engine/ui/raycast_filter.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour, public CanvasRaycastFilter {
public:
    CanvasGroup() { AddKindBits(UIKind::CanvasGroup); }
    float alpha() const { return alpha_; }
    void setAlpha(float a);
    bool interactable() const { return interactable_; }
    void setInteractable(bool i);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool b);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool b);

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

    // Raycast filter: a group that does not block raycasts lets hits pass through.
    bool IsRaycastLocationValid(Vec2 screen, const Camera* cam) const override;

    // The alpha of everything under `obj` from its groups; and whether they allow
    // interaction / block raycasts.
    static float GroupAlpha(const SceneObject& obj);
    static bool GroupsAllowInteraction(const SceneObject& obj);

private:
    void Changed();
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
