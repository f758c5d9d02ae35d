// Component: behaviour attached to a scene object, called by the engine through its
// lifecycle methods. Components are created only through SceneObject::AddComponent.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/message_table.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component& other);
    ~Component() override;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnTransformParentChanged() {}

    // Routines: run synchronously to their first wait; stop with the owner's
    // destruction or deactivation.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Delayed calls by method name (the name must be a registered no-argument handler).
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float rate);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    void SendMessage(const std::string& name, const Value& arg = {},
                     SendMessageOptions opt = SendMessageOptions::DontRequireReceiver) const;

    const MessageTable* messages() const { return messages_; }
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

    // Kind bits a subsystem sets on its component classes, so that per-frame code can
    // tell them apart without RTTI (each subsystem documents its bits).
    uint32_t kindBits() const { return kindBits_; }

protected:
    void AddKindBits(uint32_t bits) { kindBits_ |= bits; }

private:
    friend class SceneObject;
    friend class Transform;
    friend class EngineInternals;
    friend class CloneBuilder;
    SceneObject* owner_ = nullptr;
    const MessageTable* messages_ = nullptr;
    uint32_t kindBits_ = 0;
    std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    bool isTransform_ = false;
    bool listed_ = false;  // receives Update and friends
    bool inList_ = false;  // physically in the engine's list (until compaction)
};

}  // namespace engine

#include "engine/core/scene_object.h"
