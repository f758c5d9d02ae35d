// MessengerHelper: the component created with the event bus on the object
// "MessengerHelper". It keeps itself across scene loads and empties the bus when it
// is disabled (at app end).
#pragma once
#include "engine/core/component.h"

class MessengerHelper : public engine::Component {
public:
    void Awake() override;
    void OnDisable() override;
};
