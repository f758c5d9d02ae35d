// SlideTriggerGesture: a drag of one sprite onto another. When the dragged sprite first
// hovers its target it snaps onto it, both fade out, and OnFinished is raised.
#pragma once
#include "engine/core/core.h"
#include "engine/physics/collider2d.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"

class SlideTriggerGesture : public engine::Component {
public:
    engine::SceneEvent<SlideTriggerGesture&> OnFinished;
    engine::Ref<SpriteDragHoverListener> dragFrom;
    engine::Ref<engine::Collider2D> dragTo;

    void Start() override;
    void SetDragEnable(bool enable);

private:
    void HoverEnter(engine::SceneObject& dragged, engine::SceneObject& target);
};
