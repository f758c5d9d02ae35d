/*
 * Drives the frame: Step advances the clock, then runs hooks, fixed steps, component calls,
 * routines, delayed calls, destroys and scene loads in a set order over one shared State.
 * Components enter the lists through ActivateComponent and Register; Unregister only clears a
 * flag, and CompactBehaviours drops the slots later. Destruction has two stages as well: callbacks
 * run and the object is marked destroyed, then its memory waits in the graveyard for
 * CollectGarbage. Callbacks may add or stop work while a list is walked, which is why the loops
 * rely on indices, copies and flags. State has no lock, so its users must share one thread.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "engine/core/engine_internals.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"

namespace engine {

// ---------------------------------------------------------------- state
namespace {

struct Hook {
    int order;
    int seq;
    std::function<void()> fn;
};

// A delayed call. A rate of zero or less means it runs once; `frame` is the frame it was added in,
// during which its delay does not count down yet.
struct Invocation {
    Ref<Component> owner;
    std::string method;
    float remaining;
    float rate;
    int frame;
    bool cancelled = false;
};

// A queued destroy with either obj or comp set, not both. `remaining` counts scaled game time, so
// it stands still at time scale 0.
struct TimedDestroy {
    Ref<SceneObject> obj;
    Ref<Component> comp;
    float remaining;
    int frame;
};

struct State {
    // clock
    float deltaTime = 0, unscaledDeltaTime = 0, time = 0, unscaledTime = 0, realtime = 0;
    // The accumulator holds scaled time not yet consumed by fixed steps and carries the remainder
    // from frame to frame.
    float timeScale = 1, fixedDeltaTime = 0.02f, fixedAccumulator = 0;
    int frameCount = 0;
    bool inFixed = false;
    bool inFrame = false;
    // components
    // Enabled, active components, in the order they were first enabled; slots of those
    // disabled or destroyed since are compacted at the end of the frame. The per-call
    // lists hold the same components, each only those whose class overrides the call,
    // in the same order.
    std::vector<Component*> behaviours;
    std::vector<Component*> updates, lateUpdates, fixedUpdates;
    bool behavioursDirty = false;
    std::vector<Ref<Component>> startPending;
    std::vector<Ref<Component>> awakePending;  // inside a build scope
    int buildDepth = 0;
    // destruction
    std::vector<TimedDestroy> destroys;
    // Destroyed objects stay allocated here until CollectGarbage, so a component may destroy
    // itself from its own callback and still return into valid memory.
    std::vector<std::unique_ptr<Object>> graveyard;
    // routines
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::vector<Invocation> invokes;
};

// Built on first use, like the two registries below, so a static initializer in another module can
// register hooks without depending on initialization order.
State& S() {
    static State s;
    return s;
}

std::map<int, std::vector<Hook>>& Hooks() {
    static std::map<int, std::vector<Hook>> h;
    return h;
}
std::vector<std::function<void()>>& ResetFns() {
    static std::vector<std::function<void()>> r;
    return r;
}

void RunHooks(Phase p) {
    auto it = Hooks().find(static_cast<int>(p));
    if (it == Hooks().end()) return;
    for (auto& h : it->second) Engine::SafeCall("engine hook", h.fn);
}

// Components enabled during the pass wait for the next one; those disabled or destroyed
// during it are skipped (the list keeps their slots until it is compacted).
void CallEach(std::vector<Component*>& b, void (Component::*fn)(), const char* what, bool needStarted) {
    // The count is taken once and the vector is indexed afresh each time, because a callback may
    // enable components and make the vector reallocate.
    size_t n = b.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = b[i];
        if (!EngineInternals::Listed(c)) continue;
        if (needStarted && !c->started()) continue;
        EngineInternals::CallSafe(*c, what, fn);
    }
}

}  // namespace

// ---------------------------------------------------------------- Time
float Time::deltaTime() { return S().inFixed ? S().fixedDeltaTime : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::time() { return S().time; }
float Time::unscaledTime() { return S().unscaledTime; }
float Time::realtimeSinceStartup() { return S().realtime; }
float Time::timeScale() { return S().timeScale; }
void Time::setTimeScale(float s) { S().timeScale = std::max(0.f, s); }
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
// The lower bound keeps the step above zero, so each fixed step in Step really uses up accumulated
// time.
void Time::setFixedDeltaTime(float s) { S().fixedDeltaTime = std::max(0.0001f, s); }
int Time::frameCount() { return S().frameCount; }
bool Time::inFixedTimeStep() { return S().inFixed; }

// ---------------------------------------------------------------- safe calls
void Engine::SafeCall(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("exception in ") + what + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("unknown exception in ") + what);
    }
}

// The call through the member pointer is virtual, so &Component::Update reaches the override. The
// handlers can still read the object's name after a callback that destroyed its own component,
// since the memory is only buried.
void EngineInternals::CallSafe(Component& c, const char* what, void (Component::*fn)()) {
    try {
        (c.*fn)();
    } catch (const std::exception& e) {
        Log::Error(std::string("exception in ") + what + " of a component on '" + c.gameObject().name() + "': " + e.what());
    } catch (...) {
        Log::Error(std::string("unknown exception in ") + what + " on '" + c.gameObject().name() + "'");
    }
}

// ---------------------------------------------------------------- behaviour list
// A component is unlisted before it is marked destroyed, so listed_ alone answers.
bool EngineInternals::Listed(const Component* c) { return c && c->listed_; }

void EngineInternals::Unregister(Component* c) {
    if (!c || !c->listed_) return;
    c->listed_ = false;
    S().behavioursDirty = true;
}

// A component switched off and on again before compaction still has its slots, so only listed_ is
// set again; pushing it twice would call it twice per pass.
void EngineInternals::Register(Component* c) {
    c->listed_ = true;
    if (!c->inList_) {
        c->inList_ = true;
        State& s = S();
        s.behaviours.push_back(c);
        if (c->frameCalls_ & kCallsUpdate) s.updates.push_back(c);
        if (c->frameCalls_ & kCallsLateUpdate) s.lateUpdates.push_back(c);
        if (c->frameCalls_ & kCallsFixedUpdate) s.fixedUpdates.push_back(c);
    }
}

// All four lists must be purged together. Clearing inList_ while a stale slot remained in one of
// them would let Register add the component there a second time.
void EngineInternals::CompactBehaviours() {
    State& s = S();
    if (!s.behavioursDirty) return;
    for (auto* calls : {&s.updates, &s.lateUpdates, &s.fixedUpdates})
        std::erase_if(*calls, [](Component* c) { return !c->listed_; });
    std::erase_if(s.behaviours, [](Component* c) {
        if (c->listed_) return false;
        c->inList_ = false;
        return true;
    });
    s.behavioursDirty = false;
}

// ---------------------------------------------------------------- lifecycle plumbing
int& EngineInternals::BuildDepth() { return S().buildDepth; }

// Inside a build scope Awake is put off until the whole structure exists; outside one it runs at
// once if the object is active.
void EngineInternals::ComponentAttached(Component& c) {
    if (S().buildDepth > 0) {
        S().awakePending.emplace_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) ActivateComponent(c);
}

// Runs Awake once and then OnEnable, and can be called repeatedly: awoken_ and enabledCalled_ are
// set before their callbacks, so re-entry from inside a callback does not run them twice.
void EngineInternals::ActivateComponent(Component& c) {
    if (!c.alive() || c.destroying_) return;
    if (S().buildDepth > 0 && !c.awoken_) return;  // handled when the build scope ends
    if (!c.awoken_) {
        c.awoken_ = true;
        c.RefreshActive();
        CallSafe(c, "Awake", &Component::Awake);
        // Awake may have destroyed the component or deactivated its object, in which case OnEnable
        // must not follow.
        if (!c.alive() || !c.gameObject().activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        Register(&c);
        // Switching off and on before Start can queue the component twice; RunStarts skips the
        // second entry because started_ is set by then.
        if (!c.started_) S().startPending.emplace_back(&c);
        CallSafe(c, "OnEnable", &Component::OnEnable);
    }
}

// enabledCalled_ pairs each OnDisable with an earlier OnEnable. The component is unlisted before
// the callback, so it gets no more per-frame calls even if OnDisable throws.
void EngineInternals::DeactivateComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    Unregister(&c);
    CallSafe(c, "OnDisable", &Component::OnDisable);
}

void EngineInternals::EndBuildScope() {
    // Components made during the scope, in creation order. New ones made by these
    // Awakes are handled in the same pass.
    for (size_t i = 0; i < S().awakePending.size(); ++i) {
        Component* c = S().awakePending[i].get();
        if (!c) continue;
        if (c->gameObject().activeInHierarchy()) ActivateComponent(*c);
    }
    S().awakePending.clear();
}

BuildScope::BuildScope() { ++S().buildDepth; }
// Scopes nest by count, so only the end of the outermost one runs the pending Awakes.
BuildScope::~BuildScope() {
    if (--S().buildDepth == 0) EngineInternals::EndBuildScope();
}
bool BuildScope::active() { return S().buildDepth > 0; }

void EngineInternals::Bury(std::unique_ptr<Object> o) { S().graveyard.push_back(std::move(o)); }

namespace {
// Works on a copy of the component pointers, as OnDisable may add or remove components and change
// the original vector.
void DisableTree(SceneObject& o) {
    if (o.activeInHierarchy()) {
        std::vector<Component*> cs;
        for (auto& c : o.components()) cs.push_back(c.get());
        for (Component* c : cs) EngineInternals::DeactivateComponent(*c);
    }
    for (auto& ch : o.children()) DisableTree(*ch);
}
}  // namespace

// Works in whole-subtree stages: flag, OnDisable, OnDestroy, then mark as destroyed. An OnDestroy
// can therefore still reach other objects of the subtree before any of them is marked by this
// call.
void EngineInternals::DestroyObjectNow(SceneObject& o) {
    if (!o.alive() || o.destroying_) return;
    // Flag the subtree first so nothing re-enters it.
    std::vector<SceneObject*> all;
    std::function<void(SceneObject&)> collect = [&](SceneObject& x) {
        x.destroying_ = true;
        all.push_back(&x);
        for (auto& ch : x.children_) collect(*ch);
    };
    collect(o);
    DisableTree(o);
    for (SceneObject* x : all) {
        std::vector<Component*> cs;
        for (auto& c : x->components_) cs.push_back(c.get());
        for (Component* c : cs) {
            c->destroying_ = true;
            // A component that never had its Awake gets no OnDestroy either.
            if (c->awoken_ && !c->isTransform_) CallSafe(*c, "OnDestroy", &Component::OnDestroy);
        }
    }
    for (SceneObject* x : all) {
        for (auto& c : x->components_) {
            Unregister(c.get());
            StopAllOf(*c);
            c->MarkDestroyed();
        }
        x->SetHierarchyFlag(false);
        x->MarkDestroyed();
    }
    // Only the top object is detached and buried; its descendants go with it, since parents own
    // their children.
    std::unique_ptr<SceneObject> owned = DetachFromParent(o);
    if (owned) Bury(std::move(owned));
}

void EngineInternals::DestroyComponentNow(Component& c) {
    if (!c.alive() || c.destroying_) return;
    if (c.isTransform_) {
        Log::Error("a transform cannot be destroyed; destroy its object instead");
        return;
    }
    SceneObject& o = c.gameObject();
    DeactivateComponent(c);
    c.destroying_ = true;
    if (c.awoken_) CallSafe(c, "OnDestroy", &Component::OnDestroy);
    StopAllOf(c);
    Unregister(&c);
    c.MarkDestroyed();
    c.RefreshActive();
    auto& cs = o.components_;
    // Searched for only now because the callbacks above may have changed the vector. Ownership
    // moves to the graveyard instead of being released here, as the caller may be running inside
    // this very component.
    auto it = std::find_if(cs.begin(), cs.end(), [&](auto& p) { return p.get() == &c; });
    if (it != cs.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        cs.erase(it);
        Bury(std::move(owned));
    }
}

// ---------------------------------------------------------------- destroy API
void Destroy(SceneObject* obj, float delay) {
    if (!IsAlive(obj)) return;
    S().destroys.push_back({Ref<SceneObject>(obj), {}, std::max(0.f, delay), S().frameCount});
}
void Destroy(SceneObject& obj, float delay) { Destroy(&obj, delay); }
void Destroy(Component* c, float delay) {
    if (!IsAlive(c)) return;
    // Destroying a transform means destroying its object; DestroyComponentNow would refuse the
    // transform alone.
    if (auto* t = dynamic_cast<Transform*>(c)) {
        Destroy(&t->gameObject(), delay);
        return;
    }
    S().destroys.push_back({{}, Ref<Component>(c), std::max(0.f, delay), S().frameCount});
}
void Destroy(Component& c, float delay) { Destroy(&c, delay); }
void DestroyImmediate(SceneObject* obj) {
    if (IsAlive(obj)) EngineInternals::DestroyObjectNow(*obj);
}
void DestroyImmediate(Component* c) {
    if (IsAlive(c)) EngineInternals::DestroyComponentNow(*c);
}

// Entries are sorted into due and kept before anything is destroyed, so an OnDestroy that calls
// Destroy appends to the live list for a later frame and does not disturb this walk.
static void ProcessDestroys() {
    auto& d = S().destroys;
    std::vector<TimedDestroy> due;
    std::vector<TimedDestroy> keep;
    for (auto& e : d) {
        // The frame of the request is not counted: a 0.5 s delay set in frame 10 starts shrinking
        // in frame 11. A delay of 0 is due at the first pass.
        if (e.remaining > 0 && e.frame < S().frameCount) e.remaining -= S().deltaTime;
        if (e.remaining <= 1e-6f) due.push_back(e); else keep.push_back(e);
    }
    d = std::move(keep);
    for (auto& e : due) {
        if (SceneObject* o = e.obj.get()) EngineInternals::DestroyObjectNow(*o);
        if (Component* c = e.comp.get()) EngineInternals::DestroyComponentNow(*c);
    }
}

void Engine::CollectGarbage() {
    EngineInternals::CompactBehaviours();  // no list entry may outlive its component
    // Freeing may destroy more (children own their subtrees); loop until empty.
    while (!S().graveyard.empty()) {
        // The batch is moved out first, so objects buried by the destructors land in the emptied
        // graveyard and are taken by the next round.
        auto g = std::move(S().graveyard);
        S().graveyard.clear();
        g.clear();
    }
}

// ---------------------------------------------------------------- routines
RoutineState::~RoutineState() {
    // Stop and Resume clear h after destroying it, so the coroutine frame is not destroyed twice.
    if (h) h.destroy();
}

std::shared_ptr<RoutineState> EngineInternals::Start(Routine r, Component* owner) {
    if (!r.valid()) return nullptr;
    auto s = std::make_shared<RoutineState>();
    s->h = r.release();
    s->h.promise().state = s.get();
    // Remembers that there was an owner. Later an empty owner reference then means the owner is
    // gone, while a routine started without one keeps running.
    s->owned = owner != nullptr;
    s->owner.reset(owner);
    // Listed before its first run so that StopAllOf can find the routine even while it runs to its
    // first wait.
    S().routines.push_back(s);
    Resume(s);
    return s;
}

void EngineInternals::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->stopped || !s->h) return;
    s->wait = {};
    // While this is set, Stop only flags the routine, because a coroutine frame must not be
    // destroyed while it executes; the cleanup below does it once control is back.
    s->running = true;
    s->h.resume();
    s->running = false;
    if (s->h.done() || s->stopped) {
        s->done = s->h.done();
        // Covers a child attached after the routine was stopped but before it suspended, which
        // Stop could not have seen.
        if (s->stopped && s->child) Stop(*s->child);
        s->h.destroy();
        s->h = {};
        s->done = true;
    }
}

// Stops nested children as well. A suspended routine is destroyed at once; a running one is left
// to Resume.
void EngineInternals::Stop(RoutineState& s) {
    if (s.done || s.stopped) return;
    s.stopped = true;
    if (s.child) Stop(*s.child);
    if (!s.running && s.h) {
        s.h.destroy();
        s.h = {};
        s.done = true;
    }
}

void EngineInternals::StopAllOf(const Component& c) {
    for (auto& s : S().routines)
        if (s->owned && s->owner.get() == &c) Stop(*s);
    // owner already gone: drop too
    for (auto& s : S().routines)
        if (s->owned && !s->owner) Stop(*s);
}

// Step calls this in three modes: fixed, normal and end of frame. The first and last resume just
// their own kind of wait, and the normal pass handles the timed, conditional and child waits.
void EngineInternals::RunRoutines(bool endOfFrame, bool fixed) {
    auto& list = S().routines;
    size_t n = list.size();
    int frame = S().frameCount;
    float dt = S().deltaTime, realNow = S().realtime;
    for (size_t i = 0; i < n; ++i) {
        // The copied pointer keeps the state alive and valid even if the routine starts others and
        // the vector reallocates.
        std::shared_ptr<RoutineState> s = list[i];
        if (s->done || s->stopped) continue;
        if (s->owned && !s->owner) { Stop(*s); continue; }
        if (s->running) continue;
        using K = Wait::Kind;
        K k = s->wait.kind;
        bool resume = false;
        if (endOfFrame) {
            resume = (k == K::EndOfFrame);
        } else if (fixed) {
            resume = (k == K::FixedUpdate);
        } else {
            // A wait begun in this frame is not resumed in the same frame. Waiting on a child is
            // exempt, so the parent may go on as soon as a pass finds the child finished.
            if (s->waitFrame >= frame && k != K::Child) continue;
            switch (k) {
                case K::None:
                case K::NextFrame: resume = true; break;
                case K::Seconds:
                    s->elapsed += dt;
                    // The tolerance absorbs rounding: at 1/60 s per frame, three additions may
                    // fall just short of a 0.05 s wait, which should still end on the third frame
                    // and not the fourth.
                    resume = s->elapsed + 1e-5f >= s->wait.seconds;
                    break;
                // Measured on the unscaled clock, so this wait also ends while time scale is 0.
                case K::RealSeconds: resume = realNow - s->realStart + 1e-5f >= s->wait.seconds; break;
                case K::Until: {
                    // Stays false when the condition throws; the error is logged and the condition
                    // is tried again next frame.
                    bool ok = false;
                    Engine::SafeCall("routine wait condition", [&] { ok = !s->wait.until || s->wait.until(); });
                    resume = ok;
                    break;
                }
                case K::Child: resume = !s->wait.child || s->wait.child->done || s->wait.child->stopped; break;
                default: break;
            }
        }
        if (resume) {
            s->child.reset();
            Resume(s);
        }
    }
    std::erase_if(list, [](const std::shared_ptr<RoutineState>& s) { return s->done || s->stopped; });
}

// ---------------------------------------------------------------- delayed calls
void EngineInternals::AddInvoke(Component& c, const std::string& method, float delay, float rate) {
    if (!c.messages() || !c.messages()->Has(method)) {
        Log::Warning("Invoke: '" + method + "' is not a registered handler of a component on '" + c.gameObject().name() + "'");
        return;
    }
    S().invokes.push_back({Ref<Component>(&c), method, std::max(0.f, delay), rate, S().frameCount});
}

// Only flags the entries, since a handler may call this while RunInvokes walks the list;
// RunInvokes erases them at its end. A null method cancels every call of the component.
void EngineInternals::CancelInvoke(const Component& c, const std::string* method) {
    for (auto& i : S().invokes)
        if (i.owner.get() == &c && (!method || i.method == *method)) i.cancelled = true;
}

bool EngineInternals::IsInvoking(const Component& c, const std::string& method) {
    for (auto& i : S().invokes)
        if (!i.cancelled && i.owner.get() == &c && i.method == method) return true;
    return false;
}

static void RunInvokes() {
    auto& list = S().invokes;
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (list[i].cancelled) continue;
        Component* c = list[i].owner.get();
        if (!c) { list[i].cancelled = true; continue; }
        if (list[i].frame >= S().frameCount) continue;
        list[i].remaining -= S().deltaTime;
        if (list[i].remaining > 1e-6f) continue;
        // Copied because the handler may add calls and reallocate the list, which would leave a
        // reference into it dangling.
        std::string method = list[i].method;
        // Adding the rate to the overshoot keeps the average pace: at -0.006 s with a rate of 0.5
        // the next call is due in 0.494 s. This comes before the handler so that a cancel from
        // inside it holds.
        if (list[i].rate > 0) list[i].remaining += list[i].rate; else list[i].cancelled = true;
        // A disabled component on an active object still gets its calls. On an inactive object the
        // call is skipped, and a one-time call is used up.
        if (!c->isActiveAndEnabled() && !c->gameObject().activeInHierarchy()) continue;
        if (const MessageHandler* h = c->messages()->Find(method, Value{}))
            Engine::SafeCall("delayed call", [&] { h->call(*c, Value{}); });
    }
    std::erase_if(list, [](const Invocation& i) { return i.cancelled; });
}

// ---------------------------------------------------------------- frame
void Engine::AddHook(Phase phase, std::function<void()> fn, int order) {
    auto& v = Hooks()[static_cast<int>(phase)];
    v.push_back({order, static_cast<int>(v.size()), std::move(fn)});
    // Equal orders keep their registration order: hooks added with orders 0, 10, 0 run as first,
    // third, second.
    std::stable_sort(v.begin(), v.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
}

void Engine::OnReset(std::function<void()> fn) { ResetFns().push_back(std::move(fn)); }

bool Engine::inFrame() { return S().inFrame; }

void Engine::SendApplicationFocus(bool focused) {
    auto list = S().behaviours;
    // References replace the raw pointers because a callback may destroy or disable components
    // further down the list; those are then skipped.
    std::vector<Ref<Component>> refs(list.begin(), list.end());
    for (auto& r : refs)
        if (Component* c = r.get(); EngineInternals::Listed(c))
            SafeCall("OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
}

void Engine::SendApplicationPause(bool paused) {
    auto list = S().behaviours;
    std::vector<Ref<Component>> refs(list.begin(), list.end());
    for (auto& r : refs)
        if (Component* c = r.get(); EngineInternals::Listed(c))
            SafeCall("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

// The size is read on every turn, so components enabled by a Start are started in the same pass.
// Inactive ones stay queued until they become active.
void EngineInternals::RunStarts() {
    auto& p = S().startPending;
    for (size_t i = 0; i < p.size(); ++i) {
        Component* c = p[i].get();
        if (!c || c->started()) continue;
        if (!c->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is not run again.
        c->started_ = true;
        EngineInternals::CallSafe(*c, "Start", &Component::Start);
    }
    std::erase_if(p, [](const Ref<Component>& r) { return !r || r->started(); });
}

namespace {
FrameTiming g_timing;
using SteadyClock = std::chrono::steady_clock;
// Adds the time since the last mark to `slot` and moves the mark.
struct PhaseClock {
    SteadyClock::time_point mark = SteadyClock::now();
    void Lap(double& slot) {
        auto now = SteadyClock::now();
        slot += std::chrono::duration<double>(now - mark).count();
        mark = now;
    }
};
}  // namespace

const FrameTiming& Engine::lastFrameTiming() { return g_timing; }

void Engine::Step(float dt) {
    State& s = S();
    FrameTiming t;
    PhaseClock clock;
    s.inFrame = true;
    dt = std::max(0.f, dt);
    ++s.frameCount;
    s.unscaledDeltaTime = dt;
    // Only deltaTime and time follow the time scale; the unscaled and real clocks advance by the
    // full dt.
    s.deltaTime = dt * s.timeScale;
    s.unscaledTime += dt;
    s.realtime += dt;
    s.time += s.deltaTime;

    RunHooks(Phase::Input);
    clock.Lap(t.input);

    // Fixed steps (none at time scale 0).
    s.fixedAccumulator += s.deltaTime;
    int steps = 0;
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small
    // tolerance stops rounding from delaying a step by a frame.
    while (s.timeScale > 0 && s.fixedAccumulator + 1e-6f >= s.fixedDeltaTime && steps < 8) {
        s.fixedAccumulator -= s.fixedDeltaTime;
        ++steps;
        s.inFixed = true;
        CallEach(s.fixedUpdates, &Component::FixedUpdate, "FixedUpdate", true);
        RunHooks(Phase::FixedStep);
        EngineInternals::RunRoutines(false, true);
        RunHooks(Phase::AfterFixed);
        s.inFixed = false;
    }
    // Drops the backlog after a long frame, so slow frames do not pile up ever more steps: 0.5 s
    // runs eight steps (0.16 s) and discards 0.34 s.
    if (steps == 8) s.fixedAccumulator = 0;
    clock.Lap(t.fixed);

    MainThreadQueue::Drain();
    // Must come before Update, which skips components that have not started. One enabled during
    // Update therefore waits for the next frame.
    EngineInternals::RunStarts();
    RunHooks(Phase::BeforeUpdate);
    CallEach(s.updates, &Component::Update, "Update", true);
    RunInvokes();
    EngineInternals::RunRoutines(false, false);
    clock.Lap(t.update);
    RunHooks(Phase::Tweens);
    clock.Lap(t.tweens);
    CallEach(s.lateUpdates, &Component::LateUpdate, "LateUpdate", true);
    RunHooks(Phase::Late);
    EngineInternals::RunRoutines(true, false);
    ProcessDestroys();
    EngineInternals::ProcessSceneLoads();
    EngineInternals::CompactBehaviours();
    clock.Lap(t.late);
    RunHooks(Phase::Draw);
    clock.Lap(t.draw);
    RunHooks(Phase::Present);
    clock.Lap(t.gl);
    // Freed only after Draw and Present, so hooks in those phases still run before the memory
    // goes. The time is added to the late slot.
    CollectGarbage();
    EngineInternals::AfterSceneReplaced();
    clock.Lap(t.late);
    g_timing = t;
    s.inFrame = false;
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::StepSeconds(float seconds, float dt) {
    // The tolerance avoids an extra frame when the quotient lands just above a whole number.
    // Otherwise it rounds up: 0.1 s at 0.03 gives 3.33, so 4 frames. dt must be above zero.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    StepFrames(std::max(frames, 0), dt);
}

void Engine::Reset() {
    State& s = S();
    for (auto& r : s.routines) EngineInternals::Stop(*r);
    s.routines.clear();
    s.invokes.clear();
    EngineInternals::ResetScenes();
    CollectGarbage();
    // Destroying the scenes runs callbacks that may have started routines or delayed calls, so
    // both lists are emptied a second time.
    for (auto& r : s.routines) EngineInternals::Stop(*r);
    s.routines.clear();
    s.invokes.clear();
    s.destroys.clear();
    s.behaviours.clear();
    s.updates.clear();
    s.lateUpdates.clear();
    s.fixedUpdates.clear();
    s.startPending.clear();
    s.awakePending.clear();
    s.buildDepth = 0;
    s.deltaTime = s.unscaledDeltaTime = s.time = s.unscaledTime = s.realtime = 0;
    s.timeScale = 1;
    s.fixedDeltaTime = 0.02f;
    s.fixedAccumulator = 0;
    s.frameCount = 0;
    for (auto& fn : ResetFns()) SafeCall("reset hook", fn);
    // Frees what the reset functions destroyed.
    CollectGarbage();
}

}  // namespace engine
