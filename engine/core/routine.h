// Resumable routines (C++20 coroutines) started on a component:
//
//     engine::Routine StartMake() {
//         co_await engine::WaitSeconds(0.8f);
//         ...
//     }
//     StartCoroutine(StartMake());
//
// A started routine runs synchronously up to its first wait. Waits set during a frame
// are first checked on the next frame (end-of-frame waits: at the end of this one).
#pragma once
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Component;
struct RoutineState;

struct Wait {
    enum class Kind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedUpdate, Until, Child };
    Kind kind = Kind::None;
    float seconds = 0;   // Seconds / RealSeconds
    std::function<bool()> until;
    std::shared_ptr<RoutineState> child;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() { Handle h = h_; h_ = {}; return h; }
    bool valid() const { return static_cast<bool>(h_); }

    struct Awaiter {
        Wait wait;
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Wait wait;
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        Awaiter await_transform(Wait w) { return Awaiter{std::move(w)}; }
        Awaiter await_transform(Routine child);  // runs the child inside this routine
        Awaiter await_transform(std::nullptr_t) { Wait w; w.kind = Wait::Kind::NextFrame; return Awaiter{w}; }
    };

private:
    Handle h_;
};

// Waits
Wait WaitSeconds(float seconds);          // scaled game time
Wait WaitRealSeconds(float seconds);      // real time, runs at time scale 0
Wait NextFrame();
Wait WaitEndOfFrame();
Wait WaitFixedUpdate();
Wait WaitUntil(std::function<bool()> predicate);
Wait WaitWhile(std::function<bool()> predicate);

// A running routine. Empty once the routine has finished or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : s_(std::move(s)) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    // Waiting for another routine from inside a routine.
    operator Wait() const;  // NOLINT
    std::weak_ptr<RoutineState> state() const { return s_; }
private:
    std::weak_ptr<RoutineState> s_;
};

// Starts a routine owned by nobody (it runs until done or StopAll). Mostly for tests.
RoutineHandle StartRoutine(Routine r);

}  // namespace engine
