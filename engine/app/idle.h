// Whether the game is idle: nothing in flight that input or a script should wait for.
// The engine knows no such thing by itself; the game registers what keeps it busy
// (an input blocker up, a loading overlay, a bar or popup sliding). Input scripts wait
// for it with `wait-idle`.
#pragma once
#include <functional>
#include <string>

namespace engine::Idle {
// `busy` returns true while the game must not be called idle; `what` names the reason.
// Conditions live for the whole run (Engine::Reset keeps them). Returns a token.
int AddBusyCondition(std::string what, std::function<bool()> busy);
void RemoveBusyCondition(int token);
// True when no condition reports busy; else false and `why` (when given) names the
// first busy condition. A condition that throws counts as busy.
bool IsIdle(std::string* why = nullptr);
}  // namespace engine::Idle
