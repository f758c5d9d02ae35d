/*
 * Moves its object each frame and logs changes of visibility by comparing with the frame before.
 */
#include "src/core/display_icon.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

void DisplayIcon::Update() {
    engine::Transform& t = transform();
    engine::Vec3 p = t.localPosition();
    p.x -= 2.f * engine::Time::deltaTime();
    t.setLocalPosition(p);
    auto* r = GetComponent<engine::Renderer>();
    // A missing renderer counts as invisible, so an object that starts unseen logs nothing.
    const bool visible = r && r->isVisible();
    if (visible != wasVisible_) engine::Log::Info(visible ? "OnBecameVisible" : "OnBecameInvisible");
    wasVisible_ = visible;
}
