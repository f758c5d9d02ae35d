/*
 * Covers the life of a single tween, from the call that makes it to completion, kill or the loss
 * of its target. Most tests move the x of one object with a linear ease and frames of a quarter or
 * half second, so that expected positions can be worked out by hand. Callbacks count into locals
 * captured by reference, and tween handles are queried even after the tween has died. Loops,
 * delays, time scale, speed, ownership, coroutines and throwing callbacks each get their own test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "test_support.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
namespace Tweens = engine::Tweens;

namespace {

class TweenTest : public testing_support::EngineTest {
protected:
    engine::Transform& NewObject(const char* name = "obj") { return engine::SceneObject::Create(name).transform(); }
    static float X(engine::Transform& t) { return t.localPosition().x; }
};

TEST_F(TweenTest, FirstStepOnTheNextFrameWithTheDefaultEaseEndingExactly) {
    auto& t = NewObject();
    int completes = 0;
    Tween tw = Tweens::LocalMoveX(t, 10.f, 1.f).OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(X(t), 0.f);  // nothing moves in the call that made it
    Frames(1, 0.25f);
    // Out-quad is 1 - (1 - t)^2, so a quarter of the way in time gives 10 * (1 - 0.5625) = 4.375.
    EXPECT_NEAR(X(t), 10.f * (1 - 0.75f * 0.75f), 1e-4);  // out-quad at a quarter
    Frames(3, 0.25f);
    EXPECT_EQ(X(t), 10.f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.IsActive());
    // Extra frames after the end show that completion is not reported again.
    Frames(2, 0.25f);
    EXPECT_EQ(completes, 1);
}

// A component that starts a tween in its Update and reads the target in the same call.
class Starter : public engine::Component {
public:
    // The -1 means Update has not made its tween yet. Any value from 0 up keeps it from making a
    // second one, even after the first has ended.
    float seenRight = -1;
    Tween tween;
    void Update() override {
        if (tween.IsActive() || seenRight >= 0) return;
        tween = Tweens::LocalMoveX(transform(), 5.f, 1.f).SetEase(Ease::Linear);
        // Read straight after the tween is made, so a first step taken inside that call would be
        // seen here.
        seenRight = transform().localPosition().x;
    }
};

TEST_F(TweenTest, TweenMadeDuringAFrameWaitsForTheNextFrame) {
    auto& obj = engine::SceneObject::Create("starter");
    auto& s = obj.AddComponent<Starter>();
    Frames(1, 0.1f);  // Update makes the tween; the tween phase of this frame leaves it alone
    EXPECT_EQ(s.seenRight, 0.f);
    EXPECT_EQ(obj.transform().localPosition().x, 0.f);
    Frames(1, 0.1f);
    EXPECT_NEAR(obj.transform().localPosition().x, 0.5f, 1e-5);
}

struct LoopCase {
    LoopType type;
    int loops;
    std::vector<float> values;  // after each half-second frame of a 1 s linear tween to 10
    int stepCompletes;
};

// The frames land exactly on the loop boundaries. At 1 s a restart already shows the start of the
// next loop, 0, while incremental carries on from 10 up to 20. After the last loop the end value
// stays: 10 for restart, 0 for two yoyo loops and 10 for three.
TEST_F(TweenTest, LoopsAtTheirBoundaries) {
    const LoopCase cases[] = {
        {LoopType::Restart, 2, {5, 0, 5, 10, 10}, 2},
        {LoopType::Yoyo, 2, {5, 10, 5, 0, 0}, 2},
        {LoopType::Yoyo, 3, {5, 10, 5, 0, 5, 10}, 3},
        {LoopType::Incremental, 2, {5, 10, 15, 20, 20}, 2},
    };
    for (const auto& c : cases) {
        engine::Engine::Reset();
        auto& t = NewObject();
        int steps = 0, completes = 0;
        Tweens::LocalMoveX(t, 10.f, 1.f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        std::vector<float> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            Frames(1, 0.5f);
            seen.push_back(X(t));
        }
        // Exact comparison works because half-second steps and these positions are all exact in
        // binary.
        EXPECT_EQ(seen, c.values) << static_cast<int>(c.type) << " x" << c.loops;
        // The step callback runs for every loop including the last, the complete callback once for
        // the whole tween.
        EXPECT_EQ(steps, c.stepCompletes);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingAndCompleteStopsAtTheEndOfTheLoop) {
    auto& t = NewObject();
    int completes = 0;
    Tween tw = Tweens::LocalMoveX(t, 10.f, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo)
                   .OnComplete([&] { ++completes; });
    Frames(7, 0.5f);  // 3.5 s: on the way back in the fourth loop
    EXPECT_NEAR(X(t), 5.f, 1e-4);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(tw.CompletedLoops(), 3);
    // Endless loops have no total length, so the duration is infinite and must not be used as a
    // time to seek to.
    EXPECT_TRUE(std::isinf(tw.Duration()));
    tw.Complete();
    EXPECT_FLOAT_EQ(X(t), 0.f);  // the fourth loop runs backwards to the start
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, RelativeAndFrom) {
    auto& t = NewObject();
    t.setLocalPosition({2, 0, 0});
    // Relative makes 5 an offset: 2 + 5 = 7.
    Tweens::LocalMoveX(t, 5.f, 1.f).SetRelative();
    Frames(5, 0.25f);
    EXPECT_FLOAT_EQ(X(t), 7.f);

    // From swaps the ends: the given value becomes the start and the current value, 7, the end.
    Tweens::LocalMoveX(t, 10.f, 1.f).From();
    EXPECT_FLOAT_EQ(X(t), 10.f);  // written at once
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(X(t), 7.f);

    // With true the start is an offset from the current value, 7 + 3 = 10, and the tween returns
    // to 7.
    Tweens::LocalMoveX(t, 3.f, 1.f).From(true);
    EXPECT_FLOAT_EQ(X(t), 10.f);
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(X(t), 7.f);
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenItEnds) {
    auto& t = NewObject();
    bool started = false;
    Tweens::LocalMoveX(t, 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
    Frames(1, 0.25f);
    t.setLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    EXPECT_FALSE(started);
    // The delay is used up exactly here. The start callback fires and the start value is read, but
    // no time is left to move.
    Frames(1, 0.25f);
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(X(t), 4.f);
    Frames(1, 0.5f);
    // Halfway from 4 to 10. A start value read at creation would have given 5.
    EXPECT_NEAR(X(t), 7.f, 1e-4);
}

TEST_F(TweenTest, KillVersusComplete) {
    struct Fired {
        int complete = 0, kill = 0, update = 0;
    };
    auto& t = NewObject();
    Fired a, b;
    Tween ta = Tweens::LocalMoveX(t, 10.f, 1.f).OnComplete([&] { ++a.complete; }).OnKill([&] { ++a.kill; });
    Frames(1, 0.5f);
    float mid = X(t);
    ta.Kill();
    Frames(2, 0.5f);
    // A plain kill leaves the value where it was and fires only the kill callback.
    EXPECT_EQ(X(t), mid);
    EXPECT_EQ(a.complete, 0);
    EXPECT_EQ(a.kill, 1);
    EXPECT_FALSE(ta.IsActive());

    Tween tb = Tweens::LocalMoveX(t, 20.f, 1.f).OnComplete([&] { ++b.complete; }).OnKill([&] { ++b.kill; });
    EXPECT_EQ(Tweens::Kill(t, true), 1);  // completes it first, even before its first step
    EXPECT_EQ(X(t), 20.f);
    EXPECT_EQ(b.complete, 1);
    // Completing through a kill fires both callbacks, once each.
    EXPECT_EQ(b.kill, 1);
    EXPECT_FALSE(tb.IsActive());
    // Calls on a dead handle do nothing.
    tb.Kill(true);
    tb.Restart();
    EXPECT_EQ(b.complete, 1);
}

TEST_F(TweenTest, TargetDestroyedMidTweenStopsSilently) {
    auto& obj = engine::SceneObject::Create("gone");
    int calls = 0;
    Tween tw = Tweens::LocalMoveX(obj.transform(), 10.f, 1.f)
                   .OnUpdate([&] { ++calls; })
                   .OnComplete([&] { ++calls; })
                   .OnKill([&] { ++calls; });
    Frames(1, 0.25f);
    // The update callback has already counted the first frame. Starting again from 0 means that
    // any later call, even the kill callback, would show.
    calls = 0;
    engine::DestroyImmediate(&obj);
    engine::Engine::CollectGarbage();  // the memory is gone too
    EXPECT_FALSE(Tweens::IsTweening(tw.Target()));
    Frames(6, 0.25f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tw.IsActive());
    tw.Complete();  // no target to write to: nothing happens
    EXPECT_EQ(calls, 0);
}

// Has no behaviour of its own; it only gives a tween an owner that lives on a different object
// from the target.
class Owner : public engine::Component {};

TEST_F(TweenTest, DestroyingTheStarterKillsNothingAndSilencesItsCallbacks) {
    auto& target = NewObject("target");
    auto& starter = engine::SceneObject::Create("starter");
    Owner& owner = starter.AddComponent<Owner>();
    // Tells whether the component still exists. The plain reference above must not be used once
    // the object is destroyed.
    engine::Ref<Owner> ownerRef(owner);
    int calls = 0;
    Tweens::LocalMoveX(target, 10.f, 1.f).SetOwner(owner).OnComplete([&] { ++calls; });
    Frames(1, 0.25f);
    engine::Destroy(starter);
    Frames(1, 0.25f);  // gone at the end of this frame
    EXPECT_FALSE(ownerRef);
    Frames(2, 0.25f);
    EXPECT_EQ(X(target), 10.f);  // the tween ran to its end
    EXPECT_EQ(calls, 0);         // but its owner's callback did not run
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    auto& a = NewObject("a");
    auto& b = NewObject("b");
    Tweens::LocalMoveX(a, 10.f, 1.f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(b, 10.f, 1.f).SetEase(Ease::Linear).SetUnscaled();
    engine::Time::setTimeScale(0.f);
    // The unscaled tween advances 0.5 s from these frames while the scaled one gets no time at
    // all.
    Frames(2, 0.25f);
    EXPECT_EQ(X(a), 0.f);
    EXPECT_NEAR(X(b), 5.f, 1e-4);
    engine::Time::setTimeScale(2.f);
    Frames(1, 0.25f);
    // At scale 2 a frame of 0.25 s counts as 0.5 s, which is half of the tween.
    EXPECT_NEAR(X(a), 5.f, 1e-4);
}

TEST_F(TweenTest, ControlPauseRestartRewindGoto) {
    auto& t = NewObject();
    // Without auto-kill the tween outlives its end, which the checks after the restart by id
    // depend on.
    Tween tw = Tweens::LocalMoveX(t, 10.f, 1.f).SetEase(Ease::Linear).SetAutoKill(false).SetId("walk");
    Frames(1, 0.5f);
    tw.Pause();
    Frames(2, 0.5f);
    EXPECT_NEAR(X(t), 5.f, 1e-4);
    EXPECT_TRUE(Tweens::IsTweening(t));
    // The second argument leaves out paused tweens; without it a paused tween still counts.
    EXPECT_FALSE(Tweens::IsTweening(t, true));
    tw.Play();
    Frames(1, 0.25f);
    EXPECT_NEAR(X(t), 7.5f, 1e-4);
    EXPECT_NEAR(tw.Elapsed(), 0.75f, 1e-5);

    tw.Goto(0.2f);
    EXPECT_NEAR(X(t), 2.f, 1e-4);
    // Goto sets the time and leaves the tween paused, so the restart below also has to set it
    // playing.
    EXPECT_FALSE(tw.IsPlaying());
    tw.Rewind();
    EXPECT_EQ(X(t), 0.f);
    EXPECT_EQ(Tweens::Restart("walk"), 1);
    Frames(4, 0.5f);
    EXPECT_EQ(X(t), 10.f);
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_TRUE(tw.IsActive());  // auto-kill off: it stays until killed
    // A finished tween still held by its handle is active but no longer counts as tweening.
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_EQ(Tweens::Kill("walk"), 1);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, SpeedBasedZeroLengthAndGenericTweens) {
    auto& t = NewObject();
    Tween fast = Tweens::LocalMove(t, {6, 8, 0}, 5.f).SetSpeedBased().SetEase(Ease::Linear);  // 10 units
    Frames(1, 1.f);
    // The 5 is a speed here: the distance from the origin to (6, 8) is 10, which takes 2 s. The
    // frame runs first so that the tween has read its start value by then.
    EXPECT_NEAR(fast.Duration(), 2.f, 1e-5);
    EXPECT_NEAR(t.localPosition().y, 4.f, 1e-4);
    Tween back = Tweens::LocalMoveX(t, 0.f, 2.f).SetSpeedBased().From();  // from 0 back to 3 at 2 a second
    Frames(1, 0.1f);
    // The first tween is halfway, so x was 3 when this one was made; 3 units at 2 per second take
    // 1.5 s.
    EXPECT_NEAR(back.Duration(), 1.5f, 1e-4);
    back.Kill();

    int done = 0;
    // A zero duration still waits for the next frame, then writes its end and completes in that
    // one step.
    Tweens::LocalMoveX(t, -1.f, 0.f).OnComplete([&] { ++done; });
    Frames(1, 0.01f);
    // The first move is only 1.11 s into its 2 s and also drives x, so -1 holds only if the newer
    // tween writes last.
    EXPECT_EQ(X(t), -1.f);
    EXPECT_EQ(done, 1);

    engine::Color c = engine::Color::white();
    Tweens::To<engine::Color>([&] { return c; }, [&](engine::Color v) { c = v; }, engine::Color::clear(), 0.5f);
    std::vector<float> values;
    Tweens::Value(0.f, 2.2f, 0.5f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    bool called = false;
    Tweens::DelayedCall(0.3f, [&] { called = true; });
    Frames(1, 0.25f);
    EXPECT_FALSE(called);
    Frames(1, 0.25f);
    EXPECT_TRUE(called);
    EXPECT_EQ(c, engine::Color::clear());
    // Two frames, two calls: the setter is not called when the tween is made. The assert stops the
    // test before the indexing below if the count is off.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 1.1f, 1e-5);
    EXPECT_EQ(values[1], 2.2f);
}

TEST_F(TweenTest, RoutineWaitsForCompletionOrKill) {
    auto& t = NewObject();
    Tween a = Tweens::LocalMoveX(t, 1.f, 0.5f);
    Tween b = Tweens::LocalMoveY(t, 1.f, 10.f);
    std::vector<std::string> log;
    // The lambda captures nothing and takes what it needs as parameters, which the coroutine keeps
    // in its own frame. Captures would live in the temporary lambda, which is gone once this
    // statement ends. The log is passed by pointer and has to outlive the routine.
    engine::StartRoutine([](Tween a, Tween b, std::vector<std::string>* log) -> engine::Routine {
        co_await a;
        log->push_back("a done");
        co_await b.WaitForKill();
        log->push_back("b gone");
    }(a, b, &log));
    // Thirty frames of 1/60 s cover the 0.5 s of a, yet the routine has not resumed. It does so
    // within the next two frames.
    Frames(30);
    EXPECT_TRUE(log.empty());
    Frames(2);
    ASSERT_EQ(log.size(), 1u);
    // With 10 s to run, b is nowhere near its end, so only the kill can wake the routine.
    b.Kill();
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, CallbackErrorsAreLoggedAndOtherTweensRunOn) {
    engine::LogCapture capture;
    capture.Quiet();
    auto& t = NewObject();
    // Both tweens are due to end in the same frame, so an exception escaping from this callback
    // could cut short the work on the other one. It has to be caught and turned into an error log
    // entry.
    Tweens::LocalMoveX(t, 1.f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::LocalMoveY(t, 1.f, 0.1f);
    Frames(10);
    EXPECT_EQ(t.localPosition().y, 1.f);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "boom"));
}

}  // namespace
