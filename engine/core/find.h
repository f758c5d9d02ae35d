// Lookups of components across the loaded scenes.
#pragma once
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

// The first T on an active object of the active or the persistent scene.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* s : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
        for (SceneObject* r : s->GetRootGameObjects())
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* s : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
        for (SceneObject* r : s->GetRootGameObjects())
            for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

}  // namespace engine
