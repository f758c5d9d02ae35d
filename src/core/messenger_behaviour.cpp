#include "src/core/messenger_behaviour.h"

#include <stdexcept>

namespace {
messenger::EventTable::Failures BehaviourFailures() {
    return {[](const std::string& text) { throw std::runtime_error(text); },
            [](const std::string& eventType) { throw std::runtime_error(eventType); }};
}
}  // namespace

MessengerBehaviour::MessengerBehaviour() : table_(BehaviourFailures()) {}

// A copy (a cloned object) starts with no listeners of its own.
MessengerBehaviour::MessengerBehaviour(const MessengerBehaviour& other)
    : engine::Component(other), table_(BehaviourFailures()) {}
