// Component: behaviour attached to a scene object, called by the engine through its
// lifecycle methods. Components are created only through SceneObject::AddComponent.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/message_table.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace engine {

class SceneObject;
class Transform;
class Component;

// The per-frame calls a component class overrides: the engine lists a component only
// for those, so the frame never walks components that do nothing in a pass.
enum FrameCalls : uint8_t { kCallsUpdate = 1, kCallsLateUpdate = 2, kCallsFixedUpdate = 4, kCallsAll = 7 };

// True when T takes the call from Component unchanged. An override, an overload or one
// declared out of reach reads as not inherited, so the call is kept.
template <class T>
concept InheritsUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <class T>
concept InheritsLateUpdate = requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
template <class T>
concept InheritsFixedUpdate = requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };

template <class T>
constexpr uint8_t FrameCallsOf() {
    return (InheritsUpdate<T> ? 0 : kCallsUpdate) | (InheritsLateUpdate<T> ? 0 : kCallsLateUpdate) |
           (InheritsFixedUpdate<T> ? 0 : kCallsFixedUpdate);
}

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
    // Alive, enabled, awoken and on an object active in the hierarchy (kept up to date
    // as any of these changes, so a read costs nothing).
    bool isActiveAndEnabled() const { return activeAndEnabled_; }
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
    // The FrameCalls this component's class overrides.
    uint8_t frameCalls() const { return frameCalls_; }

protected:
    void AddKindBits(uint32_t bits) { kindBits_ |= bits; }

private:
    friend class SceneObject;
    friend class Transform;
    friend class EngineInternals;
    friend class CloneBuilder;
    // Works isActiveAndEnabled out again; called wherever one of its parts changes.
    void RefreshActive();
    SceneObject* owner_ = nullptr;
    const MessageTable* messages_ = nullptr;
    uint32_t kindBits_ = 0;
    uint8_t frameCalls_ = kCallsAll;
    std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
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
