// Multicast lists: removal by token and by handler, scene bindings kept by RemoveAllListeners.
#include "test_support.h"

using namespace engine;

namespace {

// Invokes events on small counting listeners and checks who is still called after a removal, a
// self-removal, RemoveAllListeners or a throw. Sink keeps the values it received, which tells
// which Invoke reached it.
struct Sink {
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
};

TEST(Events, RemoveByTokenAndByHandlerIdentity) {
    Event<int> ev;
    Sink a, b;
    int lambdaCalls = 0;
    int token = ev.AddListener([&](int) { ++lambdaCalls; });
    ev.AddListener(&a, &Sink::On);
    ev.AddListener(&b, &Sink::On);
    ev.Invoke(1);
    ev.RemoveListener(token);
    // Object and method are matched together: b uses the same method and stays, so it gets 1 and 2
    // while a gets only 1.
    ev.RemoveListener(&a, &Sink::On);
    ev.Invoke(2);
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(a.got, (std::vector<int>{1}));
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
}

TEST(Events, ListenerRemovingItselfDuringInvokeIsSafe) {
    Event<> ev;
    int calls = 0, token = 0;
    // The token is captured by reference because AddListener returns it after the lambda is built;
    // a copy would hold 0.
    token = ev.AddListener([&] { ++calls; ev.RemoveListener(token); });
    ev.AddListener([&] { ++calls; });
    ev.Invoke();
    ev.Invoke();
    // The first Invoke calls both listeners and the second only the one left: 2 + 1.
    EXPECT_EQ(calls, 3);
}

TEST(Events, SceneBindingsSurviveRemoveAllListeners) {
    SceneEvent<int> ev;
    int bound = 0, runtime = 0;
    ev.Bind([&](int) { ++bound; });
    ev.AddListener([&](int) { ++runtime; });
    ev.RemoveAllListeners();
    ev.Invoke(0);
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(runtime, 0);
}

TEST(Events, ThrowingListenerDoesNotStopTheOthers) {
    LogCapture cap;
    cap.Quiet();
    Event<> ev;
    int after = 0;
    ev.AddListener([] { throw std::runtime_error("listener fault"); });
    ev.AddListener([&] { ++after; });
    ev.Invoke();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "listener fault"));
}

}  // namespace
