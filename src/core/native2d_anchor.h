// Native2dAnchor: pins its object to a screen anchor, by the main camera's visible area
// or, when `canvas` is set, by that canvas rectangle. The object's local z is kept.
// It places itself when it starts and again at the end of that frame (once the screen
// has settled), and after every frame's updates when `updateAlways` is set.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

class Native2dAnchor : public engine::Component {
public:
    enum class Position {
        CENTER = 0,
        TOP = 1,
        BOTTOM = 2,
        LEFT = 3,
        RIGHT = 4,
        TOP_LEFT = 5,
        TOP_RIGHT = 6,
        BOTTOM_LEFT = 7,
        BOTTOM_RIGHT = 8
    };

    Position position = Position::CENTER;
    bool updateAlways = false;
    engine::Ref<engine::RectTransform> canvas;

    // Desktop runs re-anchor every frame (as inside an editor); a device only with
    // updateAlways. Off by default: this build plays like a device.
    static bool editorMode;

    void SetPosition();
    void SetPositionByCanvas();

    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine PlaceAgainAtEndOfFrame();
};
