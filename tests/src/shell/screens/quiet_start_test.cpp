// A normal start, from the launch scene to the home page, prints nothing: no error, and
// none of the info lines (the bridge's hand-shake off a device, the levels' traces),
// which --verbose prints.
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "screens_helpers.h"

namespace {

class QuietStart : public screens_test::ScreensTest {
protected:
    void TearDown() override {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        ScreensTest::TearDown();
    }
    // Runs the game headless from its first scene, the launch scene; what it printed.
    static std::string RunFromLaunch(bool verbose, int frames) {
        std::string count = std::to_string(frames);
        std::vector<char*> argv = {const_cast<char*>("glacimo"), const_cast<char*>("--headless"),
                                   const_cast<char*>("--frames"), count.data()};
        if (verbose) argv.push_back(const_cast<char*>("--verbose"));
        engine::AppOptions o = engine::App::ParseArgs(static_cast<int>(argv.size()), argv.data());
        EXPECT_TRUE(o.errors.empty());
        testing::internal::CaptureStderr();
        const int code = engine::App::Run(o);
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 0);
        return printed;
    }
};

TEST_F(QuietStart, FromTheLaunchToTheHomePageNothingIsPrinted) {
    engine::LogCapture log;
    // 8 s: the launch, the overlay's 3 s + 2 s, then the home page's start.
    const std::string printed = RunFromLaunch(false, 8 * 60);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(log.Contains("adsManager is null"));
    // The quiet lines are still written, at the info level.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Something is wrong while atempt to notify plume is ready"));
}

TEST_F(QuietStart, VerbosePrintsTheInfoLines) {
    const std::string printed = RunFromLaunch(true, 30);
    EXPECT_NE(printed.find("Something is wrong while atempt to notify plume is ready"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("error: "), std::string::npos) << printed;
}

}  // namespace
