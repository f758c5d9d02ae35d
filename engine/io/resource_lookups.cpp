/*
 * Passes each reported lookup to the registered callbacks, in the order they were added.
 */
#include "engine/io/resource_lookups.h"

#include <map>

#include "engine/core/engine.h"

namespace engine::ResourceLookups {

namespace {
struct State {
    std::map<int, Observer> observers;
    // Not restarted on reset, so a token from before it cannot remove a later observer.
    int next = 1;
};
State& S() {
    static State s;
    return s;
}
const bool kReset = (Engine::OnReset([] { S().observers.clear(); }), true);
}  // namespace

int AddObserver(Observer fn) {
    int token = S().next++;
    S().observers.emplace(token, std::move(fn));
    return token;
}

void RemoveObserver(int token) { S().observers.erase(token); }

void Report(Source source, const std::string& path, bool found) {
    if (S().observers.empty()) return;
    // One removed during a report may still get that report.
    auto copy = S().observers;   // an observer may remove itself
    for (auto& [token, fn] : copy) fn(source, path, found);
}

}  // namespace engine::ResourceLookups
