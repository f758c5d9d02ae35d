// Messenger: the app-wide string-keyed event bus. Listeners of 0 to 3 typed arguments
// register under an event name; one name carries one signature. Dispatch is
// synchronous and runs on the list that was current when it started.
//
//     Messenger::AddListener("event_show_progress_indicator", this, &ProgressIndicator::showProgress);
//     Messenger::DispatchEvent("event_set_progress_indicator_progress", key, 0.5f);
//     Messenger::RemoveListener("event_show_progress_indicator", this, &ProgressIndicator::showProgress);
//
// A lambda registers with its argument types spelled out and is removed through the
// same Callback object:
//
//     Messenger::Callback<std::string> h = [](const std::string& k) { ... };
//     Messenger::AddListener("e", h);  ...  Messenger::RemoveListener("e", h);
//
// Handlers bound to a component or scene object are skipped once it is destroyed.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "src/core/event_table.h"

class MessengerHelper;

class Messenger {
public:
    template <class... A>
    using Callback = messenger::Callback<A...>;

    // A registration or removal with the wrong signature, or a removal from an entry
    // without a list.
    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // A dispatch whose shape does not match the registered signature.
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // --- adding -------------------------------------------------------------------
    template <class... A>
    static void AddListener(const std::string& eventType, const Callback<A...>& handler) {
        OnListenerAdding(eventType);
        Table().Add(eventType, handler);
    }
    template <class C, class... P>
    static void AddListener(const std::string& eventType, C* receiver, void (C::*method)(P...)) {
        AddListener(eventType, Callback<messenger_detail::Norm<P>...>(receiver, method));
    }
    template <class... P>
    static void AddListener(const std::string& eventType, void (*fn)(P...)) {
        AddListener(eventType, Callback<messenger_detail::Norm<P>...>(fn));
    }
    // A lambda or other callable; its argument types are given explicitly (none by default).
    template <class... A, class F>
        requires(!messenger::IsCallback<F> && !std::is_pointer_v<std::decay_t<F>> &&
                 std::is_invocable_v<F&, const A&...>)
    static void AddListener(const std::string& eventType, F&& fn) {
        AddListener(eventType, Callback<A...>(std::forward<F>(fn)));
    }

    // --- removing -----------------------------------------------------------------
    template <class... A>
    static void RemoveListener(const std::string& eventType, const Callback<A...>& handler) {
        Table().Remove(eventType, handler);
    }
    template <class C, class... P>
    static void RemoveListener(const std::string& eventType, C* receiver, void (C::*method)(P...)) {
        RemoveListener(eventType, Callback<messenger_detail::Norm<P>...>(receiver, method));
    }
    template <class... P>
    static void RemoveListener(const std::string& eventType, void (*fn)(P...)) {
        RemoveListener(eventType, Callback<messenger_detail::Norm<P>...>(fn));
    }

    // --- dispatching --------------------------------------------------------------
    // The shape is the normalised list of argument types (see messenger_callback.h);
    // explicit template arguments convert the values first:
    // DispatchEvent<std::string, float>("e", name, 1).
    template <class... T>
        requires(sizeof...(T) <= 3)
    static void DispatchEvent(const std::string& eventType, T&&... args) {
        OnBroadcasting(eventType);
        Table().Dispatch<messenger_detail::Norm<T>...>(
            eventType, static_cast<const messenger_detail::Norm<T>&>(messenger_detail::Norm<T>(std::forward<T>(args)))...);
    }

    // Drops every event that is not marked permanent.
    static void Cleanup();
    static void MarkAsPermanent(const std::string& eventType);
    static bool HasEventListener(const std::string& eventType);
    static void PrintEventTable();

    static const std::vector<std::string>& permanentMessages();
    // The helper component on "MessengerHelper" (empty before the first use).
    static engine::Ref<MessengerHelper> messengerHelper();

private:
    static messenger::EventTable& Table();
    static void OnListenerAdding(const std::string& eventType);
    static void OnBroadcasting(const std::string& eventType);
    static void EnsureHelper();
};
