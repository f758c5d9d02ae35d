#pragma once
// Popups draw above the whole scene: the page's world sprites (title stars, sparkles)
// stand in front of the scene canvas and some draw on a higher sorting layer (Level 1's
// cut lines), so a popup and its dimming mask get a canvas of their own on the top
// sorting layer, sorted above everything but the loading overlay and the input blocker.
namespace engine {
class SceneObject;
}

namespace PopupLayer {

constexpr int kSortingOrder = 500;  // hint hands: 499, loading overlay: 1000, block layer: 30000

// The top sorting layer now defined (a scene may add layers): what must draw over
// everything of the scene sorts on it.
int TopLayerID();

// Gives the popup's root its own sorted canvas (kept when it already has one).
void DrawAboveScene(engine::SceneObject& popupRoot);

}  // namespace PopupLayer
