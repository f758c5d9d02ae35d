// Routine waits under the game clock.
#include "test_support.h"

using namespace engine;

namespace {

struct Host : Component {};

using Routines = testing_support::EngineTest;

// One unscaled second runs while the time scale is 0, so only the real-time wait of 0.5 s ends.
// Once the scale is back at 1, the scaled wait still needs its full 0.5 s: 0.45 s is too short,
// 0.55 s is enough.
TEST_F(Routines, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    Host& h = SceneObject::Create("h").AddComponent<Host>();
    bool scaled = false, real = false;
    // The flag is passed as a parameter because parameters live on in the coroutine frame. A
    // capture would live in this temporary closure, which is gone when the statement ends, while
    // the routine still waits.
    h.StartCoroutine([](bool& f) -> Routine { co_await WaitSeconds(0.5f); f = true; }(scaled));
    h.StartCoroutine([](bool& f) -> Routine { co_await WaitRealSeconds(0.5f); f = true; }(real));
    Time::setTimeScale(0);
    Engine::StepSeconds(1.f);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::setTimeScale(1);
    Engine::StepSeconds(0.45f);
    EXPECT_FALSE(scaled);
    Engine::StepSeconds(0.1f);
    EXPECT_TRUE(scaled);
}

TEST_F(Routines, WaitUntilChildRoutinesAndAsyncOperations) {
    Host& h = SceneObject::Create("h").AddComponent<Host>();
    std::vector<std::string> log;
    bool flag = false;
    auto op = std::make_shared<AsyncOperation>();
    auto child = [&]() -> Routine {
        log.push_back("child start");
        co_await WaitSeconds(0.1f);
        log.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        co_await child();
        log.push_back("after child");
        co_await WaitUntil([&] { return flag; });
        log.push_back("after flag");
        co_await *op;
        log.push_back("after op");
    };
    h.StartCoroutine(parent());
    // StartCoroutine runs the body at once up to its first wait, through the nested child, so this
    // entry is there before any step.
    EXPECT_EQ(log, (std::vector<std::string>{"child start"}));
    Engine::StepSeconds(0.2f);
    EXPECT_EQ(log.back(), "after child");
    flag = true;
    Engine::StepFrames(2);
    EXPECT_EQ(log.back(), "after flag");
    op->Complete();
    Engine::StepFrames(1);
    EXPECT_EQ(log.back(), "after op");
}

TEST_F(Routines, ExceptionInsideARoutineIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture cap;
    cap.Quiet();
    Host& h = SceneObject::Create("h").AddComponent<Host>();
    int other = 0;
    h.StartCoroutine([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("bad step");
    }());
    h.StartCoroutine([](int& n) -> Routine { for (;;) { ++n; co_await NextFrame(); } }(other));
    Engine::StepFrames(3);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "bad step"));
    // One count comes from the start and three from the frames, so the throw in the first frame
    // did not stop this loop.
    EXPECT_EQ(other, 4);
}

TEST_F(Routines, MainThreadQueueRunsPostedWorkBeforeUpdate) {
    int n = 0;
    MainThreadQueue::Post([&] { ++n; });
    EXPECT_EQ(n, 0);
    Engine::Step(1.f / 60);
    EXPECT_EQ(n, 1);
}

}  // namespace
