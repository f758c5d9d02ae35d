#pragma once
// Popups draw above the whole scene: the page's world sprites (title stars, sparkles)
// stand in front of the scene canvas, so a popup and its dimming mask get a canvas of
// their own, sorted above everything but the loading overlay and the input blocker.
namespace engine {
class SceneObject;
}

namespace PopupLayer {

constexpr int kSortingOrder = 500;  // loading overlay: 1000, block layer: 30000

// Gives the popup's root its own sorted canvas (kept when it already has one).
void DrawAboveScene(engine::SceneObject& popupRoot);

}  // namespace PopupLayer
