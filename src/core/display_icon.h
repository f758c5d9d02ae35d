// DisplayIcon: a test component that drifts its object left by 2 units a second and
// logs "OnBecameVisible" / "OnBecameInvisible" when its renderer comes into or leaves
// a camera's view.
#pragma once
#include "engine/core/component.h"

class DisplayIcon : public engine::Component {
public:
    void Update() override;

private:
    bool wasVisible_ = false;
};
