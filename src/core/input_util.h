// InputUtil: is the pointer over the user interface? Sprite dragging and touching
// ignore presses on UI elements, and everything is ignored while the scene-transition
// overlay is up (it sets isOnUI for the whole transition).
#pragma once
#include <vector>

#include "engine/ui/event_data.h"

class InputUtil {
public:
    static bool isOnUI;
    // Reused by every UI raycast of the pointer test (not re-entrant).
    static std::vector<engine::RaycastResult> _raycastResultList;

    // isOnUI, or else whether the mouse or a touch is over a UI element.
    static bool CheckMouseOnUI();

private:
    static bool CheckMouseOnPGUI();
    static bool PointerTest();
};
