#include "src/ui/popup_layer.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace PopupLayer {

void DrawAboveScene(engine::SceneObject& popupRoot) {
    engine::Canvas* canvas = popupRoot.GetComponent<engine::Canvas>();
    if (!canvas) canvas = &popupRoot.AddComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kSortingOrder);
}

}  // namespace PopupLayer
