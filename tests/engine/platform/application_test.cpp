/*
 * Checks the platform, application and screen queries that game code reads. The platform comes
 * from a setting made in code if there is one, else from an environment variable, else from the
 * Linux player default. Engine::Reset clears the setting, so the tests don't pass it on.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "test_support.h"

using namespace engine;

namespace {

class PlatformTest : public testing_support::EngineTest {};

TEST_F(PlatformTest, PlatformIsReadOnEveryCall) {
    ::unsetenv("GLACIMO_PLATFORM");
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    ::setenv("GLACIMO_PLATFORM", "Android", 1);
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    // The environment still says Android here, so the two sources disagree and the result shows
    // which one wins.
    Application::SetPlatform(RuntimePlatform::LinuxEditor);
    EXPECT_TRUE(Application::isEditor()) << "the setting wins over the environment";
    ::unsetenv("GLACIMO_PLATFORM");
    Engine::Reset();
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer) << "reset clears the setting";
    for (RuntimePlatform p : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer, RuntimePlatform::OSXEditor}) {
        RuntimePlatform back;
        // Each name is written and parsed back, so the two directions can't drift apart for these
        // platforms.
        ASSERT_TRUE(Application::ParsePlatform(Application::PlatformName(p), back));
        EXPECT_EQ(back, p);
    }
}

TEST_F(PlatformTest, OpenURLIsRecordedNeverRunAndQuitAsksTheLoop) {
    LogCapture log;
    log.Quiet();
    Application::OpenURL("market://details?id=com.glacimo.game");
    ASSERT_EQ(Application::openedURLs().size(), 1u);
    EXPECT_TRUE(log.Contains("OpenURL: market://details"));
    EXPECT_TRUE(Application::isPlaying());
    // Quit raises a flag and returns; the test goes on running and reads it.
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_FALSE(Application::isPlaying());
}

TEST_F(PlatformTest, ScreenFollowsTheInputScreenSizeAndIsPortrait) {
    Input::SetScreenSize({768, 1136});
    EXPECT_EQ(Screen::width(), 768);
    EXPECT_EQ(Screen::height(), 1136);
    // Portrait follows from the height of 1136 being greater than the width of 768.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_GT(Screen::dpi(), 0.f);
    EXPECT_FALSE(Application::persistentDataPath().empty());
    EXPECT_NE(Application::streamingAssetsPath().find("StreamingAssets"), std::string::npos);
}

}  // namespace
