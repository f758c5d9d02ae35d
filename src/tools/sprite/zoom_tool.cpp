/*
 * Puts the object under a mirrored pivot once, then copies its position to another transform frame
 * by frame.
 */
#include "src/tools/sprite/zoom_tool.h"

#include "engine/physics/box_collider2d.h"

void ZoomTool::Start() {
    engine::Vec3 p = transform().position();
    auto& pivot = engine::SceneObject::Create("ParentObject", transform().parent());
    // An object at (2, 3, 5) gets its pivot at (-2, -3, 5).
    pivot.transform().setPosition({-p.x, -p.y, p.z});
    parentObject = &pivot;
    transform().SetParent(&pivot.transform(), true);
}

void ZoomTool::Update() {
    auto* box = GetComponent<engine::BoxCollider2D>();
    engine::Transform* t = textmanager.get();
    if (box && box->enabled() && t) t->setPosition(transform().position());
}
