// Types shared by the drag engines: the collider list that travels in hover and drop
// messages, the yes/no check lists that let an owner refuse a drag, and the overlap
// query under a drag's trigger.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

// Colliders found under a trigger, in the order of the query. Handed to message
// handlers for the length of one call; never keep it.
using ColliderList = std::vector<engine::Collider2D*>;

// A list of checks that answer yes or no. Every check runs, in the order added, and
// the last answer counts.
template <class... A>
class ValidCheckEvent {
public:
    using Fn = std::function<bool(A...)>;
    int AddListener(Fn fn) { return add(std::move(fn), nullptr); }
    template <class C>
    int AddListener(C* obj, bool (C::*m)(A...)) {
        std::shared_ptr<engine::LifeToken> life;
        if constexpr (std::is_base_of_v<engine::Object, C>) life = obj->life();
        return add([obj, m](A... a) { return (obj->*m)(a...); }, std::move(life));
    }
    void RemoveListener(int token) { std::erase_if(checks_, [token](const Check& c) { return c.token == token; }); }
    void RemoveAllListeners() { checks_.clear(); }
    // Checks whose owner is still alive.
    int listenerCount() const {
        int n = 0;
        for (auto& c : checks_) n += alive(c) ? 1 : 0;
        return n;
    }
    bool empty() const { return listenerCount() == 0; }
    // The last live check's answer; true when there is none.
    bool Invoke(A... a) {
        auto copy = checks_;
        bool answer = true;
        for (auto& c : copy)
            if (alive(c)) answer = c.fn(a...);
        return answer;
    }

private:
    struct Check {
        int token;
        Fn fn;
        std::shared_ptr<engine::LifeToken> life;
    };
    static bool alive(const Check& c) { return !c.life || c.life->alive; }
    int add(Fn fn, std::shared_ptr<engine::LifeToken> life) {
        checks_.push_back({++next_, std::move(fn), std::move(life)});
        return next_;
    }
    std::vector<Check> checks_;
    int next_ = 0;
};

namespace drag {

enum class TriggerShape { Point = 0, Circle = 1, Range = 2 };

// Colliders under the trigger centred on the world x, y of `at`: containing the point,
// touching the circle of `radius`, or touching the box of half size `range` turned by
// the world z angle of `at`; on `mask`, depth within [-depth, +depth]. `lead` shifts
// the centre (where a trailing object is heading).
ColliderList QueryTrigger(TriggerShape shape, const engine::Transform& at, float radius, engine::Vec2 range,
                          engine::LayerMask mask, float depth, engine::Vec2 lead = {});

}  // namespace drag
