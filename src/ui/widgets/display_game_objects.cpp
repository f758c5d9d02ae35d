/*
 * Keeps two indices: displayIndex is the wish, _displayIndex what was last applied. Update
 * compares them each frame and switches the children when they differ.
 */
#include "src/ui/widgets/display_game_objects.h"

#include "engine/core/core.h"

void DisplayGameObjects::Start() {
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (t.GetChild(i)->gameObject().activeSelf()) {
            // Takes over the first active child as the current one; setting both indices keeps
            // Update from switching.
            displayIndex = _displayIndex = i;
            return;
        }
    }
}

void DisplayGameObjects::Update() {
    if (displayIndex != _displayIndex) ChangeDisplayWithIndex(displayIndex);
}

void DisplayGameObjects::ChangeDisplayWithIndex(int index) {
    // Both are set together, or the next Update would see a difference and switch again.
    displayIndex = _displayIndex = index;
    engine::Transform& t = transform();
    const int n = t.childCount();
    for (int i = 0; i < n; ++i) t.GetChild(i)->gameObject().SetActive(i == index);
}

int DisplayGameObjects::GetIndexInParent(const engine::SceneObject& go) { return go.transform().GetSiblingIndex(); }
