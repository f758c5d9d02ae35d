// Messages by method name: overloads, object arguments, required receivers, return values.
#include "test_support.h"

using namespace engine;

namespace {

// Sends messages by name and checks which handlers run, through a shared log that the fixture
// clears before each test. A component class lists its handlers in a static Messages function,
// which ties a name to a member function. The engine then picks handlers by name and argument
// type, whether the call comes from SendMessage, InvokeByName or a delayed Invoke. Handlers log
// their own class or argument, so the log shows which one was chosen.
std::vector<std::string> g_calls;

struct Base : Component {
    static void Messages(MessageTable& t) { t.on("Ping", &Base::Ping); }
    void Ping() { g_calls.push_back("Base.Ping"); }
};

struct Receiver : Base {
    static void Messages(MessageTable& t) {
        // Static functions are not virtual and this one hides the base version, so the base
        // handlers have to be added by hand. Without this call "Ping" would not reach a Receiver.
        Base::Messages(t);
        // Three handlers share one name, and the type of the argument decides between them.
        t.on("Set", &Receiver::SetInt);
        t.on("Set", &Receiver::SetString);
        t.on("Set", &Receiver::SetFloat);
        t.on("OnHover", &Receiver::OnHover);
        t.on("ShowAds", &Receiver::ShowAds);
    }
    void SetInt(int v) { g_calls.push_back("int " + std::to_string(v)); }
    void SetString(const std::string& s) { g_calls.push_back("string " + s); }
    // Times ten and cut to an integer, which keeps one decimal without depending on float
    // formatting: 2.5 gives "float 25".
    void SetFloat(float f) { g_calls.push_back("float " + std::to_string(static_cast<int>(f * 10))); }
    void OnHover(Transform& t) { g_calls.push_back("hover " + t.gameObject().name()); }
    // The result depends on the argument, so the test can see both true and false come back
    // through the call by name.
    bool ShowAds(int type) { return type == 2722; }
};

struct Other : Component {
    static void Messages(MessageTable& t) { t.on("Ping", &Other::Ping); }
    void Ping() { g_calls.push_back("Other.Ping"); }
};

class Messages : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(Messages, ReachEveryComponentInOrderIncludingInheritedHandlers) {
    SceneObject& o = SceneObject::Create("o");
    o.AddComponent<Receiver>();
    o.AddComponent<Other>();
    o.SendMessage("Ping");
    // The order is that in which the components were added. The Receiver logs "Base.Ping" because
    // it inherits that handler.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Base.Ping", "Other.Ping"}));
}

TEST_F(Messages, OverloadIsChosenByArgumentType) {
    SceneObject& o = SceneObject::Create("o");
    o.AddComponent<Receiver>();
    struct Case {
        Value arg;
        std::string expect;
    };
    std::vector<Case> cases = {
        {Value(3), "int 3"},
        {Value(std::string("a")), "string a"},
        {Value("literal"), "string literal"},  // const char* reaches the string handler
        {Value(1.5), "float 15"},              // a double literal reaches the float handler
        {Value(2.5f), "float 25"},
    };
    for (auto& c : cases) {
        g_calls.clear();
        o.SendMessage("Set", c.arg);
        // Exactly one entry means that a single overload ran, not every handler registered as
        // "Set". It also guards the index below.
        ASSERT_EQ(g_calls.size(), 1u) << c.expect;
        EXPECT_EQ(g_calls[0], c.expect);
    }
}

TEST_F(Messages, ObjectArgumentsMatchByDynamicType) {
    SceneObject& o = SceneObject::Create("o");
    o.AddComponent<Receiver>();
    SceneObject& tool = SceneObject::Create("tool");
    o.SendMessage("OnHover", Value(tool.transform()));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"hover tool"}));
    g_calls.clear();
    o.SendMessage("OnHover", Value(tool));  // a scene object is not a Transform: no match, no error
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Messages, MissingReceiverIsSilentUnlessRequired) {
    LogCapture cap;
    cap.Quiet();
    SceneObject& o = SceneObject::Create("o");
    o.AddComponent<Other>();
    o.SendMessage("Nobody");
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    // Same unknown name as before, but this option turns the silent miss into a logged error that
    // contains the name.
    o.SendMessage("Nobody", SendMessageOptions::RequireReceiver);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Nobody"));
}

TEST_F(Messages, InvokeByNameReturnsTheHandlersValue) {
    SceneObject& o = SceneObject::Create("[AdsManager]");
    o.AddComponent<Receiver>();
    Value r = o.InvokeByName("ShowAds", Value(2722));
    // as gives a pointer that is null when the value does not hold that type, so it is checked
    // before it is read.
    ASSERT_NE(r.as<bool>(), nullptr);
    EXPECT_TRUE(*r.as<bool>());
    EXPECT_FALSE(*o.InvokeByName("ShowAds", Value(2720)).as<bool>());
}

TEST_F(Messages, InvokeCallsANamedHandlerAfterItsDelayAndCanBeCancelled) {
    SceneObject& o = SceneObject::Create("o");
    auto& r = o.AddComponent<Receiver>();
    // After 0.4 seconds the delay of 0.5 has not passed and nothing is logged; at 0.6 the handler
    // has run once.
    r.Invoke("Ping", 0.5f);
    EXPECT_TRUE(r.IsInvoking("Ping"));
    Engine::StepSeconds(0.4f);
    EXPECT_TRUE(g_calls.empty());
    Engine::StepSeconds(0.2f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Base.Ping"}));
    r.Invoke("Ping", 0.1f);
    r.CancelInvoke("Ping");
    EXPECT_FALSE(r.IsInvoking("Ping"));
    Engine::StepSeconds(0.5f);
    // Still the one entry from the first Invoke: the second was cancelled before its 0.1 seconds
    // passed, and waiting 0.5 shows it does not fire late.
    EXPECT_EQ(g_calls.size(), 1u);
}

}  // namespace
