// IconManager: a scene component without behaviour.
#pragma once
#include "engine/core/component.h"

class IconManager : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};
