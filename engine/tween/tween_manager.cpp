// The tween manager: the pool of tweens, the per-frame step, timelines of tweens and
// sequences, and control by handle, target and id.
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/tween/ease_curves.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_core.h"

namespace engine {

using detail::SequenceItem;
using detail::TweenCore;

namespace {

// Holds the pooled tween states and moves them along their time. The engine's tween phase calls
// StepAll, which hands each running top-level tween to Step; that takes the short path of
// StepInsideLoop or the general GotoFull, which renders through RenderAt and runs the callbacks. A
// sequence renders by moving its own timeline, which calls GotoFull again for its children.
// Handles reach a state by slot and generation, so a stale one finds nothing. Killing only marks a
// state; its slot is reused after Compact has run at the end of a step.
constexpr double kEps = 1e-5;  // seconds: float frame times add up with small errors
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Manager {
    // Each core is allocated on its own, so raw TweenCore pointers in `active`, in sequence items
    // and in parents stay valid when the pool grows. Cores are reset and reused, not freed.
    std::vector<std::unique_ptr<TweenCore>> pool;
    std::vector<uint32_t> freeSlots;
    std::vector<TweenCore*> active;  // top-level tweens and sequences in creation order
    std::vector<TweenCore*> recycle;  // scratch list of the compaction
    Ease defaultEase = Eases::Default;
    bool stepping = false;
    unsigned epoch = 0;  // counts resets, so a step interrupted by one stops at once
};

Manager& M() {
    static Manager m;
    return m;
}

// ---------------------------------------------------------------- pool

void ResetCore(TweenCore& c) {
    // Slot and generation must outlive the wipe: the slot is the core's index in the pool, and the
    // generation tells old handles from new ones. Generation 0 is skipped on wrap-around because
    // it marks an empty handle.
    uint32_t slot = c.slot, gen = c.gen;
    c = TweenCore();
    c.slot = slot;
    c.gen = gen + 1;  // every handle to the old tween reads empty from now on
    if (c.gen == 0) c.gen = 1;
}

// Gives a core back together with the tweens nested in it. The children go first because resetting
// the sequence clears `items`, the only list through which they are reclaimed.
void Recycle(TweenCore& c) {
    for (auto& it : c.items)
        if (it.tween) Recycle(*it.tween);
    ResetCore(c);
    M().freeSlots.push_back(c.slot);
}

// Takes a free slot or grows the pool, then enters the core in `active`, also when it is about to
// join a sequence: Adopt sets its parent later and Compact drops the entry.
TweenCore* NewCore(bool sequence) {
    Manager& m = M();
    TweenCore* c;
    if (!m.freeSlots.empty()) {
        c = m.pool[m.freeSlots.back()].get();
        m.freeSlots.pop_back();
    } else {
        m.pool.push_back(std::make_unique<TweenCore>());
        c = m.pool.back().get();
        c->slot = static_cast<uint32_t>(m.pool.size() - 1);
    }
    c->inUse = true;
    c->isSequence = sequence;
    if (sequence) c->ease = Ease::Linear;  // a timeline runs evenly unless told otherwise
    // Tweens made before the tween phase of a frame would otherwise step in that same frame;
    // StepAll holds them back until the frame count reaches this number.
    c->firstFrame = Time::frameCount() + 1;
    m.active.push_back(c);
    return c;
}

void ResetAll() {
    Manager& m = M();
    m.active.clear();
    m.freeSlots.clear();
    for (auto& c : m.pool) {
        // Only cores in use need a new generation; free ones got theirs when they were recycled.
        if (c->inUse) ResetCore(*c);
        m.freeSlots.push_back(c->slot);
    }
    // NewCore takes slots from the back, so the reversed list hands out slot 0 first again.
    std::reverse(m.freeSlots.begin(), m.freeSlots.end());
    m.defaultEase = Eases::Default;
    m.stepping = false;
    ++m.epoch;
}

// ---------------------------------------------------------------- helpers

bool Alive(const TweenCore& c) { return !c.targetLife || c.targetLife->alive; }

// Runs the stored function itself without copying it, which suits the update callback that may run
// on every step. A dead owner mutes the callback but does not stop the tween.
void Fire(const TweenCore& c, const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    if (c.ownerLife && !c.ownerLife->alive) return;
    Engine::SafeCall(what, fn);
}

// For callbacks that run once (or once a loop): a copy runs, so the callback may set a
// new callback on its own tween.
void FireOnce(const TweenCore& c, const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    if (c.ownerLife && !c.ownerLife->alive) return;
    std::function<void()> copy = fn;
    Engine::SafeCall(what, copy);
}

// Gives the eased progress for a linear progress `t`. A custom function that throws falls back to
// `t`, so the step goes on linearly. An unset ease is looked up at each call, so changing the
// default ease also affects tweens already running.
inline float EaseValue(const TweenCore& c, float t) {
    if (c.hasEaseFn) {
        try {
            return c.easeFn(t);
        } catch (...) {
            return t;
        }
    }
    return ease_detail::EaseAt(c.ease == Ease::Unset ? M().defaultEase : c.ease, t, c.overshoot, c.period);
}

// Gives -1 for endless and at least 1 otherwise, so callers can test the sign and multiply by the
// rest.
int LoopCount(const TweenCore& c) { return c.loops < 0 ? -1 : std::max(c.loops, 1); }

double Total(const TweenCore& c) {
    // Length zero is tested before endless loops, so an endless tween without length has a total
    // of 0 rather than infinity.
    if (c.duration <= 0) return 0;
    return c.loops < 0 ? kInf : c.duration * LoopCount(c);
}

// Marks the tween dead without freeing it, so callers up the stack may still read `killed`. The
// flag is set before the callback runs, so a kill from inside that callback returns at once and
// OnKill runs a single time.
void KillCore(TweenCore& c, bool silent) {
    if (c.killed) return;
    c.killed = true;
    c.playing = false;
    if (!silent) FireOnce(c, c.onKill, "tween kill callback");
}

// Reads the start values and works out a speed-based duration, each once. The two flags are
// separate because From() has already written the values, yet its tween still needs the duration
// computed here.
void Startup(TweenCore& c) {
    if (!c.valuesReady) {
        // Set before the plugin runs. It stays set through a rewind, so a restarted tween replays
        // from the start values it first read.
        c.valuesReady = true;
        if (c.plugin && Alive(c)) {
            c.plugin->SetSnapping(c.snapping);
            c.plugin->Startup(c.relative);
        }
    }
    if (c.speedBased && !c.speedApplied) {
        c.speedApplied = true;
        double speed = c.duration;
        double distance = c.plugin && Alive(c) ? c.plugin->Distance() : 0.0;
        // Until here `duration` held the speed: 20 units at a speed of 5 become 4 seconds. A zero
        // speed or distance gives length 0, which GotoFull completes in one move.
        c.duration = speed > 0 ? distance / speed : 0.0;
    }
}

// Declared ahead because the calls form a ring: GotoFull renders, rendering a sequence moves its
// timeline, and that calls GotoFull on the children.
bool GotoFull(TweenCore& c, double full, bool events);

void SeqMove(TweenCore& s, double target, bool events);

// Writes the state at position `p` of loop `k`.
void RenderAt(TweenCore& c, int k, double p, bool events) {
    double d = c.duration;
    // A tween without length counts as being at the end of its loop.
    double t = d > 0 ? std::clamp(p / d, 0.0, 1.0) : 1.0;
    // Odd loops run mirrored: half a second into loop 1 of a 2 second yoyo, t is 0.25 and becomes
    // 0.75.
    bool backwards = c.loopType == LoopType::Yoyo && (k % 2) == 1;
    if (backwards) t = 1.0 - t;
    if (c.isSequence) {
        // The ease of a sequence bends its time, not a value. An ease that overshoots can give a
        // position beyond the timeline, which SeqMove clamps.
        double pos = d * static_cast<double>(EaseValue(c, static_cast<float>(t)));
        if (t == 1.0) pos = d;
        if (t == 0.0) pos = 0;
        SeqMove(c, pos, events);
        return;
    }
    if (!c.plugin || !Alive(c)) return;
    float e = EaseValue(c, static_cast<float>(t));
    // Both ends are pinned so that rounding in a built-in ease cannot leave the target slightly
    // off its end value. A custom function keeps its own result, since it may end elsewhere on
    // purpose.
    if (t == 1.0 && !c.hasEaseFn) e = 1.f;
    if (t == 0.0 && !c.hasEaseFn) e = 0.f;
    // For incremental loops the plugin gets the number of finished loops and adds that many whole
    // distances.
    int increments = c.loopType == LoopType::Incremental ? k : 0;
    c.plugin->Apply(e, increments);
}

void FinishEvents(TweenCore& c) {
    FireOnce(c, c.onComplete, "tween complete callback");
    if (c.killed) return;
    // Nested tweens stay alive after completing, because their sequence may loop or run backwards
    // and needs them again.
    if (c.autoKill && !c.parent) KillCore(c, false);
}

// Moves the tween to `full` seconds over all its loops. With `events` and a forward
// move, loop ends, updates and completion run their callbacks; otherwise the state is
// set directly. Answers false when a callback killed the tween or moved it elsewhere.
bool GotoFull(TweenCore& c, double full, bool events) {
    Startup(c);
    // A silent move leaves the start callback pending, so it runs on the first later move with
    // events.
    if (events && !c.startFired) {
        c.startFired = true;
        FireOnce(c, c.onStart, "tween start callback");
        if (c.killed) return false;
    }
    const double d = c.duration;
    if (d <= 0) {
        // No length: every move lands on the end state.
        int loops = LoopCount(c);
        // Remembered because `complete` is set again on each zero-length move, while the callbacks
        // belong only to the move that first reaches the end.
        bool wasComplete = c.complete;
        RenderAt(c, loops < 0 ? 0 : loops - 1, 0, events);
        if (c.killed) return false;
        c.fullPos = 0;
        // An endless tween without length counts as finished after one loop; it could not advance
        // in any other way.
        c.completedLoops = loops < 0 ? 1 : loops;
        c.complete = true;
        if (events && !wasComplete) {
            FireOnce(c, c.onStepComplete, "tween step callback");
            if (c.killed) return false;
            if (c.hasOnUpdate) Fire(c, c.onUpdate, "tween update callback");
            if (c.killed) return false;
            FinishEvents(c);
        }
        return !c.killed;
    }
    const double total = Total(c);
    full = std::clamp(full, 0.0, total);
    // The forward walk visits each loop end on the way. With d = 0.4, three loops and a move from
    // 0.3 to 0.9, it renders the ends of loops 0 and 1, each with its step callback, then loop 2
    // at 0.1. The update callback runs once, after the walk.
    if (events && full + kEps >= c.fullPos) {
        if (c.complete) return true;
        int k = c.completedLoops;
        while (true) {
            double loopEnd = (k + 1) * d;
            // A position within kEps of the loop end counts as reaching it, so a sum of frame
            // times that falls just short does not need one more frame.
            if (full + kEps < loopEnd) {
                RenderAt(c, k, std::max(0.0, full - k * d), true);
                if (c.killed) return false;
                c.fullPos = full;
                break;
            }
            RenderAt(c, k, d, true);
            if (c.killed) return false;
            c.completedLoops = k + 1;
            // State is brought up to date before the callback runs, so the callback reads the
            // finished loop and the check after it can detect a move.
            c.fullPos = loopEnd;
            bool last = c.loops >= 0 && k + 1 >= LoopCount(c);
            if (last) {
                c.complete = true;
                c.fullPos = total;
            }
            FireOnce(c, c.onStepComplete, "tween step callback");
            if (c.killed) return false;
            // A callback may have called Restart, Rewind or Goto. Going on would overwrite the
            // position it chose, so the walk stops here and completion is not reported.
            if (c.completedLoops != k + 1 || (!last && c.fullPos != loopEnd)) return false;  // moved by the callback
            if (last) break;
            ++k;
            // Puts the children silently back to their start for the next pass. Yoyo skips this
            // because its next loop plays back from the end it has just reached.
            if (c.isSequence && c.loopType != LoopType::Yoyo) {
                SeqMove(c, 0, false);
                c.seqPos = -1;  // callbacks at 0 run again in the new loop
                if (c.killed) return false;
            }
        }
        if (c.hasOnUpdate) Fire(c, c.onUpdate, "tween update callback");
        if (c.killed) return false;
        // Comes after the update callback, so game code sees the last update before the
        // completion.
        if (c.complete) FinishEvents(c);
        return !c.killed;
    }
    // Direct move (backwards, or without callbacks).
    int loops = LoopCount(c);
    int k;
    double p;
    // The exact end belongs to the last loop at its full length. Dividing instead would give the
    // start of a loop that does not exist: 1.2 / 0.4 is loop 3 of a tween with loops 0 to 2.
    bool done = loops > 0 && full + kEps >= total;
    if (done) {
        k = loops - 1;
        p = d;
        full = total;
    } else {
        k = static_cast<int>(std::floor(full / d));
        p = std::max(0.0, full - k * d);
    }
    RenderAt(c, k, p, false);
    if (c.killed) return false;
    c.fullPos = full;
    c.completedLoops = done ? loops : k;
    c.complete = done;
    // Position -1 lies before the timeline, so callbacks placed at 0 count as still ahead on the
    // next forward move.
    if (c.isSequence && full <= 0) c.seqPos = -1;
    if (done && c.autoKill && !c.parent) KillCore(c, false);
    return !c.killed;
}

// Moves a sequence's timeline to `target`, stepping through every item boundary on the
// way so that callbacks and nested tweens run in time order (insertion order at one time).
void SeqMove(TweenCore& s, double target, bool events) {
    target = std::clamp(target, 0.0, std::max(0.0, s.duration));
    double from = s.seqPos;
    // The item list can't grow during the walk: Startup has marked the sequence as ready before
    // any move gets here, and Buildable refuses changes from then on.
    const size_t n = s.items.size();
    if (target >= from) {
        while (!s.killed) {
            double next = target;
            for (size_t i = 0; i < n; ++i) {
                const SequenceItem& it = s.items[i];
                double a = it.start, b = it.start + it.length;
                // The nearest start or end strictly between the current position and the target
                // becomes the next stop. A callback has length 0, so only its start counts.
                if (a > from && a < next) next = a;
                if (it.tween && b > from && b < next) next = b;
            }
            for (size_t i = 0; i < n && !s.killed; ++i) {
                SequenceItem& it = s.items[i];
                if (it.tween) {
                    // The small tolerance lets an item start although summed start times differ in
                    // their last digits.
                    if (next + 1e-9 < it.start) continue;
                    TweenCore& ch = *it.tween;
                    double local = std::clamp(next - it.start, 0.0, it.length);
                    // Skips a child that already stands where it should. One at its full length
                    // but not yet complete still gets its move, which is how zero-length children
                    // run and complete at local time 0.
                    if (ch.valuesReady && ch.fullPos == local && (ch.startFired || !events) &&
                        (ch.complete || local < it.length))
                        continue;
                    GotoFull(ch, local, events);
                } else if (events && it.start > from && it.start <= next) {
                    Fire(s, it.callback, "sequence callback");
                }
            }
            from = next;
            s.seqPos = next;
            if (next >= target) break;
        }
        return;
    }
    // Moving back mirrors the forward walk: the next stop is the latest item edge before the
    // current position.
    while (!s.killed) {
        double next = target;
        for (size_t i = 0; i < n; ++i) {
            const SequenceItem& it = s.items[i];
            double a = it.start, b = it.start + it.length;
            if (a < from && a > next) next = a;
            if (it.tween && b < from && b > next) next = b;
        }
        // Goes through the items in reverse, so when several write the same value the earliest one
        // writes last and its start state remains.
        for (size_t i = n; i-- > 0 && !s.killed;) {
            SequenceItem& it = s.items[i];
            if (it.tween) {
                TweenCore& ch = *it.tween;
                // A child whose values were not read has changed nothing and has nothing to
                // restore. Moving it would make it read its start values at the wrong moment.
                if (!ch.valuesReady) continue;
                double local = std::clamp(next - it.start, 0.0, it.length);
                if (ch.fullPos == local && !(ch.complete && local < it.length)) continue;
                GotoFull(ch, local, false);
            } else if (events && it.start >= next && it.start < from) {
                Fire(s, it.callback, "sequence callback");
            }
        }
        from = next;
        s.seqPos = next;
        if (next <= target) break;
    }
}

// The common step: a tween under way that stays inside its current loop. It does what
// GotoFull does for that case, without the general walk over loop ends. Answers false
// (having changed nothing) when the step needs the general move.
bool StepInsideLoop(TweenCore& c, double dt) {
    if (c.isSequence || !c.delayDone || !c.startFired || !c.valuesReady || !c.plugin) return false;
    if (c.speedBased && !c.speedApplied) return false;
    const double d = c.duration;
    if (!(d > 0)) return false;
    const double full = c.fullPos + dt;
    const int k = c.completedLoops;
    const double loopStart = k * d;
    if (!(full + kEps < loopStart + d)) return false;  // the loop ends in this step
    double t = std::clamp(std::max(0.0, full - loopStart) / d, 0.0, 1.0);
    if (c.loopType == LoopType::Yoyo && (k % 2) == 1) t = 1.0 - t;
    float e = EaseValue(c, static_cast<float>(t));
    if (!c.hasEaseFn) {
        if (t == 1.0) e = 1.f;
        else if (t == 0.0) e = 0.f;
    }
    c.plugin->Apply(e, c.loopType == LoopType::Incremental ? k : 0);
    // Applying a value may run game code that kills the tween. The step is still done, and
    // answering false would send the dead tween on to GotoFull.
    if (c.killed) return true;
    c.fullPos = full;
    if (c.hasOnUpdate) Fire(c, c.onUpdate, "tween update callback");
    return true;
}

// While the delay runs nothing is rendered. Time beyond its end goes into the tween: with a delay
// of 0.5, 0.48 elapsed and a step of 0.05, the tween starts 0.03 seconds in.
void Step(TweenCore& c, double dt) {
    if (StepInsideLoop(c, dt)) return;
    if (!c.delayDone) {
        c.delayElapsed += dt;
        if (c.delayElapsed + kEps < c.delay) return;
        dt = std::max(0.0, c.delayElapsed - c.delay);
        c.delayDone = true;
    }
    GotoFull(c, c.fullPos + dt, true);
}

// Accepts null, so handle calls can pass the result of core() directly. Nested tweens are refused
// because their position follows from the sequence's.
bool Controllable(const TweenCore* c) { return c && !c->killed && !c->parent; }

void CompleteCore(TweenCore& c) {
    if (!Controllable(&c) || c.complete) return;
    if (!Alive(c)) {
        KillCore(c, true);
        return;
    }
    // Completing early also cuts the delay short; the start callback still runs if it has not yet.
    c.delayDone = true;
    if (c.loops < 0) {
        Startup(c);
        // Makes the current loop the last one: with 3 loops done, the tween now has 4. The walk
        // over loop ends needs a finite count, as it would not stop on the way to infinity. The
        // tween is no longer endless after this.
        c.loops = c.completedLoops + 1;
    }
    // GotoFull clamps infinity to the total length, which is finite by now.
    GotoFull(c, kInf, true);
}

void RewindCore(TweenCore& c, bool includeDelay) {
    // Writes the start values back to the target; a tween that has not read them yet has nothing
    // to undo.
    if (c.valuesReady && Alive(c)) GotoFull(c, 0, false);
    c.fullPos = 0;
    c.completedLoops = 0;
    // Cleared by hand because a zero-length move marks the tween complete even when it goes to 0.
    // `startFired` is left alone, so OnStart does not run again after a restart.
    c.complete = false;
    if (c.isSequence) c.seqPos = -1;
    c.delayElapsed = 0;
    c.delayDone = !includeDelay || c.delay <= 0;
}

// Runs after the step loop, when no index into `active` is in use. Entries of nested tweens are
// dropped but not recycled: their sequence returns them, so each slot enters the free list once.
void Compact() {
    Manager& m = M();
    m.recycle.clear();
    std::erase_if(m.active, [&m](TweenCore* c) {
        if (!c->inUse || c->parent) return true;
        if (c->killed) {
            m.recycle.push_back(c);
            return true;
        }
        return false;
    });
    for (TweenCore* c : m.recycle) Recycle(*c);
    m.recycle.clear();
}

template <class Pred, class Fn>
int ForEachTop(Pred pred, Fn fn) {
    Manager& m = M();
    int count = 0;
    // Walks by index and reads the size anew each round, since `fn` can run callbacks that create
    // tweens and make the vector reallocate. Such new tweens are tested as well.
    for (size_t i = 0; i < m.active.size(); ++i) {
        TweenCore* c = m.active[i];
        if (!c->inUse || c->killed || c->parent || !pred(*c)) continue;
        ++count;
        fn(*c);
    }
    return count;
}

auto ByTarget(const Object* target) {
    // The life check goes with the address check because a new object may be placed at the address
    // of a destroyed one. A null target matches nothing.
    return [target](const TweenCore& c) { return target && c.target == target && Alive(c); };
}
auto ById(const std::string& id) {
    // Holds the id by reference, so the predicate must not outlive the call that made it. Tweens
    // without an id don't match, not even an empty id.
    return [&id](const TweenCore& c) { return !c.id.empty() && c.id == id; };
}

// Hooks the step and the reset into the engine during static initialisation; the comma expression
// only yields a value for the constant.
const bool kRegistered = (Engine::AddHook(Phase::Tweens, [] { Tweens::StepAll(); }), Engine::OnReset(ResetAll), true);

}  // namespace

// ---------------------------------------------------------------- handle

TweenHandle::TweenHandle(const TweenCore* c) {
    if (c) {
        slot_ = c->slot;
        gen_ = c->gen;
    }
}

TweenCore* TweenHandle::core() const {
    (void)kRegistered;
    if (gen_ == 0) return nullptr;
    auto& pool = M().pool;
    if (slot_ >= pool.size()) return nullptr;
    TweenCore* c = pool[slot_].get();
    // A handle to slot 3, generation 5 stops matching when that slot is reset to generation 6. A
    // killed tween is still found until Compact recycles it, which is why callers also test
    // `killed`.
    return (c->inUse && c->gen == gen_) ? c : nullptr;
}

bool TweenHandle::IsActive() const {
    TweenCore* c = core();
    // Killing a sequence sets only its own flag, so a nested tween has to look up through its
    // parents.
    for (TweenCore* p = c; p; p = p->parent)
        if (p->killed) return false;
    return c != nullptr;
}
bool TweenHandle::IsPlaying() const {
    TweenCore* c = core();
    if (!c || c->killed || c->complete) return false;
    // A nested tween stands still when a sequence above it is paused.
    for (TweenCore* p = c; p; p = p->parent)
        if (!p->playing) return false;
    return true;
}
bool TweenHandle::IsComplete() const {
    TweenCore* c = core();
    return c && c->complete;
}
bool TweenHandle::IsStarted() const {
    TweenCore* c = core();
    return c && c->startFired;
}
bool TweenHandle::IsSequence() const {
    TweenCore* c = core();
    return c && c->isSequence;
}
bool TweenHandle::IsNested() const {
    TweenCore* c = core();
    return c && c->parent;
}
float TweenHandle::Elapsed(bool includeLoops) const {
    TweenCore* c = core();
    if (!c) return 0;
    if (includeLoops || c->duration <= 0) return static_cast<float>(c->fullPos);
    // Within one loop: at 5 seconds with d = 2 and 2 loops done this gives 1. A complete tween
    // reports the full length, as the subtraction would give 0.
    return static_cast<float>(c->complete ? c->duration : c->fullPos - c->completedLoops * c->duration);
}
float TweenHandle::Duration(bool includeLoops) const {
    TweenCore* c = core();
    if (!c) return 0;
    // Until start-up a speed-based tween holds its speed in `duration`, so the value is a length
    // only from then on.
    if (!includeLoops) return static_cast<float>(c->duration);
    if (c->loops < 0 && c->duration > 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(c->duration * LoopCount(*c));
}
float TweenHandle::ElapsedPercentage(bool includeLoops) const {
    float d = Duration(includeLoops);
    if (d <= 0) return IsComplete() ? 1.f : 0.f;
    // Endless tweens have no share of the whole; they read 0 when all loops are counted.
    if (std::isinf(d)) return 0.f;
    return std::clamp(Elapsed(includeLoops) / d, 0.f, 1.f);
}
int TweenHandle::CompletedLoops() const {
    TweenCore* c = core();
    return c ? c->completedLoops : 0;
}
int TweenHandle::Loops() const {
    TweenCore* c = core();
    return c ? c->loops : 0;
}
float TweenHandle::Delay() const {
    TweenCore* c = core();
    return c ? static_cast<float>(c->delay) : 0.f;
}
const std::string& TweenHandle::Id() const {
    static const std::string empty;
    TweenCore* c = core();
    return c ? c->id : empty;
}
const Object* TweenHandle::Target() const {
    TweenCore* c = core();
    return c && Alive(*c) ? c->target : nullptr;
}

void TweenHandle::Kill(bool complete) {
    TweenCore* c = core();
    if (!Controllable(c)) return;
    if (complete) CompleteCore(*c);
    // Does nothing when completing has already auto-killed the tween. With auto-kill off, this is
    // the call that ends it.
    KillCore(*c, false);
}
void TweenHandle::Complete() {
    if (TweenCore* c = core()) CompleteCore(*c);
}
void TweenHandle::Pause() {
    TweenCore* c = core();
    if (Controllable(c)) c->playing = false;
}
void TweenHandle::Play() {
    TweenCore* c = core();
    if (Controllable(c)) c->playing = true;
}
void TweenHandle::TogglePause() {
    TweenCore* c = core();
    if (Controllable(c)) c->playing = !c->playing;
}
void TweenHandle::Restart(bool includeDelay) {
    TweenCore* c = core();
    if (!Controllable(c)) return;
    RewindCore(*c, includeDelay);
    if (!c->killed) c->playing = true;
}
void TweenHandle::Rewind() {
    TweenCore* c = core();
    if (!Controllable(c)) return;
    RewindCore(*c, true);
    c->playing = false;
}
void TweenHandle::Goto(float seconds, bool andPlay) {
    TweenCore* c = core();
    if (!Controllable(c)) return;
    if (!Alive(*c)) {
        KillCore(*c, true);
        return;
    }
    // Going to a position counts as past the delay, so a later Play continues from there at once.
    c->delayDone = true;
    GotoFull(*c, std::max(0.f, seconds), false);
    if (!c->killed) c->playing = andPlay;
}

Wait TweenHandle::WaitForCompletion() const {
    // The wait keeps a copy of the handle rather than a pointer to the core. If the slot is reused
    // meanwhile, the copy reads inactive and the wait ends.
    TweenHandle h = *this;
    return WaitUntil([h] { return !h.IsActive() || h.IsComplete(); });
}
Wait TweenHandle::WaitForKill() const {
    TweenHandle h = *this;
    return WaitUntil([h] { return !h.IsActive(); });
}

// ---------------------------------------------------------------- settings

void TweenHandle::setDelay(float s) {
    if (TweenCore* c = core()) {
        // On joining a sequence the delay was added to the item's start time, so a later change
        // could have no effect.
        if (c->parent) return;
        c->delay = std::max(0.f, s);
    }
}
void TweenHandle::setEase(Ease e, float o, float p) {
    if (TweenCore* c = core()) {
        c->ease = e;
        c->overshoot = o;
        c->period = p;
        // Drops a custom function set earlier, which EaseValue would otherwise prefer.
        c->easeFn = nullptr;
        c->hasEaseFn = false;
    }
}
void TweenHandle::setEaseFn(std::function<float(float)> fn) {
    if (TweenCore* c = core()) {
        c->ease = Ease::Custom;
        c->easeFn = std::move(fn);
        c->hasEaseFn = static_cast<bool>(c->easeFn);
    }
}
void TweenHandle::setLoops(int loops, LoopType type) {
    TweenCore* c = core();
    if (!c || c->parent) return;
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
}
void TweenHandle::setRelative(bool r) {
    TweenCore* c = core();
    // The end value was fixed when the start values were read, so a later change is refused.
    if (!c || c->valuesReady) return;
    c->relative = r;
}
void TweenHandle::setFrom(bool relative) {
    TweenCore* c = core();
    if (!c || c->isSequence || !c->plugin || !Alive(*c)) return;
    if (c->valuesReady) {
        Log::Warning("tween: From() on a tween that has already started is ignored");
        return;
    }
    // SetRelative() before From() has the same effect as From(true).
    c->relative = c->relative || relative;
    c->plugin->SetSnapping(c->snapping);
    // With the values marked as ready, Startup will not read the target again, which now stands at
    // the written start value.
    if (c->plugin->MakeFrom(c->relative)) c->valuesReady = true;
}
void TweenHandle::setSpeedBased(bool s) {
    TweenCore* c = core();
    // Has to be set before From(), which marks the values as ready.
    if (!c || c->valuesReady || c->isSequence) return;
    c->speedBased = s;
}
void TweenHandle::setUnscaled(bool u) {
    if (TweenCore* c = core()) c->unscaled = u;
}
void TweenHandle::setAutoKill(bool a) {
    if (TweenCore* c = core()) c->autoKill = a;
}
void TweenHandle::setId(std::string id) {
    if (TweenCore* c = core()) c->id = std::move(id);
}
void TweenHandle::setTarget(const Object* target) {
    if (TweenCore* c = core()) {
        c->target = target;
        // Address and life token are replaced together, as the one is only trusted while the other
        // is alive. Null removes both, and the tween then counts as alive.
        c->SetTargetLife(target ? target->life() : nullptr);
    }
}
void TweenHandle::setOwner(const Object* owner) {
    if (TweenCore* c = core()) c->SetOwnerLife(owner ? owner->life() : nullptr);
}
void TweenHandle::setTimeScale(float s) {
    if (TweenCore* c = core()) c->timeScale = std::max(0.f, s);
}
void TweenHandle::setSnapping(bool s) {
    if (TweenCore* c = core()) {
        c->snapping = s;
        // Passed on at once so that it also takes effect on a tween already running; Startup hands
        // it over again.
        if (c->plugin) c->plugin->SetSnapping(s);
    }
}
void TweenHandle::setCallback(Cb which, std::function<void()> fn) {
    TweenCore* c = core();
    if (!c) return;
    switch (which) {
        case Cb::Start: c->onStart = std::move(fn); break;
        case Cb::Update:
            c->onUpdate = std::move(fn);
            // The flag mirrors the function so that a step can skip the callback without reading
            // beyond the first cache line.
            c->hasOnUpdate = static_cast<bool>(c->onUpdate);
            break;
        case Cb::StepComplete: c->onStepComplete = std::move(fn); break;
        case Cb::Complete: c->onComplete = std::move(fn); break;
        case Cb::Kill: c->onKill = std::move(fn); break;
    }
}

// ---------------------------------------------------------------- sequences

namespace {

// Gives the core only while the sequence may still change. Once it has started or is nested, its
// length is already in use by the walk or by the parent's timeline.
TweenCore* Buildable(const Sequence& s, TweenCore* c) {
    if (!c) return nullptr;
    if (c->killed || c->startFired || c->valuesReady || c->parent) {
        Log::Warning("tween: a sequence can only be built before it starts (and not once nested)");
        return nullptr;
    }
    (void)s;
    return c;
}

TweenCore* Adoptable(TweenCore* s, TweenCore* t) {
    if (!t) {
        Log::Warning("tween: adding an empty or finished tween to a sequence is ignored");
        return nullptr;
    }
    if (t == s || t->parent || t->killed) {
        Log::Warning("tween: a tween can belong to one sequence only, once");
        return nullptr;
    }
    for (TweenCore* p = s->parent; p; p = p->parent)
        if (p == t) return nullptr;
    return t;
}

// Gives the length over all loops, without the delay: 1 second with 3 loops takes 3. It also
// changes the child, because a timeline needs a length that is known and finite when the item is
// placed.
double ChildLength(TweenCore& t) {
    if (t.speedBased) {
        Log::Warning("tween: speed-based tweens run by duration inside a sequence");
        t.speedBased = false;
    }
    if (t.loops < 0) {
        Log::Warning("tween: endless loops run once inside a sequence");
        t.loops = 1;
    }
    return std::max(0.0, t.duration) * LoopCount(t);
}

// Ties a tween to the sequence. The caller has already added the delay to `start`, so it is
// cleared here and not waited for twice. Playing is forced on, since a nested tween no longer
// accepts Play.
void Adopt(TweenCore& s, TweenCore& t, double start) {
    double len = ChildLength(t);
    t.parent = &s;
    t.nested = true;
    t.delay = 0;
    t.delayDone = true;
    t.playing = true;
    s.items.push_back({&t, {}, start, len});
    // Items may overlap, so the timeline only grows when this one ends later than the rest.
    s.duration = std::max(s.duration, start + len);
    s.lastStart = start;
}

void Shift(TweenCore& s, double by) {
    for (auto& it : s.items) it.start += by;
    s.duration += by;
    s.lastStart += by;
}

}  // namespace

Sequence& Sequence::Append(const TweenHandle& h) {
    TweenCore* s = Buildable(*this, core());
    TweenCore* t = s ? Adoptable(s, TweenCore::Of(h)) : nullptr;
    // On a timeline 2 seconds long, a 1 second tween with a delay of 0.5 starts at 2.5 and extends
    // it to 3.5. The delay is read before Adopt clears it.
    if (t) Adopt(*s, *t, s->duration + t->delay);
    return *this;
}
Sequence& Sequence::Join(const TweenHandle& h) {
    TweenCore* s = Buildable(*this, core());
    TweenCore* t = s ? Adoptable(s, TweenCore::Of(h)) : nullptr;
    if (t) {
        double at = s->lastStart;
        Adopt(*s, *t, at + t->delay);
        // Adopt moved this to the delayed start; it is put back so that several joins in a row
        // line up with the same item.
        s->lastStart = at;
    }
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, const TweenHandle& h) {
    TweenCore* s = Buildable(*this, core());
    TweenCore* t = s ? Adoptable(s, TweenCore::Of(h)) : nullptr;
    if (t) {
        double at = std::max(0.f, atSeconds);
        Adopt(*s, *t, at + t->delay);
        s->lastStart = at;
    }
    return *this;
}
Sequence& Sequence::Prepend(const TweenHandle& h) {
    TweenCore* s = Buildable(*this, core());
    TweenCore* t = s ? Adoptable(s, TweenCore::Of(h)) : nullptr;
    if (t) {
        double delay = t->delay;
        // Measured before adopting, as the delay is then cleared. With a delay of 0.5 and a length
        // of 1, existing items move by 1.5 and the new tween takes 0.5 to 1.5.
        double len = delay + ChildLength(*t);
        Shift(*s, len);
        Adopt(*s, *t, delay);
        // Keep the new item first so that at equal times it is rendered first.
        std::rotate(s->items.begin(), s->items.end() - 1, s->items.end());
        s->lastStart = 0;
    }
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // Only the length grows: the next Append starts after the gap, and a gap at the end delays
    // completion.
    if (TweenCore* s = Buildable(*this, core())) s->duration += std::max(0.f, seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenCore* s = Buildable(*this, core())) Shift(*s, std::max(0.f, seconds));
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // Placed at the current end without touching `lastStart`, so a following Join still lines up
    // with the tween before it.
    if (TweenCore* s = Buildable(*this, core())) s->items.push_back({nullptr, std::move(fn), s->duration, 0});
    return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (TweenCore* s = Buildable(*this, core())) {
        double at = std::max(0.f, atSeconds);
        s->items.push_back({nullptr, std::move(fn), at, 0});
        // A callback beyond the end extends the timeline, since a position past the length could
        // not be reached.
        s->duration = std::max(s->duration, at);
    }
    return *this;
}
Sequence& Sequence::PrependCallback(std::function<void()> fn) {
    // Goes to the front of the list at time 0 without shifting anything, so it runs before the
    // other items that start there.
    if (TweenCore* s = Buildable(*this, core())) s->items.insert(s->items.begin(), {nullptr, std::move(fn), 0, 0});
    return *this;
}

// ---------------------------------------------------------------- Tweens

namespace {
// Lets a tween run for its timing and callbacks alone, with nothing to animate.
class NoValue final : public TweenPlugin {
public:
    void Startup(bool) override {}
    void Apply(float, int) override {}
};
// Feeds a number to a function instead of writing to a target. Its start is given on creation, so
// start-up only fixes the end: from 5 to 3 ends at 8 when relative.
class ValueCallback final : public TweenPlugin {
public:
    ValueCallback(float from, float to, std::function<void(float)> fn) : from_(from), to_(to), fn_(std::move(fn)) {}
    void Startup(bool relative) override { end_ = relative ? from_ + to_ : to_; }
    void Apply(float e, int inc) override {
        // The plain end is returned as it is, free of rounding. Otherwise finished loops add whole
        // distances: from 0 to 10, halfway through with 2 loops done, gives 25.
        float v = e == 1.f && inc == 0 ? end_ : from_ + (end_ - from_) * (e + static_cast<float>(inc));
        if (fn_) fn_(v);
    }
    float Distance() const override { return std::fabs(end_ - from_); }

private:
    float from_, to_, end_ = 0;
    std::function<void(float)> fn_;
};
}  // namespace

namespace Tweens {

Tween Custom(std::unique_ptr<TweenPlugin> plugin, float duration) {
    TweenCore* c = NewCore(false);
    c->SetPlugin(std::move(plugin));
    c->duration = std::max(0.f, duration);
    return TweenCore::MakeTween(c);
}

Tween Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return Custom(std::make_unique<ValueCallback>(from, to, std::move(onValue)), duration);
}

Tween DelayedCall(float delay, std::function<void()> fn, bool unscaled) {
    // With length 0, the first step after the delay reaches the end and runs `fn` as the complete
    // callback. Until then it can be killed or paused like other tweens.
    return Custom(std::make_unique<NoValue>(), 0.f)
        .SetDelay(delay)
        .SetUnscaled(unscaled)
        .SetEase(Ease::Linear)
        .OnComplete(std::move(fn));
}

Sequence NewSequence() { return TweenCore::MakeSequence(NewCore(true)); }

int Kill(const Object& target, bool complete) { return Kill(&target, complete); }
int Kill(const Object* target, bool complete) {
    return ForEachTop(ByTarget(target), [complete](TweenCore& c) {
        if (complete) CompleteCore(c);
        KillCore(c, false);
    });
}
int Kill(const std::string& id, bool complete) {
    return ForEachTop(ById(id), [complete](TweenCore& c) {
        if (complete) CompleteCore(c);
        KillCore(c, false);
    });
}
int KillAll(bool complete) {
    return ForEachTop([](const TweenCore&) { return true; }, [complete](TweenCore& c) {
        if (complete) CompleteCore(c);
        KillCore(c, false);
    });
}
int Complete(const Object& target) { return ForEachTop(ByTarget(&target), CompleteCore); }
int Complete(const std::string& id) { return ForEachTop(ById(id), CompleteCore); }
// Writes the flag directly, as ForEachTop has already left out killed and nested tweens. The count
// covers the matches, also those that were paused before.
int Pause(const Object& target) { return ForEachTop(ByTarget(&target), [](TweenCore& c) { c.playing = false; }); }
int Pause(const std::string& id) { return ForEachTop(ById(id), [](TweenCore& c) { c.playing = false; }); }
int Play(const Object& target) { return ForEachTop(ByTarget(&target), [](TweenCore& c) { c.playing = true; }); }
int Play(const std::string& id) { return ForEachTop(ById(id), [](TweenCore& c) { c.playing = true; }); }
int Restart(const std::string& id) {
    return ForEachTop(ById(id), [](TweenCore& c) {
        RewindCore(c, true);
        if (!c.killed) c.playing = true;
    });
}
int Rewind(const std::string& id) {
    return ForEachTop(ById(id), [](TweenCore& c) {
        RewindCore(c, true);
        c.playing = false;
    });
}
int KillObject(const SceneObject& obj, bool complete) {
    auto onObject = [&obj](const TweenCore& c) {
        if (!c.target || !Alive(c)) return false;
        if (c.target == &obj) return true;
        // Compares addresses as Object pointers, the type in which the target is stored, because a
        // component's own pointer could differ from its base pointer.
        for (const auto& comp : obj.components())
            if (static_cast<const Object*>(comp.get()) == c.target) return true;
        return false;
    };
    return ForEachTop(onObject, [complete](TweenCore& c) {
        if (complete) CompleteCore(c);
        KillCore(c, false);
    });
}
int PauseAll() {
    return ForEachTop([](const TweenCore&) { return true; }, [](TweenCore& c) { c.playing = false; });
}
int PlayAll() {
    return ForEachTop([](const TweenCore&) { return true; }, [](TweenCore& c) { c.playing = true; });
}

bool IsTweening(const Object& target, bool alsoPlaying) { return IsTweening(&target, alsoPlaying); }
bool IsTweening(const Object* target, bool alsoPlaying) {
    auto pred = ByTarget(target);
    // Unlike ForEachTop this stops at the first match, and it leaves out tweens that completed but
    // were kept alive.
    for (TweenCore* c : M().active)
        if (c->inUse && !c->killed && !c->parent && !c->complete && pred(*c) && (!alsoPlaying || c->playing))
            return true;
    return false;
}
bool IsTweening(const std::string& id, bool alsoPlaying) {
    auto pred = ById(id);
    for (TweenCore* c : M().active)
        if (c->inUse && !c->killed && !c->parent && !c->complete && pred(*c) && (!alsoPlaying || c->playing))
            return true;
    return false;
}

int ActiveCount() {
    return ForEachTop([](const TweenCore&) { return true; }, [](TweenCore&) {});
}
int PlayingCount() {
    return ForEachTop([](const TweenCore& c) { return c.playing && !c.complete; }, [](TweenCore&) {});
}

// Unset stands for this very default and Custom needs a function of its own, so neither can serve
// here; both fall back to the built-in default.
void SetDefaultEase(Ease e) { M().defaultEase = (e == Ease::Unset || e == Ease::Custom) ? Eases::Default : e; }
Ease DefaultEase() { return M().defaultEase; }

void StepAll() {
    Manager& m = M();
    // Keeps a callback that calls StepAll from starting a second walk inside the first.
    if (m.stepping) return;
    m.stepping = true;
    const int frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Tweens created by callbacks during the walk are appended beyond this count and wait for a
    // later step.
    const size_t n = m.active.size();
    const unsigned epoch = m.epoch;
    constexpr size_t kAhead = 8;  // tweens fetched ahead: the step is bound by memory
    // The epoch is tested before each round because a reset empties `active`, which would leave
    // the index pointing at nothing.
    for (size_t i = 0; i < n && m.epoch == epoch; ++i) {
        if (i + kAhead < n) {
            const char* next = reinterpret_cast<const char*>(m.active[i + kAhead]);
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
        }
        if (i + 4 < n) __builtin_prefetch(m.active[i + 4]->plugin);  // its core came in four steps ago
        TweenCore* c = m.active[i];
        if (!c->inUse || c->killed || c->nested) continue;
        // Comes before the pause test, so paused tweens of destroyed targets are cleared away too,
        // without callbacks.
        if (!Alive(*c)) {
            KillCore(*c, true);
            continue;
        }
        if (!c->playing || c->complete || c->firstFrame > frame) continue;
        double dt = (c->unscaled ? unscaled : scaled) * c->timeScale;
        // At time scale 0 nothing happens at all: no delay passes and no update callback runs.
        if (dt <= 0) continue;
        try {
            Step(*c, dt);
        } catch (const std::exception& e) {
            Log::Error(std::string("tween: stopped after an error: ") + e.what());
            // The failed tween is killed silently, and the walk goes on with the others.
            KillCore(*c, true);
        } catch (...) {
            Log::Error("tween: stopped after an unknown error");
            KillCore(*c, true);
        }
    }
    // ResetAll has already cleared `stepping`, so leaving early does not block the next step.
    if (m.epoch != epoch) return;  // reset from a callback: nothing left to tidy
    Compact();
    m.stepping = false;
}

}  // namespace Tweens

}  // namespace engine
