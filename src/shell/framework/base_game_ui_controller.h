// Base of every level interface (the component on the scene object "Canvas"). The level
// framework builds its buttons, hand tips and item bars on it; the page manager only
// finds it.
#pragma once
#include "engine/core/component.h"

class BaseGameUIController : public engine::Component {
public:
    ~BaseGameUIController() override = default;
};
