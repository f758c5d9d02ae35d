// Button: raises onClick on a click (left button) while it is active and interactable.
#pragma once
#include "engine/core/events.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Clicks from code (same checks).
    void Press();
};

}  // namespace engine
