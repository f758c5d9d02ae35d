// Refs, destruction and routines stopping with their owner.
#include "test_support.h"

using namespace engine;

namespace {

// Destroys objects and components in different ways and checks when references, routines and
// listeners let go of them. A Ref reads empty once its target is destroyed, while the memory
// itself stays until the end of the frame. Tests therefore hold a Ref to watch the destruction and
// step the engine to let it finish.
struct Counter : Component {
    int updates = 0;
    int destroyed = 0;
    void Update() override { ++updates; }
};

using Lifetime = testing_support::EngineTest;

TEST_F(Lifetime, RefReadsEmptyAfterDeferredDestroyAtEndOfFrame) {
    SceneObject& o = SceneObject::Create("o");
    Ref<Counter> c(o.AddComponent<Counter>());
    Ref<SceneObject> ro(o);
    Destroy(o);
    EXPECT_TRUE(c);  // still there until the end of the frame
    Engine::Step(1.f / 60);
    EXPECT_FALSE(c);
    EXPECT_FALSE(ro);
    EXPECT_EQ(SceneObject::Find("o"), nullptr);
}

TEST_F(Lifetime, DestroyImmediateIsGoneAtOnceButMemoryStaysValidThisFrame) {
    SceneObject& o = SceneObject::Create("o");
    SceneObject& child = SceneObject::Create("child", &o.transform());
    Ref<SceneObject> rc(child);
    // A raw pointer, since a Ref would read empty after the destruction and could not show the
    // alive flag. It must not be used after the Step below.
    Counter* raw = &child.AddComponent<Counter>();
    DestroyImmediate(&o);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(raw->alive());  // readable: freed only at the end of the frame
    Engine::Step(1.f / 60);
}

TEST_F(Lifetime, TimedDestroyWaitsInGameTime) {
    SceneObject& o = SceneObject::Create("o");
    Ref<SceneObject> r(o);
    Destroy(o, 0.5f);
    Engine::StepSeconds(0.4f);
    EXPECT_TRUE(r);
    Time::setTimeScale(0);
    // Adds nothing to the 0.4 seconds counted so far. The 0.2 seconds after the clock resumes
    // bring the total to 0.6, past the delay of 0.5.
    Engine::StepSeconds(2.f);
    EXPECT_TRUE(r);  // frozen clock
    Time::setTimeScale(1);
    Engine::StepSeconds(0.2f);
    EXPECT_FALSE(r);
}

TEST_F(Lifetime, DestroyedComponentLeavesTheObject) {
    SceneObject& o = SceneObject::Create("o");
    Counter& c = o.AddComponent<Counter>();
    Destroy(c);
    Engine::Step(1.f / 60);
    EXPECT_EQ(o.GetComponent<Counter>(), nullptr);
}

TEST_F(Lifetime, RoutinesStopWhenOwnerIsDeactivatedOrDestroyed) {
    int ticks = 0;
    // Captures live in the lambda object, not in the coroutine frame, so the lambda has to be a
    // named local that outlives every resume of its routines.
    auto loop = [&ticks]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    SceneObject& a = SceneObject::Create("a");
    a.AddComponent<Counter>().StartCoroutine(loop());
    SceneObject& b = SceneObject::Create("b");
    b.AddComponent<Counter>().StartCoroutine(loop());
    Engine::StepFrames(2);
    EXPECT_EQ(ticks, 6);  // 2 first runs + 2 frames x 2
    a.SetActive(false);
    Destroy(b);
    Engine::StepFrames(3);
    EXPECT_EQ(ticks, 7);  // b ran once more in the frame it was destroyed; a stopped at once
}

TEST_F(Lifetime, StopCoroutineFromInsideItself) {
    SceneObject& o = SceneObject::Create("o");
    Counter& c = o.AddComponent<Counter>();
    // Declared ahead of the body, which captures it by reference and reads it only when resumed.
    RoutineHandle h;
    int after = 0;
    auto body = [&]() -> Routine {
        // This wait is needed: StartCoroutine runs the body up to here before it returns, so h is
        // not assigned until then.
        co_await NextFrame();
        c.StopCoroutine(h);
        // StopCoroutine returns to the body, which runs on to this wait and is never resumed, so
        // after stays 0.
        co_await NextFrame();
        ++after;
    };
    h = c.StartCoroutine(body());
    EXPECT_TRUE(h.running());
    Engine::StepFrames(3);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(after, 0);
}

TEST_F(Lifetime, EventListenerOfDestroyedObjectIsSkipped) {
    struct Listener : Component {
        int calls = 0;
        void On(int) { ++calls; }
    };
    Event<int> ev;
    SceneObject& o = SceneObject::Create("o");
    auto& l = o.AddComponent<Listener>();
    ev.AddListener(&l, &Listener::On);
    ev.Invoke(1);
    EXPECT_EQ(l.calls, 1);
    DestroyImmediate(&o);
    ev.Invoke(2);  // must not touch the dead listener
    // The entry of the destroyed listener no longer counts, though nobody called RemoveListener.
    EXPECT_EQ(ev.listenerCount(), 0);
    Engine::Step(1.f / 60);
}

TEST_F(Lifetime, PersistentObjectsSurviveSceneLoads) {
    SceneManager::Register("A", [] { SceneObject::Create("inA"); });
    SceneManager::Register("B", [] {});
    SceneManager::LoadSceneNow("A");
    SceneObject& keep = SceneObject::Create("[Keep]");
    // Takes the object out of the fate of scene A. The object "inA" is the counterpart: it gets no
    // such call and goes when B is loaded.
    DontDestroyOnLoad(keep);
    Ref<SceneObject> rk(keep);
    Ref<SceneObject> ra(SceneObject::Find("inA"));
    SceneManager::LoadSceneNow("B");
    Engine::Step(1.f / 60);
    EXPECT_TRUE(rk);
    EXPECT_FALSE(ra);
    EXPECT_EQ(SceneObject::Find("[Keep]"), rk.get());
}

}  // namespace
