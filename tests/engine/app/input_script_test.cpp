/*
 * Follows input scripts from text to play. Parsing turns each command into a step that remembers
 * its line, or into an error, and a script with an error is not ok as a whole. The parse tests
 * need no engine; the play tests hand a script to the player together with a callback for
 * screenshots and then advance frames, because steps take effect as frames pass. Touches, tilt and
 * the quit request are read back from the engine's shared state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input_script.h"
#include "engine/input/input.h"
#include "test_support.h"

using engine::InputScript;
using K = engine::InputScriptStep::Kind;

TEST(InputScriptParse, ReadsEveryCommand) {
    auto s = InputScript::Parse(
        "# a comment\n"
        "tap 100 200\n"
        "\n"
        "drag 1 2 3 4 0.5   # trailing comment\n"
        "press 5 6 2\nmove 7 8 2\nrelease 2\n"
        "tilt 0 -1 0.5\nback\nscroll 0 -3\nfocus 0\nwait 1.5\nframes 3\n"
        "screenshot out/shot.png\nquit\n");
    ASSERT_TRUE(s.ok()) << s.errors[0];
    std::vector<K> kinds;
    for (auto& st : s.steps) kinds.push_back(st.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Tap, K::Drag, K::Press, K::Move, K::Release, K::Tilt, K::Back, K::Scroll, K::Focus,
                                     K::Wait, K::Frames, K::Screenshot, K::Quit}));
    EXPECT_EQ(s.steps[0].line, 2);
    EXPECT_EQ(s.steps[1].line, 4);
    // The drag's seconds are read as 0.5 although a comment follows on the same line.
    EXPECT_FLOAT_EQ(s.steps[1].e, 0.5f);
    EXPECT_EQ(s.steps[2].finger, 2);
    EXPECT_FLOAT_EQ(s.steps[5].b, -1.f);
    EXPECT_EQ(s.steps[11].file, "out/shot.png");
}

TEST(InputScriptParse, EveryBadLineIsReportedAndTheScriptRefused) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"tap 100", "expected: tap X Y"},
        {"tap 1 2 3", "expected: tap X Y"},
        {"tap 10 abc", "'abc' is not a number"},
        {"drag 1 2 3 4", "expected: drag X1 Y1 X2 Y2 SECONDS"},
        {"drag 1 2 3 4 -1", "0 or more seconds"},
        {"press 1 2 12", "finger must be 0 to 9"},
        {"release x", "finger must be 0 to 9"},
        {"wait -2", "0 or more seconds"},
        {"wait nan", "is not a number"},
        {"frames 1.5", "whole number"},
        {"screenshot", "expected: screenshot FILE"},
        {"focus 2", "0 or 1"},
    };
    for (const auto& c : cases) {
        auto s = InputScript::Parse(std::string("tap 1 1\n") + c.line + "\n", "play.txt");
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_EQ(s.errors[0].rfind("play.txt:2: ", 0), 0u) << s.errors[0];
        EXPECT_NE(s.errors[0].find(c.message), std::string::npos) << c.line << " -> " << s.errors[0];
        EXPECT_FALSE(s.ok());
    }
    auto two = InputScript::Parse("bad\ntap 1 1\nworse 2\n", "x");
    EXPECT_EQ(two.errors.size(), 2u);
    // A file that cannot be opened comes back as an error in the script, the same way as a bad
    // line.
    auto missing = InputScript::LoadFile("/nonexistent/script.txt");
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].find("cannot read"), std::string::npos);
}

class InputScriptPlay : public testing_support::EngineTest {};

TEST_F(InputScriptPlay, StepsRunInOrderAndScreenshotsWaitForTheInputBefore) {
    std::vector<std::string> shots;
    std::vector<int> touchesAtShot;
    auto script = InputScript::Parse("press 100 200\nframes 5\nscreenshot held.png\nrelease\nscreenshot up.png\ntilt 0 0 -1\nquit\n");
    ASSERT_TRUE(script.ok());
    // The callback notes the touch count at the moment a shot is asked for. Counts of 1 and then 0
    // show that the press was still held for the first shot and the release had arrived before the
    // second.
    engine::InputScriptPlayer::Play(script, [&](const std::string& f) {
        shots.push_back(f);
        touchesAtShot.push_back(engine::Input::touchCount());
    });
    EXPECT_TRUE(engine::InputScriptPlayer::playing());
    Frames(2);
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).position.x, 100.f);
    EXPECT_TRUE(shots.empty());   // five frames of holding first
    // 20 frames are plenty for the rest of the five-frame hold and the short steps after it.
    Frames(20);
    EXPECT_EQ(shots, (std::vector<std::string>{"held.png", "up.png"}));
    EXPECT_EQ(touchesAtShot, (std::vector<int>{1, 0}));
    EXPECT_FLOAT_EQ(engine::Input::acceleration().z, -1.f);
    EXPECT_TRUE(engine::App::quitRequested());
    EXPECT_FALSE(engine::InputScriptPlayer::playing());
}

TEST_F(InputScriptPlay, StopDropsWhatIsLeft) {
    std::vector<std::string> shots;
    // The shot is due after 1 s, about 60 frames. Stopping after 10 and then running 120 more goes
    // well past that moment, so a step left in the player would show up.
    engine::InputScriptPlayer::Play(InputScript::Parse("wait 1\nscreenshot late.png\n"), [&](const std::string& f) { shots.push_back(f); });
    Frames(10);
    engine::InputScriptPlayer::Stop();
    Frames(120);
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(engine::InputScriptPlayer::playing());
}
