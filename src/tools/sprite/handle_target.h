// HandleTarget: per-object state for tools and targets: the hint arrow (child "Arrow"),
// the object's own collider and a few free values for the code that uses it.
#pragma once
#include <string>

#include "engine/core/core.h"
#include "engine/physics/collider2d.h"

class HandleTarget : public engine::Component {
public:
    engine::Ref<engine::SceneObject> arrow;
    engine::Ref<engine::Collider2D> col;
    std::string userData;
    int userInteger = 0;
    float userFloat = 0;
    bool userBool = false;
    engine::Ref<engine::SceneObject> userObject;

    void Start() override {
        if (engine::Transform* a = transform().Find("Arrow")) arrow = &a->gameObject();
        col = GetComponent<engine::Collider2D>();
    }
};
