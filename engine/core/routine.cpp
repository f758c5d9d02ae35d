/*
 * Implements the coroutine side of routines: who owns a frame, how a co_await becomes a stored
 * Wait, and how one routine waits for another. Awaiting copies the wait into the RoutineState
 * along with its starting times, and a child routine is started through EngineInternals first.
 * Handles watch the state weakly and do not extend its life.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/engine_internals.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

// final_suspend always suspends, so a finished frame does not free itself and the owner destroys
// it here. After release() the handle is null and the frame belongs to the caller.
Routine::~Routine() {
    if (h_) h_.destroy();
}

// Rethrows the current exception to learn its type, logs it and lets the coroutine end as
// finished.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("exception in routine: ") + e.what());
    } catch (...) {
        Log::Error("unknown exception in routine");
    }
}

void Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    RoutineState* s = h.promise().state;
    if (!s) return;
    // The start frame and times are stamped afresh for each wait, so time counted for an earlier
    // wait does not carry over.
    s->wait = std::move(wait);
    s->waitFrame = Time::frameCount();
    s->elapsed = 0;
    s->realStart = Time::realtimeSinceStartup();
}

// The child gets the parent's owner. If that owner is gone, the child is not started and the
// co_await continues at once; the same happens when the child finishes before its first wait.
Routine::Awaiter Routine::promise_type::await_transform(Routine child) {
    Component* owner = state && state->owned ? state->owner.get() : nullptr;
    if (state && state->owned && !owner) return Awaiter{{}, true};
    auto cs = EngineInternals::Start(std::move(child), owner);
    if (!cs || cs->done) return Awaiter{{}, true};
    if (state) state->child = cs;
    Wait w;
    w.kind = Wait::Kind::Child;
    w.child = cs;
    return Awaiter{std::move(w)};
}

Wait WaitSeconds(float seconds) { Wait w; w.kind = Wait::Kind::Seconds; w.seconds = seconds; return w; }
Wait WaitRealSeconds(float seconds) { Wait w; w.kind = Wait::Kind::RealSeconds; w.seconds = seconds; return w; }
Wait NextFrame() { Wait w; w.kind = Wait::Kind::NextFrame; return w; }
Wait WaitEndOfFrame() { Wait w; w.kind = Wait::Kind::EndOfFrame; return w; }
Wait WaitFixedUpdate() { Wait w; w.kind = Wait::Kind::FixedUpdate; return w; }
Wait WaitUntil(std::function<bool()> p) { Wait w; w.kind = Wait::Kind::Until; w.until = std::move(p); return w; }
Wait WaitWhile(std::function<bool()> p) {
    return WaitUntil([p = std::move(p)] { return !p(); });
}

bool RoutineHandle::running() const {
    auto s = s_.lock();
    return s && !s->done && !s->stopped;
}

// Captures only the weak pointer, so waiting does not keep the target alive. An expired or empty
// handle counts as finished, which ends the wait.
RoutineHandle::operator Wait() const {
    auto weak = s_;
    return WaitUntil([weak] {
        auto s = weak.lock();
        return !s || s->done || s->stopped;
    });
}

RoutineHandle StartRoutine(Routine r) { return RoutineHandle(EngineInternals::Start(std::move(r), nullptr)); }

}  // namespace engine
