/*
 * Moves the eye a fraction of the way each frame, toward the pointer while it is held and toward
 * the rest position otherwise. Start records the rest position, and the box limits are derived
 * from it.
 */
#include "src/ui/widgets/eye_follow_mouse.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

void EyeFollowMouse::Start() {
    m_Pos = transform().localPosition();
    UpdateData();
}

void EyeFollowMouse::UpdateData() {
    m_MinX = m_Pos.x - radiusX;
    m_MaxX = m_Pos.x + radiusX;
    m_MinY = m_Pos.y - radiusY;
    m_MaxY = m_Pos.y + radiusY;
}

void EyeFollowMouse::Update() {
    // Recomputed each frame, so radii changed at run time take effect at once.
    UpdateData();
    engine::Transform& t = transform();
    const engine::Vec3 local = t.localPosition();
    const float dt = engine::Time::deltaTime();
    const bool held = engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0;
    engine::Camera* cam = engine::Camera::main();
    if (held && cam) {
        engine::Vec3 screen = engine::Input::mousePosition();
        screen.z = 0;
        engine::Vec3 d = (cam->ScreenToWorldPoint(screen) - local).normalized();
        // The direction has length 1, so the eye aims one unit ahead however far the pointer is;
        // the clamp then keeps that aim inside the box.
        engine::Vec3 target = local + d;
        target.x = std::clamp(target.x, m_MinX, m_MaxX);
        target.y = std::clamp(target.y, m_MinY, m_MaxY);
        target.z = local.z;
        // With followDamp 2 and a frame of 0.02 s the eye covers 4% of the way.
        t.setLocalPosition(engine::Vec3::Lerp(local, target, followDamp * dt));
    } else {
        t.setLocalPosition(engine::Vec3::Lerp(local, m_Pos, backDamp * dt));
    }
}
