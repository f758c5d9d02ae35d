// Asset: a shared resource (texture, sprite, material, ...) held by std::shared_ptr.
// Destroying an asset frees what it holds (GPU objects, pixels) and marks it destroyed:
// every holder still has the pointer but reads `destroyed()` / `!alive()` from then on,
// and the renderer skips it. Ref<T> works on assets too.
#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

class Asset : public Object {
public:
    ~Asset() override = default;
    // Idempotent. Runs Release() once, then marks the asset destroyed.
    void Destroy() {
        if (!alive()) return;
        Release();
        MarkDestroyed();
    }
    bool destroyed() const { return !alive(); }

protected:
    Asset() = default;
    explicit Asset(std::string name) : Object(std::move(name)) {}
    Asset(const Asset&) = default;
    // Frees what the asset holds; called once by Destroy().
    virtual void Release() {}
};

// True when the asset exists and has not been destroyed.
template <class T>
bool IsAlive(const std::shared_ptr<T>& a) {
    return a && a->alive();
}

// Destroys an asset now (assets have no frame-deferred destruction).
template <class T, class = std::enable_if_t<std::is_base_of_v<Asset, T>>>
void Destroy(const std::shared_ptr<T>& a) {
    if (a) a->Destroy();
}

}  // namespace engine
