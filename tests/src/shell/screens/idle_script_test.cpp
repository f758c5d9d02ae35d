// `wait-idle` on the home page and the map returns only once their buttons take taps:
// a scripted tap right after it is never lost.
#include <string>
#include <vector>

#include "engine/app/input_script.h"
#include "screens_helpers.h"
#include "script_failures.h"

namespace {

class IdleScript : public screens_test::ScreensTest {
protected:
    void Play(const std::string& text, float seconds) {
        auto s = engine::InputScript::Parse(text, "road.txt");
        ASSERT_TRUE(s.ok()) << s.errors[0];
        engine::InputScriptPlayer::Play(s, [](const std::string&) {});
        for (float t = 0; t < seconds && engine::InputScriptPlayer::playing(); t += 0.1f) Wait(0.1f);
        EXPECT_FALSE(engine::InputScriptPlayer::playing());
    }
    testing_support::ScriptFailures script;
    std::vector<std::string>& failures = script.lines;
};

TEST_F(IdleScript, TapsRightAfterWaitIdleOnTheHomePageAndTheMapAreTaken) {
    // The road as a child takes it, through the loading overlay each time: Play wakes at
    // the end of the home page's intro, the level nodes when the map's first animation
    // ends, both after the overlay has gone.
    engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildOrder().front());
    Play("wait-scene HomePage 20\n"
         "wait-idle 20\n"
         "tap @/Canvas/btnPlay\n"
         "expect-pref lockNum 0\n"
         "wait-scene MapPage 20\n"
         "wait-idle 20\n"
         "tap @/Canvas/2\n"
         "expect-pref CurrentLv 2\n",
         60.f);
    EXPECT_TRUE(failures.empty()) << failures.front();
}

}  // namespace
