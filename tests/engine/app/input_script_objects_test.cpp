// Input-script commands that address scene objects, wait for the game, and check it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/idle.h"
#include "engine/app/input_script.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/io/player_prefs.h"
#include "engine/ui/text.h"
#include "test_support.h"

using engine::InputScript;
using engine::InputScriptPlayer::failure;
using K = engine::InputScriptStep::Kind;

namespace {

// One script holds twelve commands, and steps[i] belongs to its line i + 1, since it has no blank
// or comment lines.
TEST(InputScriptObjects, ParsesAddressedCommands) {
    auto s = InputScript::Parse(
        "tap @Canvas/Play\npress @Knob 2\nmove @Bowl\ndrag @Spoon @Cup 0.5 2\ndrag 10 20 @Cup 0.3\n"
        "drag @Spoon 30 40 0.3 1\nwait-for Canvas/Popup 4\nwait-scene MapPage\nwait-idle 8\n"
        "expect-pref lockNum 2\nexpect-active Canvas/btnPlay\ndrag 1 2 3 4 0.5 1.5\n",
        "road.txt");
    ASSERT_TRUE(s.ok()) << s.errors[0];
    ASSERT_EQ(s.steps.size(), 12u);
    EXPECT_EQ(s.name, "road.txt");
    EXPECT_EQ(s.steps[0].path, "Canvas/Play");
    EXPECT_EQ(s.steps[1].finger, 2);
    EXPECT_EQ(s.steps[3].path, "Spoon");
    EXPECT_EQ(s.steps[3].path2, "Cup");
    EXPECT_FLOAT_EQ(s.steps[3].seconds, 0.5f);
    EXPECT_FLOAT_EQ(s.steps[3].hold, 2.f);
    EXPECT_FLOAT_EQ(s.steps[4].a, 10.f);
    EXPECT_EQ(s.steps[4].path2, "Cup");
    EXPECT_FLOAT_EQ(s.steps[5].c, 30.f);
    EXPECT_EQ(s.steps[6].kind, K::WaitFor);
    EXPECT_FLOAT_EQ(s.steps[6].seconds, 4.f);
    EXPECT_EQ(s.steps[7].name, "MapPage");
    EXPECT_FLOAT_EQ(s.steps[7].seconds, 10.f);  // the default time-out
    EXPECT_EQ(s.steps[9].value, "2");
    EXPECT_EQ(s.steps[10].kind, K::ExpectActive);
    EXPECT_FALSE(s.steps[11].addressed() && s.steps[11].path.empty() && s.steps[11].hold == 0);
    EXPECT_TRUE(s.steps[11].addressed());  // a held drag is played frame by frame
    EXPECT_FALSE(InputScript::Parse("drag 1 2 3 4 0.5\n").steps[0].addressed());

    // Each pair is a bad line and a part of the message it must give. The values sit just past a
    // limit where there is one: finger 10 where 9 is the highest, a hold of -2, a time-out of -1.
    const char* bad[][2] = {
        {"tap @", "expected: tap X Y or tap @PATH"},
        {"tap @A 3", "expected: tap"},
        {"press @A 10", "finger must be 0 to 9"},
        {"drag @A 1 x 0.5", "'x' is not a number"},
        {"drag @A @B", "expected: drag"},
        {"drag @A @B 1 -2", "HOLD must be 0 or more"},
        {"wait-for", "expected: wait-for PATH [SECONDS]"},
        {"wait-for A x", "time-out must be 0 or more"},
        {"wait-scene", "expected: wait-scene NAME"},
        {"wait-idle -1", "time-out must be 0 or more"},
        {"expect-pref key", "expected: expect-pref KEY VALUE"},
        {"expect-active", "expected: expect-active PATH"},
        {"frames 1e30", "whole number"},
    };
    for (auto& c : bad) {
        auto r = InputScript::Parse(std::string(c[0]) + "\n", "x.txt");
        ASSERT_EQ(r.errors.size(), 1u) << c[0];
        // rfind with position 0 can match at the start and nowhere else, so this checks that the
        // message begins with the script's name and line.
        EXPECT_EQ(r.errors[0].rfind("x.txt:1: ", 0), 0u) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c[1]), std::string::npos) << c[0] << " -> " << r.errors[0];
    }
}

// Plays scripts against a live scene and collects their failures and screenshot names in vectors,
// so that a failing script can be examined instead of ending the process.
class InputScriptObjectsPlay : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The handler captures this fixture and is held outside it, so TearDown has to replace it
        // before the fixture is destroyed.
        engine::InputScriptPlayer::SetFailureHandler([this](const std::string& f) { failures.push_back(f); });
    }
    void TearDown() override {
        // This handler prints the line and asks the app to quit with code 3, the code the exit
        // test at the end of the file expects.
        engine::InputScriptPlayer::SetFailureHandler([](const std::string& line) {
            std::fprintf(stderr, "%s\n", line.c_str());
            engine::App::QuitWithCode(3);
        });
        EngineTest::TearDown();
    }
    // Steps one frame at a time until the script ends or `frames` have passed; 240 frames are 4 s
    // at 60 a second, so a script that hangs cannot hang the test. A failed ASSERT returns from
    // this helper alone, not from the test that called it.
    void Play(const std::string& text, int frames = 240) {
        auto s = InputScript::Parse(text, "play.txt");
        ASSERT_TRUE(s.ok()) << s.errors[0];
        engine::InputScriptPlayer::Play(s, [this](const std::string& f) { shots.push_back(f); });
        for (int i = 0; i < frames && engine::InputScriptPlayer::playing(); ++i) Frames(1);
    }
    static std::string Label() {
        auto* o = engine::SceneObject::Find("Label");
        return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->text() : "";
    }
    std::vector<std::string> failures, shots;
};

TEST_F(InputScriptObjectsPlay, TapsReachButtonsByPathAndChecksPass) {
    engine::SceneManager::LoadSceneNow("UITest");
    engine::PlayerPrefs::SetInt("lives", 3);
    engine::PlayerPrefs::SetFloat("speed", 1.5f);
    engine::PlayerPrefs::SetString("name", "Mia");
    // ButtonA is tapped once and ButtonB twice, once by its path under Canvas and once by its bare
    // name. The label `A 1  B 2` therefore shows that both forms reach the same button. The three
    // preferences cover an int, a float and a string, each compared with the text in the script.
    Play("wait-for ButtonA 1\ntap @ButtonA\ntap @Canvas/ButtonB\ntap @ButtonB\nexpect-active Label\n"
         "expect-pref lives 3\nexpect-pref speed 1.5\nexpect-pref name Mia\nwait-idle 1\nwait-scene UITest 1\n"
         "screenshot done.png\n");
    // The streamed message is evaluated only when the check fails, so failures[0] is not read from
    // an empty vector.
    EXPECT_TRUE(failures.empty()) << failures[0];
    EXPECT_EQ(Label(), "A 1  B 2");
    EXPECT_EQ(shots, std::vector<std::string>{"done.png"});
    EXPECT_FALSE(engine::InputScriptPlayer::playing());
}

TEST_F(InputScriptObjectsPlay, FailuresNameTheLineAndStopTheScript) {
    // Scripts that go on after the failing line end with a tap on ButtonB, whose count in the
    // label would give away that the script had continued.
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"tap @ButtonA\ntap @Nowhere\ntap @ButtonB\n", "play.txt:2: no active object 'Nowhere'"},
        {"wait-for Nowhere 0.2\ntap @ButtonB\n", "play.txt:1: 'Nowhere' not active after 0.2 s"},
        {"wait-scene MapPage 0.2\n", "play.txt:1: scene 'MapPage' not active after 0.2 s (active: 'UITest')"},
        {"frames 2\nexpect-pref lives 4\n", "play.txt:2: expected preference 'lives' to be '4', it holds 3"},
        {"expect-pref missing 1\n", "play.txt:1: expected preference 'missing' to be '1', it holds no value"},
        {"expect-active Nowhere\n", "play.txt:1: expected 'Nowhere' to be active"},
        {"wait-idle 0.2\n", "play.txt:1: not idle after 0.2 s (the test keeps it busy)"},
        {"drag @ButtonA @Nowhere 0.2\n", "play.txt:1: no active object 'Nowhere'"},
    };
    // This condition holds for the whole loop, so `wait-idle 0.2` must run out of time, and its
    // text must turn up in the failure message. The returned number is the handle for taking it
    // away again.
    const int busy = engine::Idle::AddBusyCondition("the test keeps it busy", [] { return true; });
    for (const auto& c : cases) {
        // Each case begins with a reset engine and a newly loaded scene, so button counts from one
        // script do not reach the next. The list is cleared as well, because the handler only
        // appends to it.
        engine::Engine::Reset();
        engine::SceneManager::LoadSceneNow("UITest");
        engine::PlayerPrefs::SetInt("lives", 3);
        failures.clear();
        Play(c.script);
        ASSERT_EQ(failures.size(), 1u) << c.script;
        // The expected text has to stand at the start of the failure, line number included; more
        // may follow it.
        EXPECT_EQ(failures[0].rfind(c.message, 0), 0u) << failures[0];
        EXPECT_EQ(failure(), failures[0]);
        EXPECT_FALSE(engine::InputScriptPlayer::playing());
        // Nothing after the failing line ran.
        EXPECT_EQ(Label().find("B 1"), std::string::npos) << c.script;
    }
    engine::Idle::RemoveBusyCondition(busy);
}

// Records where finger 0 is on every frame it is down.
class FingerLog : public engine::Component {
public:
    // Not owned: the vector belongs to the test and must outlive the component's updates. It has
    // to be set before a finger goes down, as Update uses it without a null check.
    std::vector<engine::Vec2>* seen = nullptr;
    void Update() override {
        if (engine::Input::touchCount() > 0) seen->push_back(engine::Input::GetTouch(0).position);
    }
};

TEST_F(InputScriptObjectsPlay, HeldDragCirclesTheEndAndObjectEndsResolve) {
    std::vector<engine::Vec2> seen;
    engine::SceneManager::LoadSceneNow("UITest");
    engine::SceneObject::Create("Log").AddComponent<FingerLog>().seen = &seen;
    Frames(1);
    // The finger travels for 0.2 s and holds for 0.5 s: about 42 frames, some 30 of them in the
    // hold. The limits below (more than 30 seen, 25 near the end, 35 changes of position) leave
    // room for a few frames either way.
    Play("drag 100 100 300 100 0.2 0.5\n");
    ASSERT_TRUE(failures.empty());
    ASSERT_GT(seen.size(), 30u);  // 0.7 s at 60 frames a second
    EXPECT_NEAR(seen.front().x, 100.f, 0.01f);
    int nearEnd = 0, distinct = 0;
    engine::Vec2 last = seen.front();
    for (auto p : seen) {
        // The circling finger must stay within 2 units of the end on each axis, while still
        // changing its position from frame to frame.
        if (std::abs(p.x - 300.f) <= 2.f && std::abs(p.y - 100.f) <= 2.f) ++nearEnd;
        if (p.x != last.x || p.y != last.y) ++distinct;
        last = p;
    }
    EXPECT_GE(nearEnd, 25);       // the hold keeps the finger at the end...
    EXPECT_GE(distinct, 35);      // ...moving every frame
    // One more frame lets the release reach the input state before the touch count is read.
    Frames(1);
    EXPECT_EQ(engine::Input::touchCount(), 0);

    seen.clear();
    engine::Vec2 a, b;
    // The expected ends are asked for before the drag and then compared with the first and last
    // positions logged.
    ASSERT_TRUE(engine::InputScriptPlayer::ScreenPointOf("ButtonA", a));
    ASSERT_TRUE(engine::InputScriptPlayer::ScreenPointOf("ButtonB", b));
    EXPECT_GT(b.x, a.x);  // B stands right of A
    Play("drag @ButtonA @ButtonB 0.2\n");
    ASSERT_TRUE(failures.empty());
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.front().x, a.x, 0.01f);
    EXPECT_NEAR(seen.back().x, b.x, 0.01f);
    EXPECT_NEAR(seen.back().y, b.y, 0.01f);
}

TEST(InputScriptExit, FailedScriptEndsTheRunWithCodeThreeAfterTheScreenshot) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    fs::path dir = fs::temp_directory_path() / ("glacimo-script-exit-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before the run opens it.
    std::ofstream(dir / "fail.txt") << "frames 2\nwait-for Nowhere 0.1\ntap 1 1\n";
    engine::AppOptions o;
    o.headless = true;
    o.scene = "UITest";
    // The script fails after 2 frames and 0.1 s, long before 600 frames are over, so the frame
    // limit is not what ends this run.
    o.frames = 600;
    o.inputScript = (dir / "fail.txt").string();
    o.screenshot = (dir / "last.png").string();
    EXPECT_EQ(engine::App::Run(o), 3);
    EXPECT_TRUE(fs::exists(dir / "last.png"));
    fs::remove_all(dir);
}

}  // namespace
