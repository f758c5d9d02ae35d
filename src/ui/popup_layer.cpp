/*
 * Gives a popup's root a canvas with its own sorting, on the last sorting layer defined at the
 * time of the call.
 */
#include "src/ui/popup_layer.h"

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/canvas.h"

namespace PopupLayer {

int TopLayerID() {
    const std::vector<std::string> layers = engine::SortingLayer::layers();
    // The last name in the list counts as the top layer; with no layers defined the ID is 0.
    return layers.empty() ? 0 : engine::SortingLayer::NameToID(layers.back());
}

void DrawAboveScene(engine::SceneObject& popupRoot) {
    engine::Canvas* canvas = popupRoot.GetComponent<engine::Canvas>();
    if (!canvas) canvas = &popupRoot.AddComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingLayerID(TopLayerID());
    canvas->setSortingOrder(kSortingOrder);
}

}  // namespace PopupLayer
