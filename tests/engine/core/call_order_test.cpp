// The call order the game relies on, one test per rule.
#include <string>
#include <vector>

#include "test_support.h"

using namespace engine;

namespace {

// Recorder components write every engine callback into one shared log, and the tests compare that
// log with the order the game relies on. A test builds its objects, steps the engine by hand and
// drains the log with Take, so a later check sees only what came after the last drain. Objects,
// coroutines and scene listeners share the log, so its order is the true order of calls between
// them. The fixture empties it before each test so that nothing carries over.
std::vector<std::string> g_log;

class Recorder : public Component {
public:
    // Read anew at each call, so an entry shows the id held at that moment. A test that sets it
    // after AddComponent can tell whether Awake ran before or after the assignment.
    std::string id = "R";
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

class CallOrder : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
    // Copies the log before clearing it. Calling it and dropping the result discards the entries
    // made by setup.
    static std::vector<std::string> Take() {
        auto v = g_log;
        g_log.clear();
        return v;
    }
};

using V = std::vector<std::string>;

TEST_F(CallOrder, AwakeAndOnEnableRunInsideAddComponentWhenActive) {
    SceneObject& o = SceneObject::Create("o");
    o.AddComponent<Recorder>();
    EXPECT_EQ(Take(), (V{"R.Awake", "R.OnEnable"}));

    SceneObject& off = SceneObject::Create("off");
    // Deactivated before the component is added, otherwise Awake would run inside AddComponent and
    // log "R" instead of "X".
    off.SetActive(false);
    off.AddComponent<Recorder>().id = "X";
    EXPECT_TRUE(Take().empty());  // waits for activation
    off.SetActive(true);
    EXPECT_EQ(Take(), (V{"X.Awake", "X.OnEnable"}));  // fields set before activation are seen
}

TEST_F(CallOrder, StartIsDeferredToBeforeTheFirstUpdate) {
    SceneObject& o = SceneObject::Create("o");
    o.AddComponent<Recorder>();
    Take();
    Engine::Step(1.f / 60);
    V got = Take();
    // Stops the test before a short log is indexed. LateUpdate also lands in this frame, so the
    // size is a lower bound and only the first two entries are checked.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "R.Start");
    EXPECT_EQ(got[1], "R.Update");
    Engine::Step(1.f / 60);
    got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "R.Start"), 0);
}

TEST_F(CallOrder, StartedRoutineRunsSynchronouslyToFirstWait) {
    SceneObject& o = SceneObject::Create("o");
    auto& r = o.AddComponent<Recorder>();
    Take();
    auto body = []() -> Routine {
        g_log.push_back("before");
        co_await NextFrame();
        g_log.push_back("after");
    };
    r.StartCoroutine(body());
    EXPECT_EQ(Take(), (V{"before"}));
    Engine::Step(1.f / 60);
    V got = Take();
    // Searched for, not compared whole, because the same frame also logs the recorder's own Start,
    // Update and LateUpdate.
    EXPECT_NE(std::find(got.begin(), got.end(), "after"), got.end());
}

TEST_F(CallOrder, FramePhasesRunInOrder) {
    // The fixed step equals the frame step, so the measured frame holds exactly one FixedUpdate.
    Time::setFixedDeltaTime(1.f / 60);
    SceneObject& o = SceneObject::Create("o");
    auto& r = o.AddComponent<Recorder>();
    Engine::Step(1.f / 60);  // Start
    auto body = []() -> Routine {
        for (;;) {
            co_await NextFrame();
            g_log.push_back("routine");
        }
    };
    auto eof = []() -> Routine {
        for (;;) {
            co_await WaitEndOfFrame();
            g_log.push_back("endOfFrame");
        }
    };
    // Both routines run to their first wait here and log nothing, since each push comes after its
    // co_await. Their first entries fall in the measured frame.
    r.StartCoroutine(body());
    r.StartCoroutine(eof());
    Take();
    Engine::Step(1.f / 60);
    EXPECT_EQ(Take(), (V{"R.FixedUpdate", "R.Update", "routine", "R.LateUpdate", "endOfFrame"}));
}

TEST_F(CallOrder, NoFixedStepsAtTimeScaleZero) {
    SceneObject::Create("o").AddComponent<Recorder>();
    Engine::Step(1.f / 60);
    Take();
    // Frames go on at time scale zero while game time stands still: ten frames give ten Updates
    // and no fixed step.
    Time::setTimeScale(0);
    Engine::StepFrames(10);
    V got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "R.FixedUpdate"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "R.Update"), 10);
}

TEST_F(CallOrder, SceneLoadDestroysOldBuildsNewNotifiesThenStartsNextFrame) {
    SceneManager::Register("A", [] { SceneObject::Create("a").AddComponent<Recorder>().id = "A"; });
    SceneManager::Register("B", [] { SceneObject::Create("b").AddComponent<Recorder>().id = "B"; });
    SceneManager::LoadSceneNow("A");
    SceneManager::sceneLoaded().AddListener([](Scene& s) { g_log.push_back("loaded " + s.name()); });
    Engine::Step(1.f / 60);
    Take();
    // Only requests the load. Scene A still gets its normal calls in the next step, and the swap
    // comes at the end of that step.
    SceneManager::LoadScene("B");
    EXPECT_TRUE(Take().empty());  // at the end of the frame, not inside the call
    Engine::Step(1.f / 60);
    V got = Take();
    V expectTail{"A.OnDisable", "A.OnDestroy", "B.Awake", "B.OnEnable", "loaded B"};
    ASSERT_GE(got.size(), expectTail.size());
    // A's ordinary frame calls come first in the log, so only the last five entries are compared.
    // The size check above keeps the iterator from moving before the start of the vector.
    EXPECT_EQ(V(got.end() - static_cast<long>(expectTail.size()), got.end()), expectTail);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
    Engine::Step(1.f / 60);
    got = Take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], "B.Start");
}

TEST_F(CallOrder, AsyncLoadCompletesOverFrames) {
    SceneManager::Register("A", [] {});
    SceneManager::Register("B", [] { SceneObject::Create("b"); });
    SceneManager::LoadSceneNow("A");
    auto op = SceneManager::LoadSceneAsync("B");
    // One step is not enough to finish the load, and A stays the active scene meanwhile. The two
    // steps after it complete the operation, and finding "b" shows that the builder of B has run.
    Engine::Step(1.f / 60);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
    Engine::StepFrames(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
    EXPECT_NE(SceneObject::Find("b"), nullptr);
}

struct ThrowingComponent : Component {
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(CallOrder, AFaultyHandlerIsLoggedAndTheFrameGoesOn) {
    LogCapture cap;
    cap.Quiet();
    // Created before the good object, so its Update throws ahead of the recorder's. Two recorded
    // Updates in two frames show that the exception ends neither the pass nor the loop.
    SceneObject::Create("bad").AddComponent<ThrowingComponent>();
    SceneObject::Create("good").AddComponent<Recorder>();
    Engine::StepFrames(2);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "R.Update"), 2);
}

TEST_F(CallOrder, BuildScopeDefersAwakeUntilTheTreeIsComplete) {
    Templates::Register("T", [](Transform* parent) -> SceneObject& {
        SceneObject& root = SceneObject::Create("root", parent);
        root.AddComponent<Recorder>().id = "Root";  // field set after AddComponent, before Awake
        SceneObject& child = SceneObject::Create("child", &root.transform());
        child.AddComponent<Recorder>().id = "Child";
        return root;
    });
    Instantiate(Templates::Find("T"));
    // Nothing wakes while the builder runs, so both ids are already set. The parent then gets
    // Awake and OnEnable before the child gets either.
    EXPECT_EQ(Take(), (V{"Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"}));
}

}  // namespace
