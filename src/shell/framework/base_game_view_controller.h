// Base of every level view (the component on the scene object "GameView"). The level
// framework builds its steps, hints and bars on it; the page manager only finds it.
#pragma once
#include "engine/core/component.h"

class BaseGameViewController : public engine::Component {
public:
    ~BaseGameViewController() override = default;
};
