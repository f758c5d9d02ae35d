/*
 * Picks the handler for a message name and argument from the lists that MessageTable::on fills in
 * registration order.
 */
#include "engine/core/message_table.h"

namespace engine {

const MessageHandler* MessageTable::Find(const std::string& name, const Value& arg) const {
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return nullptr;
    const MessageHandler* none = nullptr;
    for (const MessageHandler& h : it->second) {
        if (h.arg == MessageHandler::Arg::None) {
            // Remembers the first no-argument handler only as a fallback, so an accepting
            // one-argument handler later in the list still wins.
            if (!none) none = &h;
            continue;
        }
        if (!arg.empty() && h.accepts(arg)) return &h;
    }
    return none;
}

}  // namespace engine
