/*
 * Tests the skeleton, armature and timeline players by stepping frames of a chosen length and
 * checking which events and callbacks have fired. The skeleton and armature tests mostly share one
 * small data set, parsed from JSON by the fixture. Timing checks stop shortly before and shortly
 * after the expected moment instead of exactly on it, so rounding in the summed frame times does
 * not decide the result.
 */
#include <gtest/gtest.h>

#include "engine/anim/armature_animation.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/timeline_player.h"
#include "test_support.h"

using namespace engine;

namespace {

// Data supplies a 1 s "wave", a 0.5 s "idle" and two slots, and the expected times and counts
// below follow from these. Make works for any component that has setSkeletonData.
class AnimTest : public testing_support::EngineTest {
protected:
    std::shared_ptr<SkeletonData> Data() {
        return SkeletonData::Parse("hero", R"({
            "animations": [ {"name": "wave", "duration": 1.0}, {"name": "idle", "duration": 0.5} ],
            "slots": [ {"name": "body", "size": [1, 2]}, {"name": "hat", "displays": ["a", "b"], "offset": [0, 1]} ] })");
    }
    template <class T>
    T& Make() {
        auto& a = SceneObject::Create("Hero").AddComponent<T>();
        a.setSkeletonData(Data());
        return a;
    }
};

TEST_F(AnimTest, DataFromJsonAndBadInput) {
    auto d = Data();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->animations().size(), 2u);
    EXPECT_FLOAT_EQ(d->FindAnimation("idle")->duration, 0.5f);
    EXPECT_EQ(d->FindAnimation("run"), nullptr);
    ASSERT_EQ(d->slots().size(), 2u);
    EXPECT_EQ(d->slots()[1].displays.size(), 2u);
    EXPECT_EQ(d->slots()[0].size, Vec2(1, 2));
    LogCapture log;
    log.Quiet();
    EXPECT_EQ(SkeletonData::Parse("broken", "{ not json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
    // Fields of the wrong kind once threw out of Parse; huge numbers were undefined casts.
    for (const char* bad : {R"({"name":5})", R"({"slots":[{"name":[]}]})"}) {
        log.Clear();
        EXPECT_EQ(SkeletonData::Parse("odd", bad), nullptr) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SkeletonData: 'odd' has a field of the wrong kind")) << bad;
    }
    auto huge = SkeletonData::Parse("huge", R"({"slots":[{"displayIndex":1e20, "swing":1e300}]})");
    ASSERT_TRUE(huge);
    // 1e20 does not fit an int and comes out as 1000000; a swing of 1e300 is beyond float and
    // falls back to the default.
    EXPECT_EQ(huge->slots()[0].displayIndex, 1000000);
    EXPECT_FLOAT_EQ(huge->slots()[0].swing, SkeletonSlotInfo{}.swing);
}

TEST_F(AnimTest, SkeletonTrackEventsFollowDurationsAndLooping) {
    auto& sk = Make<SkeletonAnimation>();
    std::vector<std::string> log;
    sk.state().Start.AddListener([&](TrackEntry& e) { log.push_back("start " + e.animationName()); });
    sk.state().Complete.AddListener([&](TrackEntry& e) { log.push_back("complete " + e.animationName()); });
    sk.state().End.AddListener([&](TrackEntry& e) { log.push_back("end " + e.animationName()); });

    sk.timeScale = 2;  // the 1 s wave lasts 0.5 s
    TrackEntry* e = sk.state().SetAnimation(0, "wave", false);
    ASSERT_TRUE(e);
    Frames(12, 0.04f);  // 0.48 s
    EXPECT_EQ(log, std::vector<std::string>{"start wave"});
    // Now 0.56 s have passed, or 1.12 s at double speed, which is beyond the end of the wave.
    Frames(2, 0.04f);
    EXPECT_EQ(log.back(), "complete wave");
    Frames(50, 0.04f);
    EXPECT_EQ(log.size(), 2u) << "a finished entry holds, completing once";

    sk.timeScale = 1;
    sk.state().SetAnimation(0, "idle", true);
    // 4.08 / 0.5 = 8.16, hence eight completions.
    Frames(102, 0.04f);  // 4.08 s of a 0.5 s loop
    int completes = static_cast<int>(std::count(log.begin(), log.end(), "complete idle"));
    EXPECT_EQ(completes, 8);
    EXPECT_EQ(std::count(log.begin(), log.end(), "end idle"), 0) << "looping never ends by itself";
    // Entries 0 and 1 are the start and completion of the wave. Its end is logged only when "idle"
    // replaces it, not when it completes.
    EXPECT_EQ(log[2], "end wave");

    LogCapture cap;
    cap.Quiet();
    // An unknown name gives null and leaves the current animation in place.
    EXPECT_EQ(sk.state().SetAnimation(0, "fly", false), nullptr);
    EXPECT_EQ(sk.state().GetCurrent(0)->animationName(), "idle");
}

TEST_F(AnimTest, SkeletonQueuedAnimationFollowsTheCurrent) {
    auto& sk = Make<SkeletonAnimation>();
    sk.state().SetAnimation(0, "wave", false);
    // The queued "idle" waits for the 1 s wave: at 0.96 s the wave is still current, at 1.04 s it
    // is not.
    sk.state().AddAnimation(0, "idle", true);
    Frames(24, 0.04f);  // 0.96 s
    EXPECT_EQ(sk.state().GetCurrent(0)->animationName(), "wave");
    Frames(2, 0.04f);
    EXPECT_EQ(sk.state().GetCurrent(0)->animationName(), "idle");
}

TEST_F(AnimTest, ArmatureCompletionAfterDurationLoopNeverCompletes) {
    auto& arm = Make<ArmatureAnimation>();
    EXPECT_EQ(arm.animationNames(), (std::vector<std::string>{"wave", "idle"}));
    int done = 0;
    ASSERT_TRUE(arm.Play("idle", 2, [&] { ++done; }));
    Frames(24, 0.04f);  // 0.96 s of 2 x 0.5 s
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(arm.isPlaying());
    Frames(2, 0.04f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(arm.isPlaying());
    EXPECT_TRUE(arm.isCompleted());

    // A completion callback may chain the next animation.
    arm.Play("wave", [&] { ++done; arm.Play("idle", 0); });
    // In 1.2 s the wave ends and its callback raises the count to 2 and starts "idle", whose
    // endless loop adds nothing more.
    Frames(30, 0.04f);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(arm.lastAnimationName(), "idle");
    Frames(200, 0.04f);
    EXPECT_EQ(done, 2) << "playTimes 0 loops for ever";

    // Replacing a play drops its callback; an unknown name plays nothing.
    arm.Play("wave", [&] { done += 100; });
    arm.Play("idle", 1);
    // 2 s would be long enough for the replaced wave to finish. The steps of 100 and 1000 tell a
    // wrongly fired callback apart from an ordinary completion.
    Frames(50, 0.04f);
    EXPECT_EQ(done, 2);
    LogCapture log;
    log.Quiet();
    EXPECT_FALSE(arm.Play("fly", [&] { done += 1000; }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fly"));
}

TEST_F(AnimTest, SlotsDrawOneQuadEachAndDisplayIndexHides) {
    auto& arm = Make<ArmatureAnimation>();
    // Collects what a view around the origin would draw and returns the number of entries, one for
    // each visible slot.
    auto count = [] {
        DrawList list;
        RenderView view;
        view.worldRect = Rect(-50, -50, 100, 100);
        RenderQueue::Collect(list, view);
        return list.size();
    };
    EXPECT_EQ(count(), 2u);
    SkeletonSlot* hat = arm.GetSlot("hat");
    ASSERT_TRUE(hat);
    // Index 1 swaps one picture of the hat for the other, so the count stays; -1 hides the hat and
    // leaves the body.
    hat->setDisplayIndex(1);
    EXPECT_EQ(count(), 2u);
    hat->setDisplayIndex(-1);
    EXPECT_EQ(count(), 1u);
    // While playing, the slots move.
    arm.Play("wave", 0);
    Frames(5);
    DrawList a, b;
    RenderView view;
    view.worldRect = Rect(-50, -50, 100, 100);
    RenderQueue::Collect(a, view);
    Frames(10);
    RenderQueue::Collect(b, view);
    // Equal sizes make the first vertex of both lists comparable; it has to differ after ten more
    // frames of playing.
    ASSERT_EQ(a.vertices().size(), b.vertices().size());
    EXPECT_NE(a.vertices()[0].position, b.vertices()[0].position);
}

// A tiny loop length (from a file) once meant billions of completions in one frame.
TEST_F(AnimTest, TinyLoopsInALongFrameEnd) {
    auto& sk = SceneObject::Create("Blink").AddComponent<SkeletonAnimation>();
    sk.setSkeletonData(SkeletonData::Parse("blink", R"({"animations": [{"name": "blink", "duration": 1e-20}]})"));
    int completes = 0;
    sk.state().Complete.AddListener([&](TrackEntry&) { ++completes; });
    ASSERT_TRUE(sk.state().SetAnimation(0, "blink", true));
    Frames(3, 0.5f);
    EXPECT_GT(completes, 0);
    // 1.5 s would hold 1.5e20 loops of this length. The test accepts at most 64 completions a
    // frame, 192 in all.
    EXPECT_LE(completes, 3 * 64);

    auto& tl = SceneObject::Create("Timeline").AddComponent<TimelinePlayer>();
    tl.duration = 1e-6f;
    tl.wrapMode = TimelineWrapMode::Loop;
    int hits = 0;
    tl.AddCallback(0.f, [&] { ++hits; });
    tl.Play();
    Frames(3, 0.5f);
    EXPECT_EQ(tl.state(), PlayState::Playing);
    // One hit may come from Play itself and three from each frame, ten in all, although 1.5 s
    // holds 1.5 million passes.
    EXPECT_LE(hits, 1 + 3 * 3);
}

TEST_F(AnimTest, TimelinePausesResumesAndStops) {
    auto& tl = SceneObject::Create("Timeline").AddComponent<TimelinePlayer>();
    tl.duration = 1;
    std::vector<float> hits;
    tl.AddCallback(0.5f, [&] { hits.push_back(tl.time()); });
    tl.AddCallback(0.f, [&] { hits.push_back(-1); });
    int stops = 0;
    tl.stopped.AddListener([&](TimelinePlayer&) { ++stops; });
    tl.Play();
    // The callback at time 0 fires inside Play, before a frame has run. Its -1 is a marker that no
    // real time can equal.
    EXPECT_EQ(hits, std::vector<float>{-1});
    Frames(10, 0.02f);
    tl.Pause();
    Frames(50, 0.02f);
    // Ten frames of 0.02 s give 0.2 s; the fifty frames spent paused add nothing.
    EXPECT_NEAR(tl.time(), 0.2f, 1e-4f);
    EXPECT_EQ(tl.state(), PlayState::Paused);
    tl.Resume();
    Frames(20, 0.02f);
    // 0.2 + 0.4 = 0.6 s, past the callback at 0.5 s. The next thirty frames lead past the duration
    // of 1 s, and the timeline stops by itself.
    EXPECT_EQ(hits.size(), 2u);
    Frames(30, 0.02f);
    EXPECT_EQ(tl.state(), PlayState::Stopped);
    EXPECT_EQ(stops, 1);

    tl.wrapMode = TimelineWrapMode::Loop;
    tl.Play();
    Frames(125, 0.02f);  // 2.5 passes
    // One marker is left from the first run, and the passes beginning at 0, 1 and 2 s add three.
    EXPECT_EQ(std::count(hits.begin(), hits.end(), -1.f), 4);
    EXPECT_EQ(tl.state(), PlayState::Playing);
    tl.Stop();
    // Looping raised no stop event, so the second one comes from the explicit Stop.
    EXPECT_EQ(stops, 2);
}

}  // namespace
