// MessengerBehaviour: a per-object event bus with the forms of Messenger. Its failures
// are plain std::runtime_error; a dispatch of the wrong shape carries only the event
// name. The table is emptied by RemoveAllListeners and when the component is destroyed.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "src/core/event_table.h"

// Forwards listener calls to a table owned by this component, so events here do not reach the
// app-wide bus. The overloads differ only in how they build the Callback that the table stores or
// compares.
class MessengerBehaviour : public engine::Component {
public:
    template <class... A>
    using Callback = messenger::Callback<A...>;

    MessengerBehaviour();
    // Copies the component base but builds a new table, so listeners stay with the original.
    MessengerBehaviour(const MessengerBehaviour& other);

    template <class... A>
    void AddListener(const std::string& eventType, const Callback<A...>& handler) { table_.Add(eventType, handler); }
    template <class C, class... P>
    void AddListener(const std::string& eventType, C* receiver, void (C::*method)(P...)) {
        table_.Add(eventType, Callback<messenger_detail::Norm<P>...>(receiver, method));
    }
    template <class... A, class F>
        requires(!messenger::IsCallback<F> && !std::is_pointer_v<std::decay_t<F>> &&
                 std::is_invocable_v<F&, const A&...>)
    void AddListener(const std::string& eventType, F&& fn) {
        // The wrapped callable gets a fresh key; to remove it later, register a Callback object
        // and keep it.
        table_.Add(eventType, Callback<A...>(std::forward<F>(fn)));
    }

    template <class... A>
    void RemoveListener(const std::string& eventType, const Callback<A...>& handler) { table_.Remove(eventType, handler); }
    template <class C, class... P>
    void RemoveListener(const std::string& eventType, C* receiver, void (C::*method)(P...)) {
        // This new Callback equals the registered one because its key comes from the same receiver
        // and method.
        table_.Remove(eventType, Callback<messenger_detail::Norm<P>...>(receiver, method));
    }

    template <class... T>
        requires(sizeof...(T) <= 3)
    void DispatchEvent(const std::string& eventType, T&&... args) {
        // Arguments become normalised temporaries that live until Dispatch returns: ("key", 0.5)
        // goes out as string and float.
        table_.Dispatch<messenger_detail::Norm<T>...>(
            eventType, static_cast<const messenger_detail::Norm<T>&>(messenger_detail::Norm<T>(std::forward<T>(args)))...);
    }

    bool HasEventListener(const std::string& eventType) const { return table_.Has(eventType); }
    void RemoveAllListeners() { table_.Clear(); }
    // An override that replaces this must still clear the table if listeners are to go at that
    // point.
    void OnDestroy() override { RemoveAllListeners(); }

private:
    messenger::EventTable table_;
};
