// Small helpers the making steps of the ice-pop views share: sounds, children by path,
// showing, drawing order and switching components, each safe on a missing object.
#pragma once
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "src/core/audio_manager.h"

namespace IcePop::steps {

// A one-shot sound at full volume.
inline void Sound(const std::string& path, float delay = 0.f) {
    AudioManager::Instance().PlaySoundEffect(path, 1.f, delay);
}

inline engine::Transform* Child(engine::Transform* t, const std::string& path) { return t ? t->Find(path) : nullptr; }

inline void Show(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

inline engine::SpriteRenderer* Renderer(engine::Transform* t) {
    return t ? t->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
}

inline void SetOrder(engine::Transform* t, int order) {
    if (auto* r = Renderer(t)) r->setSortingOrder(order);
}

template <class C>
void EnableComponent(engine::Transform* t, bool on) {
    if (!t) return;
    if (auto* c = t->gameObject().GetComponent<C>()) c->setEnabled(on);
}

}  // namespace IcePop::steps
