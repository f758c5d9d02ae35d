// GraphicRaycaster: lets the canvas on the same object take UI hits: the graphics of its
// draw list under a screen point, honouring raycastTarget, culling, reversed graphics
// and every CanvasRaycastFilter (canvas groups, masks, images' alpha tests).
#pragma once
#include <vector>

#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public UIBehaviour {
public:
    bool ignoreReversedGraphics = true;

    Canvas* canvas() const;
    Camera* eventCamera() const;
    // Appends the hits at data.position (unsorted).
    virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const;

    void OnEnable() override;
    void OnDisable() override;
    static std::vector<GraphicRaycaster*> All();
};

}  // namespace engine
