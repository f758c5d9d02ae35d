// Small helpers the making steps of Level 1's view share (one file per step:
// choice_and_cutting.cpp, blending_and_pouring.cpp, freezing.cpp). Private to the view.
#pragma once
#include <cmath>
#include <string>

#include "engine/core/core.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace Level1::making {

using engine::SceneObject;

// An index outside the children gives null, which Show, Pos, Comp and Enable accept.
inline SceneObject* ChildAt(SceneObject* o, int i) {
    if (!o || i < 0 || i >= o->transform().childCount()) return nullptr;
    return &o->transform().GetChild(i)->gameObject();
}

// Null gives the origin, so a hint or effect for an absent object appears there.
inline engine::Vec3 Pos(SceneObject* o) { return o ? o->transform().position() : engine::Vec3{}; }

inline void Show(SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

template <class C>
C* Comp(SceneObject* o) {
    return o ? o->GetComponent<C>() : nullptr;
}

// A null object or one without the component is passed over silently.
template <class C>
void Enable(SceneObject* o, bool on) {
    if (C* c = Comp<C>(o)) c->setEnabled(on);
}

// A leading number is enough: "12a" gives 12. Text without one, or a number too large for int,
// throws and gives 0, so 0 means no id.
inline int IdOf(const std::string& name) {
    try {
        return std::stoi(name);
    } catch (...) {
        return 0;
    }
}

// Only direct children are reached, unlike Kinematic, which goes through all depths.
inline void Drag(SceneObject* o, float drag) {
    if (!o) return;
    for (int i = 0; i < o->transform().childCount(); ++i)
        if (auto* rb = ChildAt(o, i)->GetComponent<engine::Rigidbody2D>()) rb->setDrag(drag);
}

// Whether every body under `o` has landed (falls no more; a piece may still roll).
inline bool Landed(SceneObject* o) {
    // Nothing to wait for counts as landed, which lets SettleThen finish.
    if (!o) return true;
    for (auto* rb : o->GetComponentsInChildren<engine::Rigidbody2D>(false))
        if (!rb->isKinematic() && std::abs(rb->velocity().y) > 0.2f) return false;
    return true;
}

inline void Kinematic(SceneObject* o, bool kinematic) {
    if (!o) return;
    for (auto* rb : o->GetComponentsInChildren<engine::Rigidbody2D>(true)) {
        rb->setIsKinematic(kinematic);
        if (kinematic) {
            // Speeds are cleared on freezing, so a body released later starts from rest.
            rb->setVelocity({0, 0});
            rb->setAngularVelocity(0.f);
        }
    }
}

// Renderers deeper than the direct children keep their layer.
inline void SetLayerOfChildren(SceneObject* o, const std::string& layer) {
    if (!o) return;
    for (int i = 0; i < o->transform().childCount(); ++i)
        if (auto* sr = ChildAt(o, i)->GetComponent<engine::SpriteRenderer>()) sr->setSortingLayerName(layer);
}

}  // namespace Level1::making

namespace Level1 {
using engine::SceneObject;
using engine::Transform;
using engine::Vec3;
using engine::Vec4;
namespace TW = engine::Tweens;
using namespace making;
}  // namespace Level1
