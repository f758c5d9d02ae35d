// A type-erased argument or result of a message sent by method name.
// Objects (scene objects, components) travel by reference; strings, numbers and other
// values by copy. A `const char*` becomes a std::string and a double becomes a float,
// so a call written with a literal still reaches the handler declared for it.
#pragma once
#include <any>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/object.h"

namespace engine {

class Value {
public:
    Value() = default;
    Value(const char* s) : any_(std::string(s)) {}  // NOLINT
    Value(double d) : any_(static_cast<float>(d)) {}  // NOLINT
    template <class T, class D = std::decay_t<T>,
              class = std::enable_if_t<!std::is_same_v<D, Value> && !std::is_same_v<D, double> &&
                                       !std::is_convertible_v<D, const char*>>>
    Value(T&& v) {  // NOLINT
        if constexpr (std::is_base_of_v<Object, D>) {
            obj_ = const_cast<D*>(&v);
        } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
            obj_ = const_cast<Object*>(static_cast<const Object*>(v));
        } else {
            any_ = std::forward<T>(v);
        }
    }

    bool empty() const { return !obj_ && !any_.has_value(); }
    bool isObject() const { return obj_ != nullptr; }
    Object* object() const { return obj_; }
    std::type_index type() const { return obj_ ? std::type_index(typeid(Object)) : std::type_index(any_.type()); }

    // The held value as T, or nullptr when it is not a T.
    template <class T>
    const T* as() const { return std::any_cast<T>(&any_); }
    template <class T>
    T* objectAs() const { return dynamic_cast<T*>(obj_); }
    const std::any& any() const { return any_; }

private:
    std::any any_;
    Object* obj_ = nullptr;
};

}  // namespace engine
