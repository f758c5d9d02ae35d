// Messenger::Callback<A...>: a listener of the event bus with an identity, so that an
// equal handler can be built again to remove a registration.
//
// Argument types are normalised: a listener or a dispatch written with `const char*`,
// a string literal or std::string_view uses std::string, and one written with double
// uses float. So `DispatchEvent("e", "key", 0.5)` reaches a (string, float) listener
// instead of failing on a (const char*, double) shape.
#pragma once
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace messenger_detail {

template <class T>
struct NormalizeImpl {
    using type = T;
};
template <>
struct NormalizeImpl<const char*> {
    using type = std::string;
};
template <>
struct NormalizeImpl<char*> {
    using type = std::string;
};
template <>
struct NormalizeImpl<std::string_view> {
    using type = std::string;
};
template <>
struct NormalizeImpl<double> {
    using type = float;
};

// The type a listener argument or a dispatched value stands for.
template <class T>
using Norm = typename NormalizeImpl<std::decay_t<T>>::type;

template <class T>
inline constexpr bool IsMutableLvalueRef =
    std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>;

std::string Demangle(const char* mangled);

template <class T>
std::string TypeName() {
    if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, engine::Vec3>) return "Vector3";
    else if constexpr (std::is_same_v<T, engine::Vec2>) return "Vector2";
    else return Demangle(typeid(T).name());
}

// Text form of a handler type: "Callback", "Callback<string, float>".
template <class... A>
std::string SignatureName() {
    if constexpr (sizeof...(A) == 0) {
        return "Callback";
    } else {
        std::string s = "Callback<";
        bool first = true;
        ((s += (first ? "" : ", "), s += TypeName<A>(), first = false), ...);
        return s + ">";
    }
}

template <class... A>
struct SignatureTag {};

template <class... A>
std::type_index SignatureOf() {
    return std::type_index(typeid(SignatureTag<A...>));
}

std::string NextCallableKey();

}  // namespace messenger_detail

namespace messenger {

template <class... A>
class Callback {
    static_assert((std::is_same_v<A, messenger_detail::Norm<A>> && ...),
                  "Callback argument types are plain value types (std::string, float, ...)");

public:
    using Fn = std::function<void(const A&...)>;

    // An empty handler (registering one leaves the event without a list).
    Callback() = default;

    // Receiver plus member function: equal to every other Callback of the same pair.
    template <class C, class... P>
        requires(sizeof...(P) == sizeof...(A) && (std::is_same_v<messenger_detail::Norm<P>, A> && ...) &&
                 !(messenger_detail::IsMutableLvalueRef<P> || ...))
    Callback(C* receiver, void (C::*method)(P...)) {
        fn_ = [receiver, method](const A&... a) { (receiver->*method)(a...); };
        key_ = Key(receiver, method);
        if constexpr (std::is_base_of_v<engine::Object, C>) life_ = receiver->life();
    }
    template <class C, class... P>
        requires(sizeof...(P) == sizeof...(A) && (std::is_same_v<messenger_detail::Norm<P>, A> && ...) &&
                 !(messenger_detail::IsMutableLvalueRef<P> || ...))
    Callback(const C* receiver, void (C::*method)(P...) const) {
        fn_ = [receiver, method](const A&... a) { (receiver->*method)(a...); };
        key_ = Key(receiver, method);
        if constexpr (std::is_base_of_v<engine::Object, C>) life_ = receiver->life();
    }

    // Free function: equal to every Callback of the same function.
    template <class... P>
        requires(sizeof...(P) == sizeof...(A) && (std::is_same_v<messenger_detail::Norm<P>, A> && ...) &&
                 !(messenger_detail::IsMutableLvalueRef<P> || ...))
    Callback(void (*fn)(P...)) {  // NOLINT: implicit on purpose
        if (!fn) return;
        fn_ = [fn](const A&... a) { fn(a...); };
        key_ = Key(nullptr, fn);
    }

    // Any other callable: a fresh identity, shared by copies of this Callback.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Callback> && !std::is_pointer_v<std::decay_t<F>> &&
                 std::is_invocable_v<F&, const A&...>)
    Callback(F&& f) : fn_(std::forward<F>(f)), key_(messenger_detail::NextCallableKey()) {}  // NOLINT

    // Ties the handler to an object: once it is destroyed the handler is skipped.
    Callback& BoundTo(const engine::Object& owner) {
        life_ = owner.life();
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const Callback& o) const { return key_ == o.key_; }
    bool receiverAlive() const { return !life_ || life_->alive; }
    void operator()(const A&... a) const { fn_(a...); }

private:
    template <class R, class M>
    static std::string Key(R* receiver, M method) {
        std::string k(sizeof(receiver) + sizeof(method), '\0');
        std::memcpy(k.data(), &receiver, sizeof(receiver));
        std::memcpy(k.data() + sizeof(receiver), &method, sizeof(method));
        return k;
    }
    Fn fn_;
    std::string key_;
    std::shared_ptr<engine::LifeToken> life_;
};

template <class T>
struct IsCallbackImpl : std::false_type {};
template <class... A>
struct IsCallbackImpl<Callback<A...>> : std::true_type {};
// True for Callback<...> (any cv/ref): such values are handlers, not callables to wrap.
template <class T>
inline constexpr bool IsCallback = IsCallbackImpl<std::remove_cvref_t<T>>::value;

}  // namespace messenger
