// SceneObject: a named node of a scene with a transform, a tag, a layer, an active flag
// and an ordered list of components. Parents own their children; scenes own roots.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

class Scene;
class Transform;

class SceneObject : public Object {
public:
    // Creates an active object in the scene under construction (or the active scene),
    // under `parent` when given.
    static SceneObject& Create(const std::string& name = "New Game Object", Transform* parent = nullptr);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;

    Transform& transform() const { return *transform_; }
    SceneObject& gameObject() { return *this; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    Scene* scene() const;
    bool destroying() const { return destroying_; }

    template <class T>
    T& AddComponent();
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Reaches every component with a handler of that name, in component order.
    void SendMessage(const std::string& name, const Value& arg = {},
                     SendMessageOptions opt = SendMessageOptions::DontRequireReceiver);
    void SendMessage(const std::string& name, SendMessageOptions opt) { SendMessage(name, Value{}, opt); }
    // Sends to this object and then to every ancestor.
    void SendMessageUpwards(const std::string& name, const Value& arg = {},
                            SendMessageOptions opt = SendMessageOptions::DontRequireReceiver);
    void BroadcastMessage(const std::string& name, const Value& arg = {},
                          SendMessageOptions opt = SendMessageOptions::DontRequireReceiver);
    // Calls the first component's handler of that name and returns its result.
    Value InvokeByName(const std::string& name, const Value& arg = {});

    // Lookups across all loaded scenes (active objects only, like the platform we mimic).
    static SceneObject* Find(const std::string& nameOrPath);
    static SceneObject* FindWithTag(const std::string& tag);
    static std::vector<SceneObject*> FindGameObjectsWithTag(const std::string& tag);

    // Hierarchy (the transform exposes these too).
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

private:
    friend class Transform;
    friend class Scene;
    friend class EngineInternals;
    friend class CloneBuilder;
    explicit SceneObject(std::string name);
    Component& AttachComponent(std::unique_ptr<Component> c, const MessageTable* table,
                               std::unique_ptr<Component> (*cloner)(const Component&), bool isTransform);
    void ReplaceTransform(std::unique_ptr<Component> t);
    void UpdateActiveInHierarchy(bool parentActive);
    // Sets activeInHierarchy and brings its components' isActiveAndEnabled up to date
    // (no callbacks: the callers run OnEnable / OnDisable).
    void SetHierarchyFlag(bool active);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

// --- template definitions -------------------------------------------------------

template <class T>
T& SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto c = std::make_unique<T>();
    std::unique_ptr<Component> (*cloner)(const Component&) = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        cloner = [](const Component& src) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(src));
        };
    }
    T& ref = *c;
    c->frameCalls_ = FrameCallsOf<T>();
    if constexpr (std::is_base_of_v<Transform, T>) {
        c->messages_ = MessagesOf<T>();
        c->cloner_ = cloner;
        ReplaceTransform(std::move(c));
        return ref;
    } else {
        AttachComponent(std::move(c), MessagesOf<T>(), cloner, false);
        return ref;
    }
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : components_)
        if (c->alive())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (c->alive())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->activeInHierarchy_ || o == this)
            if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
        if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_)
        for (T* t : ch->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return owner_->GetComponentInChildren<T>(inc); }
template <class T> std::vector<T*> Component::GetComponents() const { return owner_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const { return owner_->GetComponentsInChildren<T>(inc); }

}  // namespace engine

#include "engine/core/transform.h"
