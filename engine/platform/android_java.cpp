/*
 * Imitates the Java side of an Android app with objects whose method results are scripted. Classes
 * and their static fields live in one registry; a JavaClass looks up a static object there, and
 * calls on that object are logged and then answered by the function set for the method. The
 * registry's mutex also guards the state of each object, and answers run with it released.
 * Messages in the other direction, from native code to a scene object, go through the main-thread
 * queue.
 */
#include "engine/platform/android_java.h"

#include <map>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scene_object.h"

namespace engine {

// Shared by all handles to the same object, so an answer set through one handle is used by calls
// made through another. It has no lock of its own; the registry's mutex covers it.
struct JavaObjectState {
    std::string className;
    std::map<std::string, JavaAnswer> answers;
    std::vector<JavaCall> calls;
};

namespace {

struct ClassEntry {
    std::map<std::string, JavaObject> statics;
    // Counts lookups per field, including those for a field that does not exist.
    std::map<std::string, int> reads;
};

struct Registry {
    std::mutex m;
    std::map<std::string, ClassEntry> classes;
    std::vector<JavaCall> calls;
};

Registry& R() {
    static Registry r;
    return r;
}

void ClearAll() {
    Registry& r = R();
    std::map<std::string, ClassEntry> old;
    {
        std::lock_guard<std::mutex> lock(r.m);
        old.swap(r.classes);
        r.calls.clear();
    }
    // Objects are released outside the lock: an answer may hold other objects.
    for (auto& [name, entry] : old)
        for (auto& [field, obj] : entry.statics)
            if (obj.state()) {
                std::lock_guard<std::mutex> lock(r.m);
                // Code that kept a handle keeps the state alive, so its answers are emptied
                // explicitly. This also breaks the ownership cycle of an answer that captured its
                // own object. Later calls on such a handle get an empty JavaValue.
                obj.state()->answers.clear();
            }
}

const bool kReset = (Engine::OnReset(&ClearAll), true);

}  // namespace

namespace detail {
void ThrowJavaResultMismatch(const std::string& method, const char* wanted) {
    throw JavaError("java result of " + method + " is not a " + wanted);
}
}  // namespace detail

// ------------------------------------------------------------------ JavaObject

std::string JavaObject::className() const {
    if (!s_) return {};
    std::lock_guard<std::mutex> lock(R().m);
    return s_->className;
}

// Logs the call in both the object's list and the global one, then runs the scripted answer. A
// method without an answer returns an empty value, not an error; only a null handle or the answer
// itself throws.
JavaValue JavaObject::CallValue(const std::string& method, JavaArgs args) const {
    if (!s_) throw JavaError("java.lang.NullPointerException: " + method + " on a null object");
    JavaAnswer answer;
    {
        std::lock_guard<std::mutex> lock(R().m);
        JavaCall call{s_->className, method, args};
        // Logging comes before the answer, so a refused call appears in the logs too.
        s_->calls.push_back(call);
        R().calls.push_back(std::move(call));
        auto it = s_->answers.find(method);
        if (it != s_->answers.end()) answer = it->second;
    }
    // The answer is a copy run outside the lock, so it may call other Java objects or change this
    // object's answers.
    return answer ? answer(args) : JavaValue{};
}

void JavaObject::Answer(const std::string& method, JavaAnswer answer) const {
    if (!s_) return;
    std::lock_guard<std::mutex> lock(R().m);
    // A later answer for the same method replaces the earlier one.
    s_->answers[method] = std::move(answer);
}

void JavaObject::Answer(const std::string& method, JavaValue constant) const {
    Answer(method, [constant](const JavaArgs&) { return constant; });
}

void JavaObject::Refuse(const std::string& method) const {
    // Nothing is thrown here; the error comes when the method is called.
    Answer(method, [method](const JavaArgs&) -> JavaValue { throw JavaError("java.lang.NoSuchMethodError: " + method); });
}

std::vector<JavaCall> JavaObject::calls() const {
    if (!s_) return {};
    std::lock_guard<std::mutex> lock(R().m);
    return s_->calls;
}

std::vector<JavaCall> JavaObject::calls(const std::string& method) const {
    std::vector<JavaCall> out;
    for (auto& c : calls())
        if (c.method == method) out.push_back(c);
    return out;
}

// ------------------------------------------------------------------ JavaClass

JavaClass::JavaClass(const std::string& name) : name_(name) {
    // The class must already be defined, by DefineClass, NewObject or SetStaticObject, or
    // construction throws.
    std::lock_guard<std::mutex> lock(R().m);
    if (!R().classes.count(name)) throw JavaError("java.lang.ClassNotFoundException: " + name);
}

JavaObject JavaClass::GetStaticObject(const std::string& field) const {
    std::lock_guard<std::mutex> lock(R().m);
    // Looked up again by name, because a Clear since construction may have removed the class.
    auto it = R().classes.find(name_);
    if (it == R().classes.end()) throw JavaError("java.lang.ClassNotFoundException: " + name_);
    it->second.reads[field]++;
    auto f = it->second.statics.find(field);
    if (f == it->second.statics.end()) throw JavaError("java.lang.NoSuchFieldError: " + name_ + "." + field);
    return f->second;
}

// ------------------------------------------------------------------ registry

namespace AndroidRuntime {

void DefineClass(const std::string& className) {
    std::lock_guard<std::mutex> lock(R().m);
    // The index operator creates a missing entry and leaves an existing one, with its static
    // fields and counts, as it is.
    R().classes[className];
}

JavaObject NewObject(const std::string& className) {
    // Takes and releases the mutex itself, so this function must not hold it here.
    DefineClass(className);
    auto s = std::make_shared<JavaObjectState>();
    s->className = className;
    return JavaObject(std::move(s));
}

void SetStaticObject(const std::string& className, const std::string& field, const JavaObject& obj) {
    std::lock_guard<std::mutex> lock(R().m);
    R().classes[className].statics[field] = obj;
}

int StaticReads(const std::string& className, const std::string& field) {
    std::lock_guard<std::mutex> lock(R().m);
    // Uses find because the index operator would define the class as a side effect, and a later
    // JavaClass of that name would then succeed.
    auto it = R().classes.find(className);
    if (it == R().classes.end()) return 0;
    auto f = it->second.reads.find(field);
    return f == it->second.reads.end() ? 0 : f->second;
}

std::vector<JavaCall> AllCalls() {
    std::lock_guard<std::mutex> lock(R().m);
    return R().calls;
}

void Clear() { ClearAll(); }

// May be called off the main thread: the strings are copied into the queued task, and the target
// is looked up only when that task runs. An object renamed or destroyed in between therefore leads
// to the warning, not a stale pointer.
void SendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
    MainThreadQueue::Post([objectName, method, text] {
        SceneObject* target = SceneObject::Find(objectName);
        if (!target) {
            Log::Warning("native message " + method + ": no scene object named " + objectName);
            return;
        }
        target->SendMessage(method, Value(text), SendMessageOptions::RequireReceiver);
    });
}

}  // namespace AndroidRuntime

}  // namespace engine
