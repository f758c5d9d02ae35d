// The input scripts that play each level's busiest part for `--stats` (bench/busiest/)
// still play their level to the end: every object they address is there when they reach
// it, every expectation holds and they reach their `quit`.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input_script.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/io/player_prefs.h"
#include "test_support.h"

namespace {

class BusiestScripts : public testing_support::EngineTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        engine::Input::SetScreenSize({768, 1136});
        engine::Random::InitState(7);
        engine::InputScriptPlayer::SetFailureHandler([this](const std::string& f) { failures.push_back(f); });
    }
    void TearDown() override {
        engine::InputScriptPlayer::Stop();
        engine::InputScriptPlayer::SetFailureHandler([](const std::string& line) {
            std::fprintf(stderr, "%s\n", line.c_str());
            engine::App::QuitWithCode(3);
        });
        engine::ScriptedInput::Clear();
        engine::PlayerPrefs::DeleteAll();
        EngineTest::TearDown();
    }
    std::vector<std::string> failures;
};

TEST_P(BusiestScripts, PlayTheirLevelToTheEnd) {
    const std::string level = "level" + std::to_string(GetParam());
    auto script = engine::InputScript::LoadFile(std::string(GLACIMO_SOURCE_DIR) + "/bench/busiest/" + level + ".txt");
    ASSERT_TRUE(script.ok()) << script.errors[0];
    engine::SceneManager::LoadSceneNow("Level" + std::to_string(GetParam()));
    engine::InputScriptPlayer::Play(script, [](const std::string&) {});
    for (int frame = 0; frame < 60 * 90 && engine::InputScriptPlayer::playing(); ++frame) engine::Engine::Step(1.f / 60);
    EXPECT_FALSE(engine::InputScriptPlayer::playing()) << level << " did not finish in 90 s";
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_TRUE(engine::App::quitRequested()) << level << " stopped before its quit";
}

INSTANTIATE_TEST_SUITE_P(Levels, BusiestScripts, testing::Range(1, 6));

}  // namespace
