// A more-games sprite button. The game has no more-games service, so the button takes
// its object out of the scene as soon as it starts.
#pragma once
#include "engine/core/component.h"

class MoreGameButton : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine RemoveSelf();
};
