// PointChecker: a dot-to-dot tracer. The object (a UI image with a 2D trigger collider,
// a particle effect as its first child) follows the held pointer; touching the dots
// "1" .. "6" (parents of trigger colliders) in order lights the segments of `lines`.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/contact_receiver2d.h"

namespace engine {
class SceneObject;
}

class PointChecker : public engine::Component, public engine::Contact2DReceiver {
public:
    engine::Ref<engine::SceneObject> lines;  // children 0..5: the segments, hidden at first
    int num = 1;                             // the dot to touch next

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override { Touch(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Touch(other); }

private:
    void Touch(engine::Collider2D& other);
};
