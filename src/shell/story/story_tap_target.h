// StoryTapTarget: the tap detector of a story's tap objects. It turns the engine's
// "OnMouseUpAsButton" (a press and release over the object's own 2D collider) into its
// click event while it is enabled.
#pragma once
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/layers.h"

class StoryTapTarget : public engine::Component {
public:
    engine::LayerMask layerMask = engine::LayerMask::Everything();
    engine::Event<StoryTapTarget&> onClick;

    // Raises onClick as a tap would (the engine's pointer message lands here).
    void OnMouseUpAsButton() {
        if (isActiveAndEnabled()) onClick.Invoke(*this);
    }

    static void Messages(engine::MessageTable& t) {
        t.on("OnMouseUpAsButton", &StoryTapTarget::OnMouseUpAsButton);
    }
};
