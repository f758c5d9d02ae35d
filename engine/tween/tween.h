// Tweens: a value of a target animated from where it stands to an end value over a
// duration, with an ease, a delay, loops and callbacks. Sequences chain tweens,
// intervals and callbacks on one timeline.
//
//     auto t = engine::Tweens::LocalMoveX(tr, 103.f, 0.4f).SetDelay(0.9f)
//                  .SetEase(engine::Ease::OutBack).OnComplete([] { ... });
//     co_await t;  // inside a routine: resumes when the tween has completed or was killed
//
// Timing: tweens step once per frame in the engine's tween phase (after routines, before
// LateUpdate). A tween made during a frame takes its first step on the next frame; its
// start value is read at that first step after its delay (a "from" tween writes its
// start value at once). Scaled game time by default, so tweens stand still at time
// scale 0; SetUnscaled(true) runs a tween on real time.
//
// Lifetime: a tween holds its target through the target's life token. Once the target
// is destroyed the tween stops silently (no callback runs) and never touches it again.
// Callbacks are plain functions: when they capture a component, give the tween that
// component as owner (SetOwner) and its callbacks are skipped once the owner is gone,
// while the tween itself runs on. Handles are small values; a handle to a finished or
// killed tween reads inactive and every call on it does nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"

namespace engine {

class TweenPlugin;
class SceneObject;
namespace detail {
struct TweenCore;
}

enum class LoopType : uint8_t {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop carries on from where the previous one ended
};

// A handle to a tween or a sequence: queries and control.
class TweenHandle {
public:
    TweenHandle() = default;

    // Alive: not killed (a completed tween with auto-kill off stays active).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Set off (past its delay) at least once.
    bool IsStarted() const;
    bool IsSequence() const;
    // Inside a sequence (controlled by it: its own control calls do nothing).
    bool IsNested() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandle& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }

    // Seconds into the tween (without its delay); with loops: over all loops.
    float Elapsed(bool includeLoops = true) const;
    // Length of one loop, or of all loops (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;
    const std::string& Id() const;
    const Object* Target() const;

    // Kill: stops now; with `complete`, first jumps to the end (the complete callback runs).
    void Kill(bool complete = false);
    // Jumps to the end (of the current loop for endless loops); callbacks run.
    void Complete();
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start and playing again (with the delay again unless told otherwise).
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind();
    // To `seconds` (over all loops, delay excluded) without running callbacks.
    void Goto(float seconds, bool andPlay = false);

    // Waits for a routine: the tween has completed or is no longer active.
    Wait WaitForCompletion() const;
    // Waits until the tween is no longer active (killed, or completed and auto-killed).
    Wait WaitForKill() const;
    // A routine can `co_await` a tween directly: same as WaitForCompletion.
    operator Wait() const { return WaitForCompletion(); }  // NOLINT

protected:
    friend struct detail::TweenCore;
    friend class Sequence;
    explicit TweenHandle(const detail::TweenCore* core);
    detail::TweenCore* core() const;
    // Setting implementations shared by Tween and Sequence.
    void setDelay(float s);
    void setEase(Ease e, float overshootOrAmplitude, float period);
    void setEaseFn(std::function<float(float)> fn);
    void setLoops(int loops, LoopType type);
    void setRelative(bool r);
    void setFrom(bool relative);
    void setSpeedBased(bool s);
    void setUnscaled(bool u);
    void setAutoKill(bool a);
    void setId(std::string id);
    void setTarget(const Object* target);
    void setOwner(const Object* owner);
    void setTimeScale(float s);
    void setSnapping(bool s);
    enum class Cb { Start, Update, StepComplete, Complete, Kill };
    void setCallback(Cb which, std::function<void()> fn);

    uint32_t slot_ = 0;
    uint32_t gen_ = 0;  // 0: empty handle
};

// Fluent settings, returning the handle's own type so chains keep it.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    using TweenHandle::TweenHandle;
    Self& SetDelay(float seconds) { setDelay(seconds); return self(); }
    Self& SetEase(Ease e) { setEase(e, Eases::DefaultOvershoot, Eases::DefaultPeriod); return self(); }
    // Back: overshoot; elastic: amplitude and period.
    Self& SetEase(Ease e, float overshootOrAmplitude, float period = Eases::DefaultPeriod) {
        setEase(e, overshootOrAmplitude, period);
        return self();
    }
    Self& SetEase(std::function<float(float)> curve) { setEaseFn(std::move(curve)); return self(); }
    Self& SetEase(const EaseCurve& curve) {
        setEaseFn([curve](float t) { return curve.Evaluate(t); });
        return self();
    }
    // -1: endless.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { setLoops(loops, type); return self(); }
    // The end value is start + the given value.
    Self& SetRelative(bool relative = true) { setRelative(relative); return self(); }
    // Runs from the given value (relative: current + value) to the current value. The
    // start value is written at once.
    Self& From(bool relative = false) { setFrom(relative); return self(); }
    // The duration given is a speed in units (or degrees) per second.
    Self& SetSpeedBased(bool speedBased = true) { setSpeedBased(speedBased); return self(); }
    // Real time, also while the time scale is 0.
    Self& SetUnscaled(bool unscaled = true) { setUnscaled(unscaled); return self(); }
    // On by default: the tween is killed when it completes.
    Self& SetAutoKill(bool autoKill) { setAutoKill(autoKill); return self(); }
    Self& SetId(std::string id) { setId(std::move(id)); return self(); }
    Self& SetId(int id) { setId(std::to_string(id)); return self(); }
    // The object the tween acts on: found by Tweens::Kill(target) etc.; the tween stops
    // silently once it is destroyed. Shortcuts set it themselves.
    Self& SetTarget(const Object& target) { setTarget(&target); return self(); }
    // Callbacks are skipped once `owner` is destroyed (the tween runs on).
    Self& SetOwner(const Object& owner) { setOwner(&owner); return self(); }
    Self& SetTimeScale(float scale) { setTimeScale(scale); return self(); }
    Self& SetSnapping(bool snap = true) { setSnapping(snap); return self(); }

    // Once, when the tween sets off after its delay.
    Self& OnStart(std::function<void()> fn) { setCallback(Cb::Start, std::move(fn)); return self(); }
    // Every step.
    Self& OnUpdate(std::function<void()> fn) { setCallback(Cb::Update, std::move(fn)); return self(); }
    // At the end of every loop.
    Self& OnStepComplete(std::function<void()> fn) { setCallback(Cb::StepComplete, std::move(fn)); return self(); }
    Self& OnComplete(std::function<void()> fn) { setCallback(Cb::Complete, std::move(fn)); return self(); }
    // When killed for any reason but the target's destruction (also after auto-kill).
    Self& OnKill(std::function<void()> fn) { setCallback(Cb::Kill, std::move(fn)); return self(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenSettings<Tween> {
public:
    Tween() = default;

private:
    friend class TweenHandle;
    friend class Sequence;
    friend struct detail::TweenCore;
    explicit Tween(const detail::TweenCore* core) : TweenSettings<Tween>(core) {}
};

// A timeline of tweens, intervals and callbacks. A tween added to a sequence belongs to
// it: the sequence drives it and kills it with itself. A sequence is built before it
// starts (on the frame after it was made); later changes are refused.
class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    // At the end of the timeline (after the tween's own delay).
    Sequence& Append(const TweenHandle& t);
    // At the start of the item appended or inserted last.
    Sequence& Join(const TweenHandle& t);
    Sequence& Insert(float atSeconds, const TweenHandle& t);
    // At the start; everything else moves later by the tween's length.
    Sequence& Prepend(const TweenHandle& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
    Sequence& PrependCallback(std::function<void()> fn);
    // As a plain tween handle (e.g. to put it in another sequence).
    Tween AsTween() const { return Tween(core()); }

private:
    friend struct detail::TweenCore;
    explicit Sequence(const detail::TweenCore* core) : TweenSettings<Sequence>(core) {}
};

namespace Tweens {

// The generic tween: animates whatever `get` reads and `set` writes. T is float, Vec2,
// Vec3, Vec4 or Color (deduced from `end`).
template <class T>
Tween To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set,
         T end, float duration);
// A number from `from` to `to`, handed to `onValue` on every step.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
// Calls `fn` after `delay` seconds (a tween with no value).
Tween DelayedCall(float delay, std::function<void()> fn, bool unscaled = false);
// A tween driven by a plugin of one's own.
Tween Custom(std::unique_ptr<TweenPlugin> plugin, float duration);

Sequence NewSequence();

// Control by target (tweens and sequences whose target is `target`), by id, or of all.
// Each answers how many tweens it acted on. Tweens inside sequences are not reached.
int Kill(const Object& target, bool complete = false);
int Kill(const Object* target, bool complete = false);
int Kill(const std::string& id, bool complete = false);
int KillAll(bool complete = false);
int Complete(const Object& target);
int Complete(const std::string& id);
int Pause(const Object& target);
int Pause(const std::string& id);
int Play(const Object& target);
int Play(const std::string& id);
int Restart(const std::string& id);
int Rewind(const std::string& id);
// Kills the tweens whose target is `obj` or one of its components (not its children).
int KillObject(const SceneObject& obj, bool complete = false);
int PauseAll();
int PlayAll();
// An active tween on `target` (only a playing one when `alsoPlaying`).
bool IsTweening(const Object& target, bool alsoPlaying = false);
bool IsTweening(const Object* target, bool alsoPlaying = false);
bool IsTweening(const std::string& id, bool alsoPlaying = false);
// Counts of active and of playing top-level tweens and sequences.
int ActiveCount();
int PlayingCount();

// The ease of tweens that set none (OutQuad unless changed; Reset restores it).
void SetDefaultEase(Ease e);
Ease DefaultEase();

// Steps every tween by the frame's time. The engine calls it in its tween phase.
void StepAll();

}  // namespace Tweens

}  // namespace engine

#include "engine/tween/value_plugin.h"
