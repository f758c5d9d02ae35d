// ZoomTool: at start puts itself under a new pivot object "ParentObject" (made under its
// own parent at the mirror of its world position, keeping its own world position);
// every frame while its box collider is enabled, `textmanager` follows it.
#pragma once
#include "engine/core/core.h"

class ZoomTool : public engine::Component {
public:
    engine::Ref<engine::Transform> textmanager;
    engine::Ref<engine::SceneObject> parentObject;

    void Start() override;
    void Update() override;
};
