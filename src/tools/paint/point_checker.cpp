/*
 * Update keeps the object under the held pointer, and the trigger callbacks pass each contact to
 * Touch, which advances num one dot at a time.
 */
#include "src/tools/paint/point_checker.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "src/core/audio_manager.h"

namespace {
engine::ParticleSystem* Effect(const engine::Transform& t) {
    if (t.childCount() == 0) return nullptr;
    auto* child = t.GetChild(0);
    return child ? child->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
}
}  // namespace

void PointChecker::Update() {
    auto* image = GetComponent<engine::UIImage>();
    if (image && image->enabled() && engine::Input::GetMouseButton(0)) {
        if (auto* fx = Effect(transform()); fx && !fx->isPlaying()) fx->Play();
        if (auto* cam = engine::Camera::main()) {
            engine::Vec3 p = cam->ScreenToWorldPoint(engine::Input::mousePosition());
            p.z = 0;
            transform().setPosition(p);
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        if (auto* fx = Effect(transform())) fx->Stop();
    }
}

void PointChecker::Touch(engine::Collider2D& other) {
    auto* parent = other.transform().parent();
    // After dot 6 num becomes 7, so later contacts end here.
    if (!parent || num < 1 || num > 6) return;
    if (parent->gameObject().name() != std::to_string(num)) return;
    AudioManager::Instance().PlaySoundEffect("kid/line", 1.f, 0.f);
    if (auto* l = lines.get()) {
        // Dots count from 1 and children from 0, so dot 1 lights child 0.
        if (auto* seg = l->transform().GetChild(num - 1)) seg->gameObject().SetActive(true);
    }
    // Once num moves on, repeated stay callbacks from the same dot no longer match its name.
    ++num;
}
