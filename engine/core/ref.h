// Ref<T>: a weak handle to an object or component. It reads as empty once its target
// is destroyed. Refs copied while a tree is being cloned are re-pointed at the clone's
// own objects when they pointed inside the source tree.
#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// Set while Instantiate copies a tree; Refs into the source tree register fix-ups.
struct CloneContext {
    std::unordered_map<const Object*, Object*> map;  // source object -> its clone
    std::vector<std::function<void()>> fixups;
    static CloneContext*& Current();
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) { reset(p); }  // NOLINT
    Ref(T& r) { reset(&r); }  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.ptr_), life_(o.life_) {}  // NOLINT

    Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) { RegisterFixup(); }
    Ref& operator=(const Ref& o) {
        ptr_ = o.ptr_;
        life_ = o.life_;
        return *this;
    }

    T* get() const { return (ptr_ && life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    void reset(T* p = nullptr) {
        ptr_ = p;
        if (p) life_ = static_cast<const Object*>(p)->life(); else life_.reset();
    }
    // Cast to a derived or related type; empty when the target is not one.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    template <class U>
    friend class Ref;
    void RegisterFixup() {
        CloneContext* ctx = CloneContext::Current();
        if (!ctx || !ptr_) return;
        const Object* src = static_cast<const Object*>(ptr_);
        if (!ctx->map.count(src)) return;
        ctx->fixups.push_back([this, src, ctx] {
            auto it = ctx->map.find(src);
            if (it != ctx->map.end()) reset(dynamic_cast<T*>(it->second));
        });
    }
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
