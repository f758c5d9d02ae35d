// Stand-in of the Android bridge: Java classes looked up by name, static object fields,
// method calls by name with arguments and typed answers, and messages from Java to a
// named scene object.
//
// There is no Java VM here. The bridge is an in-process registry that tests and the
// desktop game script: a class exists only once something defines it, and an object
// answers a method with what was scripted for it (or with the empty value of the asked
// result type). Every call is recorded.
//
// What the desktop game sees: the registry is empty, so it behaves as a device without
// the maker's native layer: every class lookup fails with a JavaError
// ("java.lang.ClassNotFoundException: <name>"). Which platform the game runs on is
// engine::Application's.
//
// The registry is thread-safe; scripted answers run on the calling thread, outside the
// registry's lock.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A failed lookup or call in the Java layer.
class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JavaObjectState;
class JavaObject;

using JavaBytes = std::vector<std::uint8_t>;
// Arguments and answers: null, boolean, int, long, float, string, byte[] or an object.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string, JavaBytes,
                               std::shared_ptr<JavaObjectState>>;
using JavaArgs = std::vector<JavaValue>;
using JavaAnswer = std::function<JavaValue(const JavaArgs&)>;

struct JavaCall {
    std::string className;  // class of the object called
    std::string method;
    JavaArgs args;
};

// A handle to a Java object; empty (null) by default.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaObjectState> s) : s_(std::move(s)) {}
    explicit operator bool() const { return static_cast<bool>(s_); }
    bool operator==(const JavaObject& o) const { return s_ == o.s_; }
    const std::shared_ptr<JavaObjectState>& state() const { return s_; }
    std::string className() const;

    // Calls a method by name. Throws JavaError on a null object, or when the method's
    // scripted answer throws one. `Call<R>` converts the answer: null gives R{}, numbers
    // convert between themselves, any other mismatch throws JavaError.
    JavaValue CallValue(const std::string& method, JavaArgs args = {}) const;
    void Call(const std::string& method, JavaArgs args = {}) const { (void)CallValue(method, std::move(args)); }
    template <class R>
    R Call(const std::string& method, JavaArgs args = {}) const;

    // Scripting (tests and stand-ins): the answer of `method` from now on.
    void Answer(const std::string& method, JavaAnswer answer) const;
    void Answer(const std::string& method, JavaValue constant) const;
    // The method throws JavaError("java.lang.NoSuchMethodError: <method>").
    void Refuse(const std::string& method) const;
    // Calls received by this object, oldest first.
    std::vector<JavaCall> calls() const;
    std::vector<JavaCall> calls(const std::string& method) const;

private:
    std::shared_ptr<JavaObjectState> s_;
};

// A Java class looked up by name. The constructor throws JavaError when the class is
// not defined.
class JavaClass {
public:
    explicit JavaClass(const std::string& name);
    const std::string& name() const { return name_; }
    // The static object field; throws JavaError("java.lang.NoSuchFieldError: ...") when
    // the class has no such field.
    JavaObject GetStaticObject(const std::string& field) const;

private:
    std::string name_;
};

namespace AndroidRuntime {

// The class of our engine's Android player whose static field "currentActivity" is the
// running activity.
inline constexpr const char* kPlayerClass = "org.glacimo.engine.PlayerActivity";

// Defines a class (no fields yet); defining it again keeps what it has.
void DefineClass(const std::string& className);
// A new object of that class (the class is defined when needed).
JavaObject NewObject(const std::string& className);
// Sets a static object field (defining the class when needed).
void SetStaticObject(const std::string& className, const std::string& field, const JavaObject& obj);
// How often a static field was read (lookup counts for tests).
int StaticReads(const std::string& className, const std::string& field);
// Every call on every object, oldest first.
std::vector<JavaCall> AllCalls();
// Forgets every class, object and call record (Engine::Reset does this too).
void Clear();

// A message from Java to the game: on the main thread at the next frame, the scene
// object named `objectName` gets `method` by method name with `text` as its argument
// (a receiver is required; a missing object is logged). Callable from any thread.
void SendMessage(const std::string& objectName, const std::string& method, const std::string& text = "");

}  // namespace AndroidRuntime

// ------------------------------------------------------------------ conversions

namespace detail {
[[noreturn]] void ThrowJavaResultMismatch(const std::string& method, const char* wanted);
}

template <class R>
R JavaObject::Call(const std::string& method, JavaArgs args) const {
    JavaValue v = CallValue(method, std::move(args));
    if (std::holds_alternative<std::monostate>(v)) return R{};
    if constexpr (std::is_same_v<R, JavaObject>) {
        if (auto* o = std::get_if<std::shared_ptr<JavaObjectState>>(&v)) return JavaObject(*o);
    } else {
        if (auto* r = std::get_if<R>(&v)) return *r;
    }
    if constexpr (std::is_arithmetic_v<R>) {
        if (auto* b = std::get_if<bool>(&v)) return static_cast<R>(*b);
        if (auto* i = std::get_if<std::int32_t>(&v)) return static_cast<R>(*i);
        if (auto* l = std::get_if<std::int64_t>(&v)) return static_cast<R>(*l);
        if (auto* f = std::get_if<float>(&v)) return static_cast<R>(*f);
    }
    detail::ThrowJavaResultMismatch(method, typeid(R).name());
}

}  // namespace engine
