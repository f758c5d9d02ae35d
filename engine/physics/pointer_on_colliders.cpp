// The engine's per-object pointer messages on 2D colliders.
//
// Before Update, every frame: when the primary pointer goes down over a collider (the
// top-most one at the pointer's world point through the main camera, default query
// layers), its object gets "OnMouseDown"; while the pointer stays down that object gets
// "OnMouseDrag" every frame; when it goes up the object gets "OnMouseUp", and also
// "OnMouseUpAsButton" when the pointer is still over one of its colliders. Messages go
// by name (no receiver required), so a component registers the handlers it wants:
//   t.on("OnMouseDown", &SpriteTouchScale::OnMouseDown);
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

Ref<SceneObject> g_pressed;

Collider2D* UnderPointer() {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Vec3 w = cam->ScreenToWorldPoint(Input::mousePosition());
    return Physics2D::OverlapPoint({w.x, w.y});
}

void Poll() {
    bool down = Input::GetMouseButtonDown(0);
    if (down) {
        g_pressed.reset();
        if (Collider2D* c = UnderPointer()) {
            g_pressed = Ref<SceneObject>(&c->gameObject());
            c->gameObject().SendMessage("OnMouseDown");
        }
    }
    SceneObject* o = g_pressed.get();
    if (!o) return;
    if (Input::GetMouseButtonUp(0)) {
        g_pressed.reset();
        Ref<SceneObject> keep(o);
        o->SendMessage("OnMouseUp");
        Collider2D* c = keep ? UnderPointer() : nullptr;
        if (keep && c && &c->gameObject() == keep.get()) keep->SendMessage("OnMouseUpAsButton");
        return;
    }
    if (Input::GetMouseButton(0)) {
        if (!down) o->SendMessage("OnMouseDrag");
    } else {
        g_pressed.reset();
    }
}

const bool g_hooked = [] {
    Engine::AddHook(Phase::BeforeUpdate, [] { Engine::SafeCall("pointer on colliders", Poll); });
    Engine::OnReset([] { g_pressed.reset(); });
    return true;
}();

}  // namespace

}  // namespace engine
