/*
 * Drives sequences of tweens through simulated frames and checks when their items run, which
 * values they leave behind and who controls the nested parts. Callbacks append a label to a log
 * held by the fixture, and comparing that log with an expected list proves both the order and that
 * nothing fired twice. The remaining tests cover looping, nesting, killing by target, targets
 * destroyed midway and building that comes too late.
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
using engine::Sequence;
using engine::Tween;
namespace Tweens = engine::Tweens;

namespace {

class SequenceTest : public testing_support::EngineTest {
protected:
    engine::Transform& NewObject(const char* name = "obj") { return engine::SceneObject::Create(name).transform(); }
    std::vector<std::string> log;
    // The label is captured by value but the log through this, so a callback must not run after
    // the fixture is gone.
    std::function<void()> Note(std::string s) {
        return [this, s] { log.push_back(s); };
    }
    // A move to x 1, a scale joined to it, callbacks, an interval and a second move.
    Sequence Build(engine::Transform& t) {
        // The resulting timeline: A runs 0 to 1 with B beside it from 0 to 0.5, the interval fills
        // 1 to 1.5 and C runs 1.5 to 2.5. The inserted callback sits at its absolute time and does
        // not lengthen the sequence.
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear).OnStart(Note("A start")).OnComplete(Note("A end")))
            .Join(Tweens::ScaleX(t, 2.f, 0.5f).OnStart(Note("B start")).OnComplete(Note("B end")))
            .AppendCallback(Note("cb at 1"))
            .AppendInterval(0.5f)
            .Append(Tweens::LocalMoveX(t, 3.f, 1.f).SetEase(Ease::Linear).OnStart(Note("C start")).OnComplete(Note("C end")))
            .InsertCallback(0.25f, Note("cb at 0.25"))
            .OnComplete(Note("seq end"));
        return s;
    }
    const std::vector<std::string> kOrder = {"A start", "B start", "cb at 0.25", "B end", "A end",
                                             "cb at 1",  "C start", "C end",      "seq end"};
};

TEST_F(SequenceTest, ItemsRunInTimeOrderWhateverTheFrameLength) {
    for (float dt : {1.f / 60.f, 0.3f, 10.f}) {
        engine::Engine::Reset();
        log.clear();
        auto& t = NewObject();
        Sequence s = Build(t);
        EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
        // The added 2 matters for long frames: with dt 10, 3 / 10 truncates to 0 and no frame
        // would run. There a single step crosses the whole timeline and must still fire everything
        // in order.
        Frames(static_cast<int>(3.f / dt) + 2, dt);
        EXPECT_EQ(log, kOrder) << "frame " << dt;
        EXPECT_EQ(t.localPosition().x, 3.f);
        EXPECT_EQ(t.localScale().x, 2.f);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, LaterTweensStartFromWhereEarlierOnesLeftOff) {
    auto& t = NewObject();
    Build(t);
    Frames(1, 1.f);   // A done at x 1
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.f);
    Frames(1, 0.5f);  // the interval: C not started, nothing moves
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.f);
    Frames(1, 0.5f);  // half of C: from 1 to 3
    // This would be 1.5 if C had read its start value of 0 when the sequence was built.
    EXPECT_NEAR(t.localPosition().x, 2.f, 1e-5);
}

TEST_F(SequenceTest, RestartAndYoyoLoopsOfAWholeSequence) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        engine::Engine::Reset();
        log.clear();
        auto& t = NewObject();
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear))
            .Append(Tweens::LocalMoveX(t, 2.f, 1.f).SetEase(Ease::Linear))
            .AppendCallback(Note("end of pass"))
            .PrependCallback(Note("start of pass"))
            .SetLoops(2, type)
            .OnStepComplete(Note("loop"));
        std::vector<float> xs;
        for (int i = 0; i < 5; ++i) {
            Frames(1, 0.5f);
            xs.push_back(t.localPosition().x);
        }
        // 2.5 s in: restart is half-way along the first move again, yoyo half-way back along the second.
        EXPECT_NEAR(xs.back(), type == LoopType::Restart ? 0.5f : 1.5f, 1e-5);
        // Eight half-second frames in all make 4 s, exactly two passes of 2 s. Yoyo therefore
        // finishes back at 0.
        Frames(3, 0.5f);
        EXPECT_NEAR(t.localPosition().x, type == LoopType::Restart ? 2.f : 0.f, 1e-5);
        // Callbacks run whenever the timeline crosses them, backwards too.
        std::vector<std::string> expected =
            type == LoopType::Restart
                ? std::vector<std::string>{"start of pass", "end of pass", "loop", "start of pass", "end of pass", "loop"}
                : std::vector<std::string>{"start of pass", "end of pass", "loop", "start of pass", "loop"};
        // In the yoyo case "end of pass" appears once, because turning round at 2 s does not fire
        // it again, while "start of pass" runs a second time when the backward pass reaches 0.
        EXPECT_EQ(log, expected);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, NestedPrependAndInsert) {
    auto& t = NewObject();
    Sequence inner = Tweens::NewSequence();
    inner.Append(Tweens::LocalMoveY(t, 1.f, 0.5f)).AppendCallback(Note("inner end"));
    Sequence outer = Tweens::NewSequence();
    outer.Append(inner)
        .Prepend(Tweens::LocalMoveX(t, 4.f, 1.f).OnComplete(Note("prepended end")))
        .PrependInterval(0.5f)
        .Insert(0.f, Tweens::ScaleY(t, 3.f, 0.25f).OnComplete(Note("inserted end")))
        .PrependCallback(Note("first"));
    // Each prepend shifts what is already there. The inner sequence starts at 0, moves to 1 behind
    // the x move and to 1.5 behind the interval, and ends at 2. The insert at 0 comes after those
    // shifts, so it stays at 0.
    EXPECT_FLOAT_EQ(outer.Duration(), 2.f);
    EXPECT_TRUE(inner.IsNested());
    inner.Kill();  // a nested sequence is the outer one's to control
    EXPECT_TRUE(inner.IsActive());
    // At 0.75 s the x move is under way but the inner sequence has not begun, so y is untouched.
    Frames(1, 0.75f);
    EXPECT_EQ(t.localPosition().y, 0.f);
    Frames(4, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "inserted end", "prepended end", "inner end"}));
    EXPECT_EQ(t.localPosition().x, 4.f);
    EXPECT_EQ(t.localPosition().y, 1.f);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillByTargetReachesOnlySequencesGivenThatTarget) {
    auto& t = NewObject();
    Sequence plain = Tweens::NewSequence();
    Tween child = Tweens::LocalMoveX(t, 1.f, 1.f);
    plain.Append(child);
    Sequence aimed = Tweens::NewSequence();
    aimed.Append(Tweens::LocalMoveY(t, 1.f, 1.f)).SetTarget(t);
    // Only the sequence given t as its own target counts. The nested child also moves t but is not
    // reached, and it dies later together with its parent.
    EXPECT_EQ(Tweens::Kill(t), 1);
    EXPECT_TRUE(plain.IsActive());
    EXPECT_FALSE(aimed.IsActive());
    plain.Kill();
    EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, ADestroyedTargetSkipsItsTweenWhileTheSequenceRunsOn) {
    auto& gone = engine::SceneObject::Create("gone");
    auto& stays = NewObject("stays");
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(gone.transform(), 1.f, 1.f))
        .Append(Tweens::LocalMoveX(stays, 1.f, 1.f))
        .OnComplete(Note("done"));
    Frames(1, 0.5f);
    // Destroyed halfway through its move. The sequence still spends the full first second on it,
    // so the second move ends at 2 s, within the 2.5 s run here.
    engine::DestroyImmediate(&gone);
    engine::Engine::CollectGarbage();
    Frames(4, 0.5f);
    EXPECT_EQ(stays.localPosition().x, 1.f);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(SequenceTest, BuildingIsRefusedOnceStartedOrForATweenAlreadyNested) {
    engine::LogCapture capture;
    capture.Quiet();
    auto& t = NewObject();
    Tween a = Tweens::LocalMoveX(t, 1.f, 1.f);
    Sequence s1 = Tweens::NewSequence();
    s1.Append(a);
    Sequence s2 = Tweens::NewSequence();
    s2.Append(a);
    // The refused append leaves s2 empty and a still belongs to s1.
    EXPECT_FLOAT_EQ(s2.Duration(), 0.f);
    Frames(1);
    s1.Append(Tweens::LocalMoveY(t, 1.f, 1.f));
    EXPECT_FLOAT_EQ(s1.Duration(), 1.f);
    // One warning for each refusal: the tween already nested in s1, and the append after s1 had
    // started.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2);
}

}  // namespace
