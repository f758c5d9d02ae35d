// DisplayGameObjects: shows exactly one child of its object. Write `displayIndex` to
// switch (it takes effect in the next frame), or call ChangeDisplayWithIndex to switch
// at once; an index outside the children hides them all.
#pragma once
#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

class DisplayGameObjects : public engine::Component {
public:
    int displayIndex = 0;
    int _displayIndex = 0;

    void Start() override;
    void Update() override;
    void ChangeDisplayWithIndex(int index);
    // `go`'s index among its siblings.
    static int GetIndexInParent(const engine::SceneObject& go);
};
