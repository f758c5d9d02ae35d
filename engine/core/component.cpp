/*
 * Keeps a component's cached active flag in step with its state and forwards routines, delayed
 * calls and messages to EngineInternals or the owning object. Switching enabled_ refreshes the
 * cache first and then lets EngineInternals run the callbacks. The accessors that go through
 * owner_ need an attached component.
 */
#include "engine/core/component.h"

#include "engine/core/engine_internals.h"

namespace engine {

// Owner, message table, cloner and lifecycle flags are not copied: a copy starts unattached and
// not awoken, so it goes through Awake, OnEnable and Start itself.
Component::Component(const Component& other)
    : Object(other), kindBits_(other.kindBits_), frameCalls_(other.frameCalls_), enabled_(other.enabled_) {}
Component::~Component() = default;
Component& Component::operator=(const Component& other) {
    Object::operator=(other);
    // Assignment changes the flag without running OnEnable or OnDisable; setEnabled is the way
    // that does.
    enabled_ = other.enabled_;
    RefreshActive();
    return *this;
}

void Component::RefreshActive() {
    activeAndEnabled_ = enabled_ && awoken_ && owner_ && owner_->activeInHierarchy() && alive();
}

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(const std::string& t) const { return owner_->CompareTag(t); }

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    RefreshActive();
    // Without an owner or during destruction only the flag changes, and no callback runs.
    if (!owner_ || !alive() || destroying_) return;
    if (e) {
        // A component not yet awoken is left alone here; ActivateComponent reads enabled_ after
        // Awake and picks up the new value.
        if (owner_->activeInHierarchy() && awoken_) EngineInternals::ActivateComponent(*this);
    } else {
        EngineInternals::DeactivateComponent(*this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!alive() || !owner_ || !owner_->activeInHierarchy()) {
        Log::Warning("StartCoroutine on inactive or destroyed component of '" +
                     (owner_ ? owner_->name() : std::string("?")) + "' ignored");
        return {};
    }
    return RoutineHandle(EngineInternals::Start(std::move(routine), this));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (auto s = handle.state().lock()) EngineInternals::Stop(*s);
}
void Component::StopAllCoroutines() { EngineInternals::StopAllOf(*this); }

void Component::Invoke(const std::string& method, float delay) { EngineInternals::AddInvoke(*this, method, delay, -1.f); }
void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
    EngineInternals::AddInvoke(*this, method, delay, rate);
}
void Component::CancelInvoke(const std::string& method) { EngineInternals::CancelInvoke(*this, &method); }
void Component::CancelInvoke() { EngineInternals::CancelInvoke(*this, nullptr); }
bool Component::IsInvoking(const std::string& method) const { return EngineInternals::IsInvoking(*this, method); }

void Component::SendMessage(const std::string& name, const Value& arg, SendMessageOptions opt) const {
    owner_->SendMessage(name, arg, opt);
}

}  // namespace engine
