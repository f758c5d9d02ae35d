// Multicast callback lists. Listeners can be removed by the token AddListener returned
// or, when added as (object, member function), by that pair. A listener bound to a
// component or scene object stops silently once its object is destroyed.
// SceneEvent adds bindings made by scene builders, which RemoveAllListeners keeps.
#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

namespace detail {
void ReportListenerException(const char* what);
}

// Calls its listeners in the order they were added. Removal only marks an entry; compact() erases
// marked and dead entries once no Invoke is running, so the indices a running loop uses stay
// valid.
template <class... A>
class Event {
public:
    using Fn = std::function<void(A...)>;

    int AddListener(Fn fn) { return add(std::move(fn), {}, nullptr); }
    template <class C>
    int AddListener(C* obj, void (C::*m)(A...)) {
        // Stays null when C does not derive from Object. Such a listener counts as alive until it
        // is removed, so the caller must keep obj valid for that long.
        std::shared_ptr<LifeToken> life;
        if constexpr (std::is_base_of_v<Object, C>) life = obj->life();
        return add([obj, m](A... a) { (obj->*m)(a...); }, Key(obj, m), life);
    }
    void RemoveListener(int token) {
        for (auto& l : listeners_)
            if (l.token == token) l.removed = true;
        compact();
    }
    template <class C>
    void RemoveListener(C* obj, void (C::*m)(A...)) {
        // Adding the same pair twice makes two entries with equal keys, and this removes both.
        std::string k = Key(obj, m);
        for (auto& l : listeners_)
            if (!l.key.empty() && l.key == k) l.removed = true;
        compact();
    }
    virtual void RemoveAllListeners() {
        for (auto& l : listeners_) l.removed = true;
        compact();
    }
    int listenerCount() const {
        int n = 0;
        for (auto& l : listeners_) n += (!l.removed && alive(l)) ? 1 : 0;
        return n;
    }
    void Invoke(A... a) {
        ++depth_;
        // The count is taken up front, so a listener added during the call first runs at the next
        // Invoke. One removed by an earlier listener is skipped.
        size_t n = listeners_.size();
        for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
            Fn fn;
            {
                auto& l = listeners_[i];
                if (l.removed || !alive(l)) continue;
                // Runs a copy, because a listener that adds another can make the vector reallocate
                // and destroy the function being executed.
                fn = l.fn;
            }
            try {
                fn(a...);
            } catch (const std::exception& e) {
                // A throwing listener is reported and the loop goes on, so depth_ still comes back
                // down.
                detail::ReportListenerException(e.what());
            } catch (...) {
                detail::ReportListenerException("unknown");
            }
        }
        --depth_;
        compact();
    }
    void operator()(A... a) { Invoke(a...); }

protected:
    struct Listener {
        int token;
        Fn fn;
        // Empty for listeners added as a plain function; those can be removed singly only by
        // token.
        std::string key;
        std::shared_ptr<LifeToken> life;
        bool persistent = false;
        bool removed = false;
    };
    int add(Fn fn, std::string key, std::shared_ptr<LifeToken> life, bool persistent = false) {
        int t = ++nextToken_;
        listeners_.push_back({t, std::move(fn), std::move(key), std::move(life), persistent, false});
        return t;
    }
    static bool alive(const Listener& l) { return !l.life || l.life->alive; }
    void compact() {
        // With nested Invokes only the outermost one, back at depth 0, erases entries.
        if (depth_ > 0) return;
        std::erase_if(listeners_, [](const Listener& l) { return l.removed || !alive(l); });
    }
    template <class C, class M>
    static std::string Key(C* obj, M m) {
        // The raw bytes of both pointers give one comparable type for member functions of
        // unrelated classes.
        std::string k(sizeof(obj) + sizeof(m), '\0');
        std::memcpy(k.data(), &obj, sizeof(obj));
        std::memcpy(k.data() + sizeof(obj), &m, sizeof(m));
        return k;
    }
    std::vector<Listener> listeners_;
    int nextToken_ = 0;
    int depth_ = 0;
};

template <class... A>
class SceneEvent : public Event<A...> {
public:
    using typename Event<A...>::Fn;
    // A binding made by the scene: survives RemoveAllListeners.
    int Bind(Fn fn) { return this->add(std::move(fn), {}, nullptr, true); }
    template <class C>
    int Bind(C* obj, void (C::*m)(A...)) {
        std::shared_ptr<LifeToken> life;
        if constexpr (std::is_base_of_v<Object, C>) life = obj->life();
        return this->add([obj, m](A... a) { (obj->*m)(a...); }, this->Key(obj, m), life, true);
    }
    // Being virtual, this also spares scene bindings when called through an Event reference.
    // RemoveListener does not look at persistent and can still remove them.
    void RemoveAllListeners() override {
        for (auto& l : this->listeners_)
            if (!l.persistent) l.removed = true;
        this->compact();
    }
};

}  // namespace engine
