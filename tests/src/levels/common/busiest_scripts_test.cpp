// The input scripts that play each level's busiest part for `--stats` (bench/busiest/)
// still play their level to the end: every object they address is there when they reach
// it, every expectation holds and they reach their `quit`.
#include <string>

#include "engine/app/app.h"
#include "engine/app/input_script.h"
#include "script_failures.h"
#include "src/levels/level23_play.h"

namespace {

class BusiestScripts : public level_play::PlayTest, public testing::WithParamInterface<int> {
protected:
    testing_support::ScriptFailures failures;
};

TEST_P(BusiestScripts, PlayTheirLevelToTheEnd) {
    const std::string level = "level" + std::to_string(GetParam());
    auto script = engine::InputScript::LoadFile(std::string(GLACIMO_SOURCE_DIR) + "/bench/busiest/" + level + ".txt");
    ASSERT_TRUE(script.ok()) << script.errors[0];
    engine::SceneManager::LoadSceneNow("Level" + std::to_string(GetParam()));
    engine::InputScriptPlayer::Play(script, [](const std::string&) {});
    for (int frame = 0; frame < 60 * 90 && engine::InputScriptPlayer::playing(); ++frame) engine::Engine::Step(1.f / 60);
    EXPECT_FALSE(engine::InputScriptPlayer::playing()) << level << " did not finish in 90 s";
    EXPECT_TRUE(failures.lines.empty()) << failures.lines.front();
    EXPECT_TRUE(engine::App::quitRequested()) << level << " stopped before its quit";
}

INSTANTIATE_TEST_SUITE_P(Levels, BusiestScripts, testing::Range(1, 6));

}  // namespace
