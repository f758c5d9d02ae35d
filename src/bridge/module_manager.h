// A persistent module hub kept for scenes that carry it; it does nothing else.
#pragma once
#include <string>

#include "engine/core/component.h"

class ModuleManager : public engine::Component {
public:
    // The live one; made on a new scene object "[ModuleManager]" when there is none.
    static ModuleManager& Instance();
    void EnterModule(const std::string&, bool) {}

    void Awake() override;
    void OnDestroy() override;
};
