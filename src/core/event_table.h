// EventTable: event names to immutable, single-signature handler lists. The shared
// machinery of the static Messenger and of the per-object MessengerBehaviour.
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "src/core/messenger_callback.h"

namespace messenger {

// Maps each event name to a handler list that is replaced, not edited: Add and Remove build a new
// list and swap it in. A running Dispatch therefore keeps the list it began with.
class EventTable {
public:
    // How failures are raised (the static bus and the per-object one differ).
    struct Failures {
        // Called for a refused Add or Remove. If it returns instead of throwing, the table is left
        // unchanged.
        std::function<void(const std::string& text)> listener;
        std::function<void(const std::string& eventType)> broadcast;
    };
    explicit EventTable(Failures failures) : failures_(std::move(failures)) {}

    template <class... A>
    void Add(const std::string& eventType, const Callback<A...>& handler) {
        auto it = table_.find(eventType);
        // The entry is made before the handler is tested, so adding an empty handler to a new
        // event leaves a null list.
        if (it == table_.end()) {
            it = table_.emplace(eventType, nullptr).first;
        } else if (it->second && it->second->signature != messenger_detail::SignatureOf<A...>()) {
            failures_.listener("Attempting to add listener with inconsistent signature for event type " +
                               eventType + ". Current listeners have type " + it->second->typeName +
                               " and listener being added has type " + messenger_detail::SignatureName<A...>());
            return;
        }
        if (!handler) return;  // an empty handler leaves the entry as it is
        auto next = std::make_shared<List<A...>>();
        // The cast is valid because the signature was compared above.
        if (it->second) next->items = static_cast<const List<A...>&>(*it->second).items;
        next->items.push_back(handler);
        it->second = std::move(next);
    }

    template <class... A>
    void Remove(const std::string& eventType, const Callback<A...>& handler) {
        auto it = table_.find(eventType);
        if (it == table_.end()) return;
        if (!it->second) {
            failures_.listener("Attempting to remove listener with for event type \"" + eventType +
                               "\" but current listener is null.");
            return;
        }
        if (it->second->signature != messenger_detail::SignatureOf<A...>()) {
            failures_.listener("Attempting to remove listener with inconsistent signature for event type " +
                               eventType + ". Current listeners have type " + it->second->typeName +
                               " and listener being removed has type " + messenger_detail::SignatureName<A...>());
            return;
        }
        const auto& items = static_cast<const List<A...>&>(*it->second).items;
        // Searches from the back, so the latest equal handler goes first: removing A from A, B, A
        // leaves A, B.
        for (size_t i = items.size(); i-- > 0;) {
            if (!(items[i] == handler)) continue;
            auto next = std::make_shared<List<A...>>();
            next->items = items;
            next->items.erase(next->items.begin() + static_cast<std::ptrdiff_t>(i));
            // Dropping the whole entry makes a later Dispatch return quietly; a null list would be
            // reported as a failure.
            if (next->items.empty())
                table_.erase(it);
            else
                it->second = std::move(next);
            // Must leave here: replacing or erasing the entry may have freed the list that items
            // refers to.
            return;
        }
    }

    // Runs every handler of the event with the arguments, on the list current at the
    // moment of the call. A shape other than the registered signature fails.
    template <class... A>
    void Dispatch(const std::string& eventType, const A&... args) {
        auto it = table_.find(eventType);
        if (it == table_.end()) return;
        // This shared pointer keeps the list alive while handlers add, remove or clear events. A
        // handler removed during the run is still called if its receiver lives.
        std::shared_ptr<const ListBase> list = it->second;
        // The argument types must match the registered ones exactly; an int sent to a float event
        // is reported, not converted.
        if (!list || list->signature != messenger_detail::SignatureOf<A...>()) {
            failures_.broadcast(eventType);
            return;
        }
        // Liveness is tested just before each call, so a receiver destroyed by an earlier handler
        // is skipped.
        for (const auto& h : static_cast<const List<A...>&>(*list).items)
            if (h.receiverAlive()) h(args...);
    }

    // Also true for an entry whose list is null.
    bool Has(const std::string& eventType) const { return table_.count(eventType) != 0; }
    void Drop(const std::string& eventType) { table_.erase(eventType); }
    void Clear() { table_.clear(); }
    std::vector<std::string> Names() const;
    // "Callback<string> x2"; "(no list)" for an entry without handlers.
    std::string ListText(const std::string& eventType) const;
    int HandlerCount(const std::string& eventType) const;

private:
    // Type-erased base that lets one map hold lists of different signatures. The stored signature
    // must be compared before casting back to List.
    struct ListBase {
        ListBase(std::type_index s, std::string n) : signature(s), typeName(std::move(n)) {}
        virtual ~ListBase() = default;
        virtual size_t size() const = 0;
        std::type_index signature;
        // Readable form of the signature, used in the failure texts.
        std::string typeName;
    };
    template <class... A>
    struct List : ListBase {
        List() : ListBase(messenger_detail::SignatureOf<A...>(), messenger_detail::SignatureName<A...>()) {}
        size_t size() const override { return items.size(); }
        std::vector<Callback<A...>> items;
    };

    Failures failures_;
    // The lists are const so that none changes while a Dispatch walks it. A null value marks an
    // event that was named but has no handlers.
    std::unordered_map<std::string, std::shared_ptr<const ListBase>> table_;
};

}  // namespace messenger
