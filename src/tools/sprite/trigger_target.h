// TriggerTarget: forwards every trigger entry on its object to code listeners, with
// the other collider.
#pragma once
#include "engine/core/core.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_receiver2d.h"

class TriggerTarget : public engine::Component, public engine::Contact2DReceiver {
public:
    engine::Event<engine::Collider2D&> OnContactEnter;

    void OnTriggerEnter2D(engine::Collider2D& other) override {
        if (OnContactEnter.listenerCount() > 0) OnContactEnter.Invoke(other);
    }
};
