// --watchdog: a frame that does not return ends the process with a message.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/app/app.h"
#include "engine/core/core.h"

namespace {

// Lets the first three frames return and then stays in Update for good, sleeping in short steps so
// that the wait does not load a processor.
class Stuck : public engine::Component {
public:
    void Update() override {
        if (engine::Time::frameCount() > 3)
            for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
};

// Registered while the program's static objects are set up, so the scene can be named in the
// options, also in the fresh process a death test starts.
const engine::SceneRegistrar kStuck("WatchdogStuckTest", [] { engine::SceneObject::Create("stuck").AddComponent<Stuck>(); });

TEST(Watchdog, OptionIsParsedAndRefusedWhenNotPositive) {
    const char* good[] = {"glacimo", "--watchdog", "30"};
    EXPECT_FLOAT_EQ(engine::App::ParseArgs(3, const_cast<char**>(good)).watchdog, 30.f);
    for (const char* v : {"0", "-1", "inf", "x"}) {
        const char* bad[] = {"glacimo", "--watchdog", v};
        EXPECT_EQ(engine::App::ParseArgs(3, const_cast<char**>(bad)).errors.size(), 1u) << v;
    }
}

TEST(WatchdogDeathTest, AFrameThatDoesNotReturnAbortsWithAMessage) {
    // The threadsafe style runs the binary anew for the child instead of going on from a bare
    // fork, which matters when threads are in use.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::AppOptions o;
    o.headless = true;
    o.scene = "WatchdogStuckTest";
    o.frames = 100;
    o.watchdog = 5.f;  // start-up on a loaded machine can take a second or two
    EXPECT_DEATH(engine::App::Run(o), "watchdog: frame [0-9]+ has not returned after 5 s");
}

// A limit far above the run's length must neither stop it nor change its exit code.
TEST(Watchdog, AQuickRunEndsNormally) {
    engine::AppOptions o;
    o.headless = true;
    o.scene = "RenderTest";
    o.frames = 5;
    o.watchdog = 30.f;
    EXPECT_EQ(engine::App::Run(o), 0);
}

}  // namespace
