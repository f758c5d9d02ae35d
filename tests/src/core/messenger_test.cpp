/*
 * Exercises Messenger, a static event bus keyed by event name, together with its helper object and
 * the per-object MessengerBehaviour. Handlers run inside DispatchEvent, so results are checked
 * without stepping frames. The listeners of an event share one signature, and adding, removing or
 * dispatching with a different one throws and leaves the table as it was. An event's entry
 * disappears when its last listener is removed.
 */
#include "src/core/messenger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "src/core/messenger_behaviour.h"
#include "src/core/messenger_helper.h"
#include "test_support.h"

namespace {

// Its handlers append a text to calls, so one comparison covers how often they ran, in which order
// and with which arguments.
class Listener : public engine::Component {
public:
    std::vector<std::string> calls;
    void OnKey(const std::string& k) { calls.push_back("key:" + k); }
    // The string is taken by value here and by const reference in OnKey, yet both count as plain
    // string in a signature. std::to_string writes six decimals, so 0.5 is recorded as "0.500000".
    void OnProgress(std::string k, float p) { calls.push_back(k + "=" + std::to_string(p)); }
    void OnNone() { calls.push_back("none"); }
    void OnLean(engine::Vec3 v, bool right) { calls.push_back(std::to_string(v.x) + (right ? "R" : "L")); }
};

// Turns a thrown standard exception into its text. The result is empty when nothing was thrown, so
// a missing exception shows up as a failed text comparison.
template <class F>
std::string ThrownText(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

class MessengerTest : public testing_support::EngineTest {
protected:
    Listener& MakeListener(const std::string& name = "L") {
        return engine::SceneObject::Create(name).AddComponent<Listener>();
    }
};

TEST_F(MessengerTest, DispatchReachesListenersInOrderWithNormalisedArguments) {
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    Messenger::AddListener("event_set_progress_indicator_progress", &a, &Listener::OnProgress);
    Messenger::AddListener("event_set_progress_indicator_progress", &b, &Listener::OnProgress);
    // A string literal and a double reach a (string, float) listener.
    Messenger::DispatchEvent("event_set_progress_indicator_progress", "k", 0.5);
    std::string key = "j";
    Messenger::DispatchEvent("event_set_progress_indicator_progress", key, 0.25f);
    // The explicit types turn the int 1 into a float, so the listeners receive 1.000000.
    Messenger::DispatchEvent<std::string, float>("event_set_progress_indicator_progress", "i", 1);
    std::vector<std::string> want = {"k=0.500000", "j=0.250000", "i=1.000000"};
    EXPECT_EQ(a.calls, want);
    EXPECT_EQ(b.calls, want);

    Messenger::AddListener("EVENT_SHOW_LEAN", &a, &Listener::OnLean);
    Messenger::DispatchEvent("EVENT_SHOW_LEAN", engine::Vec3(2, 0, 0), true);
    EXPECT_EQ(a.calls.back(), "2.000000R");
}

TEST_F(MessengerTest, DispatchWithoutListenersDoesNothing) {
    EXPECT_NO_THROW(Messenger::DispatchEvent("event_popup"));
    EXPECT_NO_THROW(Messenger::DispatchEvent("event_show_progress_indicator", "k"));
    EXPECT_FALSE(Messenger::HasEventListener("event_popup"));
}

TEST_F(MessengerTest, MismatchedSignaturesThrowWithTheirTextsAndLeaveTheTable) {
    Listener& a = MakeListener();
    // This first listener fixes the signature of "E" as a single string; the calls below are
    // measured against it.
    Messenger::AddListener("E", &a, &Listener::OnKey);

    std::string addText = ThrownText([&] { Messenger::AddListener("E", &a, &Listener::OnProgress); });
    EXPECT_EQ(addText,
              "Attempting to add listener with inconsistent signature for event type E. Current listeners have "
              "type Callback<string> and listener being added has type Callback<string, float>");
    // Repeated because ThrownText yields the message but not the exception type. That it throws
    // again also shows the first failed attempt did not change the signature.
    EXPECT_THROW(Messenger::AddListener("E", &a, &Listener::OnProgress), Messenger::ListenerException);

    std::string removeText = ThrownText([&] { Messenger::RemoveListener("E", &a, &Listener::OnNone); });
    EXPECT_EQ(removeText,
              "Attempting to remove listener with inconsistent signature for event type E. Current listeners have "
              "type Callback<string> and listener being removed has type Callback");

    // The literal still counts as a string, so it is the extra float that makes the shapes differ.
    std::string castText = ThrownText([&] { Messenger::DispatchEvent("E", "k", 0.5f); });
    EXPECT_EQ(castText, "Broadcasting message \"E\" but listeners have a different signature than the broadcaster.");
    EXPECT_THROW(Messenger::DispatchEvent("E"), Messenger::BroadcastException);
    // An int is not silently taken for a string: the shape differs and it says so.
    EXPECT_THROW(Messenger::DispatchEvent("E", 3), Messenger::BroadcastException);

    // The first handler is still registered, exactly once.
    Messenger::DispatchEvent("E", "x");
    // A single entry shows that the failed add and remove changed nothing and that none of the
    // failed dispatches reached OnKey.
    EXPECT_EQ(a.calls, std::vector<std::string>{"key:x"});
}

TEST_F(MessengerTest, RemovalInsideDispatchOnlyAffectsLaterDispatches) {
    Listener& b = MakeListener();
    std::vector<std::string> order;
    // Removes the other listener while the dispatch that will reach it is still running.
    Messenger::Callback<> first = [&] {
        order.push_back("first");
        Messenger::RemoveListener("E", &b, &Listener::OnNone);
    };
    Messenger::AddListener("E", first);
    Messenger::AddListener("E", &b, &Listener::OnNone);
    Messenger::DispatchEvent("E");
    // The running dispatch still calls b, as if it worked on the list as it stood at the start.
    // The second dispatch finds b gone, so b stays at one call while the first handler reaches
    // two.
    EXPECT_EQ(b.calls.size(), 1u);
    Messenger::DispatchEvent("E");
    EXPECT_EQ(b.calls.size(), 1u);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(MessengerTest, DuplicatesRunTwiceAndTheLastRemovalDropsTheEntry) {
    Listener& a = MakeListener();
    Messenger::AddListener("E", &a, &Listener::OnNone);
    // The same object and method may be registered twice; there is no check for duplicates.
    Messenger::AddListener("E", &a, &Listener::OnNone);
    Messenger::DispatchEvent("E");
    EXPECT_EQ(a.calls.size(), 2u);

    // Takes away one of the two registrations, so the next dispatch adds a single call and the
    // total goes from 2 to 3.
    Messenger::RemoveListener("E", &a, &Listener::OnNone);
    Messenger::DispatchEvent("E");
    EXPECT_EQ(a.calls.size(), 3u);
    EXPECT_TRUE(Messenger::HasEventListener("E"));

    Messenger::RemoveListener("E", &a, &Listener::OnNone);
    EXPECT_FALSE(Messenger::HasEventListener("E"));
    // With the entry gone there is no signature to compare and nothing to remove, so a surplus
    // removal is silent.
    EXPECT_NO_THROW(Messenger::RemoveListener("E", &a, &Listener::OnNone));
    // A handler that was never added changes nothing.
    Messenger::AddListener("F", &a, &Listener::OnNone);
    Listener& other = MakeListener();
    // Same method but a different object: a handler matches on both, so the registration of a
    // stays.
    Messenger::RemoveListener("F", &other, &Listener::OnNone);
    EXPECT_TRUE(Messenger::HasEventListener("F"));
}

TEST_F(MessengerTest, LambdaHandlersAreRemovedThroughTheirCallback) {
    int n = 0;
    // Kept in a named Callback because the same callback has to be passed to RemoveListener later.
    Messenger::Callback<float> h = [&](float f) { n += static_cast<int>(f); };
    Messenger::AddListener("P", h);
    // This lambda has no name to remove it by, so it stays registered to the end of the test.
    Messenger::AddListener<float>("P", [&](float) { n += 100; });
    // The double is taken as a float. The handlers add 2 and 100, giving 102.
    Messenger::DispatchEvent("P", 2.0);
    EXPECT_EQ(n, 102);
    Messenger::RemoveListener("P", h);
    // Just the unnamed handler is left, so 102 grows by 100 to 202.
    Messenger::DispatchEvent("P", 2.0f);
    EXPECT_EQ(n, 202);
}

TEST_F(MessengerTest, CleanupKeepsOnlyPermanentEvents) {
    Listener& a = MakeListener();
    Messenger::AddListener("X", &a, &Listener::OnNone);
    Messenger::AddListener("Y", &a, &Listener::OnKey);
    // Marks the event name, not a single listener, as the thing that survives Cleanup.
    Messenger::MarkAsPermanent("X");
    Messenger::Cleanup();
    EXPECT_TRUE(Messenger::HasEventListener("X"));
    EXPECT_FALSE(Messenger::HasEventListener("Y"));
    // Components of the old scene unregistering afterwards raise nothing.
    EXPECT_NO_THROW(Messenger::RemoveListener("Y", &a, &Listener::OnKey));
    Messenger::DispatchEvent("X");
    EXPECT_EQ(a.calls, std::vector<std::string>{"none"});
}

TEST_F(MessengerTest, HelperSurvivesSceneLoadsAndEmptiesTheBusWhenDisabled) {
    Listener& a = MakeListener();
    Messenger::AddListener("E", &a, &Listener::OnNone);
    engine::Ref<MessengerHelper> helper = Messenger::messengerHelper();
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->gameObject().name(), "MessengerHelper");
    // Living in the persistent scene is what carries the helper across scene loads.
    EXPECT_TRUE(helper->gameObject().scene()->persistent());
    // Deactivating the helper's object empties the bus at once; no frame is needed.
    helper->gameObject().SetActive(false);
    EXPECT_FALSE(Messenger::HasEventListener("E"));
}

TEST_F(MessengerTest, HandlersOfDestroyedComponentsAreSkipped) {
    Listener& a = MakeListener();
    int n = 0;
    Messenger::AddListener("E", &a, &Listener::OnNone);
    Messenger::AddListener("E", [&] { ++n; });
    // The component goes away without unregistering, so its handler is still in the table when the
    // event is sent. Dispatch has to pass over it and go on to the lambda behind it.
    engine::DestroyImmediate(&a.gameObject());
    EXPECT_NO_THROW(Messenger::DispatchEvent("E"));
    EXPECT_EQ(n, 1);
}

TEST_F(MessengerTest, HandlerFailureStopsTheDispatchAndReachesTheSender) {
    int later = 0;
    Messenger::AddListener("E", [] { throw std::runtime_error("boom"); });
    Messenger::AddListener("E", [&] { ++later; });
    // The handler's own exception type arrives, not a Messenger exception, and the listener behind
    // it is not run.
    EXPECT_THROW(Messenger::DispatchEvent("E"), std::runtime_error);
    EXPECT_EQ(later, 0);
}

TEST_F(MessengerTest, BehaviourVariantFailsWithTheEventNameOnly) {
    auto& bus = engine::SceneObject::Create("bus").AddComponent<MessengerBehaviour>();
    int n = 0;
    bus.AddListener<std::string>("E", [&](const std::string&) { ++n; });
    bus.DispatchEvent("E", "a");
    EXPECT_EQ(n, 1);
    EXPECT_EQ(ThrownText([&] { bus.DispatchEvent("E", 1.f); }), "E");
    // The object keeps a table of its own, so an event registered there is unknown to the static
    // Messenger.
    EXPECT_FALSE(Messenger::HasEventListener("E"));
    bus.RemoveAllListeners();
    EXPECT_FALSE(bus.HasEventListener("E"));
}

}  // namespace
