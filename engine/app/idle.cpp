/*
 * Keeps the registered busy checks in a map ordered by token, so IsIdle asks them in order of
 * registration and stops at the first busy one.
 */
#include "engine/app/idle.h"

#include <map>

namespace engine::Idle {

namespace {
struct Condition {
    std::string what;
    std::function<bool()> busy;
};
std::map<int, Condition>& Conditions() {
    static std::map<int, Condition> c;
    return c;
}
int g_next = 1;
}  // namespace

int AddBusyCondition(std::string what, std::function<bool()> busy) {
    int t = g_next++;
    Conditions()[t] = {std::move(what), std::move(busy)};
    return t;
}

void RemoveBusyCondition(int token) { Conditions().erase(token); }

bool IsIdle(std::string* why) {
    for (auto& [token, c] : Conditions()) {
        bool busy = true;
        try {
            // An empty function counts as not busy; calling it would throw and be taken for busy.
            busy = c.busy && c.busy();
        } catch (...) {
            busy = true;
        }
        if (busy) {
            if (why) *why = c.what;
            return false;
        }
    }
    return true;
}

}  // namespace engine::Idle
