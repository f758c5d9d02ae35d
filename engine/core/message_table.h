// Handlers reached by method name. A component class lists its handlers once:
//
//     static void Messages(engine::MessageTable& t) {
//         Base::Messages(t);
//         t.on("PaintComplete", &MyView::PaintComplete);
//     }
//
// A handler takes no argument or one; one that takes an object by reference (e.g.
// `Transform&`) receives any object that is one. Handlers may return a value, which
// InvokeByName hands back.
#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/value.h"

namespace engine {

class Component;

struct MessageHandler {
    enum class Arg { None, Typed, ObjectRef };
    Arg arg = Arg::None;
    std::type_index type = typeid(void);
    std::function<bool(const Value&)> accepts;        // for Typed and ObjectRef
    std::function<Value(Component&, const Value&)> call;
};

class MessageTable {
public:
    template <class C, class R>
    void on(const std::string& name, R (C::*fn)()) {
        MessageHandler h;
        h.arg = MessageHandler::Arg::None;
        h.call = [fn](Component& c, const Value&) -> Value {
            C& self = static_cast<C&>(c);
            if constexpr (std::is_void_v<R>) { (self.*fn)(); return {}; }
            else return Value((self.*fn)());
        };
        add(name, std::move(h));
    }

    template <class C, class R, class A>
    void on(const std::string& name, R (C::*fn)(A)) {
        using D = std::remove_cvref_t<A>;
        MessageHandler h;
        if constexpr (std::is_base_of_v<Object, D> && std::is_reference_v<A>) {
            h.arg = MessageHandler::Arg::ObjectRef;
            h.type = typeid(D);
            h.accepts = [](const Value& v) { return v.objectAs<D>() != nullptr; };
            h.call = [fn](Component& c, const Value& v) -> Value {
                C& self = static_cast<C&>(c);
                D& arg = *v.objectAs<D>();
                if constexpr (std::is_void_v<R>) { (self.*fn)(arg); return {}; }
                else return Value((self.*fn)(arg));
            };
        } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
            using P = std::remove_cv_t<std::remove_pointer_t<D>>;
            h.arg = MessageHandler::Arg::ObjectRef;
            h.type = typeid(P);
            h.accepts = [](const Value& v) { return v.objectAs<P>() != nullptr; };
            h.call = [fn](Component& c, const Value& v) -> Value {
                C& self = static_cast<C&>(c);
                if constexpr (std::is_void_v<R>) { (self.*fn)(v.objectAs<P>()); return {}; }
                else return Value((self.*fn)(v.objectAs<P>()));
            };
        } else {
            h.arg = MessageHandler::Arg::Typed;
            h.type = typeid(D);
            h.accepts = [](const Value& v) { return v.as<D>() != nullptr; };
            h.call = [fn](Component& c, const Value& v) -> Value {
                C& self = static_cast<C&>(c);
                const D& arg = *v.as<D>();
                if constexpr (std::is_void_v<R>) { (self.*fn)(arg); return {}; }
                else return Value((self.*fn)(arg));
            };
        }
        add(name, std::move(h));
    }

    // Best handler of `name` for `arg`: a matching one-argument handler, else the
    // no-argument one. Null when there is none.
    const MessageHandler* Find(const std::string& name, const Value& arg) const;
    bool Has(const std::string& name) const { return handlers_.count(name) != 0; }

private:
    void add(const std::string& name, MessageHandler h) { handlers_[name].push_back(std::move(h)); }
    std::unordered_map<std::string, std::vector<MessageHandler>> handlers_;
};

// The handler table of class T, built once from T::Messages when T declares it
// (or inherits one).
template <class T>
const MessageTable* MessagesOf() {
    if constexpr (requires(MessageTable& t) { T::Messages(t); }) {
        static const MessageTable table = [] {
            MessageTable t;
            T::Messages(t);
            return t;
        }();
        return &table;
    } else {
        return nullptr;
    }
}

enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

}  // namespace engine
