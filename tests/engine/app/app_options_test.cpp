#include <gtest/gtest.h>

#include <vector>

#include "engine/app/app.h"

namespace {

engine::AppOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "glacimo");
    return engine::App::ParseArgs(static_cast<int>(args.size()), const_cast<char**>(args.data()));
}

// `--dt inf` once hung the game for good: only frame times above 0 and at most a second pass.
TEST(AppOptions, FrameTimeMustBeAPlausibleNumberOfSeconds) {
    for (const char* good : {"0.016", "1", "0.5"}) {
        auto o = Parse({"--dt", good});
        EXPECT_TRUE(o.errors.empty()) << good;
    }
    EXPECT_FLOAT_EQ(Parse({"--dt", "0.5"}).fixedDelta, 0.5f);
    for (const char* bad : {"inf", "-inf", "nan", "1e6", "1e30", "1.5", "0", "-0.1", "", "1/60"}) {
        auto o = Parse({"--dt", bad});
        ASSERT_EQ(o.errors.size(), 1u) << bad;
        EXPECT_NE(o.errors[0].find("--dt needs a number of seconds"), std::string::npos) << o.errors[0];
    }
}

// Counts are read whole: 4294967301 once ran 5 frames, 2147483648 for ever.
TEST(AppOptions, FrameCountsAreReadWholeAndChecked) {
    EXPECT_EQ(Parse({"--frames", "0"}).frames, 0);
    EXPECT_EQ(Parse({"--frames", "2147483647"}).frames, 2147483647);
    for (const char* bad : {"2147483648", "4294967296", "4294967301", "-1", "1.5", "0x10", " 7", "", "9999999999999999999999"}) {
        auto o = Parse({"--frames", bad});
        ASSERT_EQ(o.errors.size(), 1u) << bad;
        EXPECT_EQ(o.errors[0], std::string("--frames needs a whole number from 0 to 2147483647, got '") + bad + "'");
        EXPECT_EQ(o.frames, -1) << bad;
    }
}

}  // namespace

#include "engine/app/input_script.h"

namespace {

// `frames 2147483647` turned into an undefined conversion when played.
TEST(AppOptions, InputScriptFrameCountsStayInRange) {
    EXPECT_TRUE(engine::InputScript::Parse("frames 100000000").ok());
    auto s = engine::InputScript::Parse("frames 2147483647", "s");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.errors[0].find("s:1: frames needs a whole number of frames"), std::string::npos) << s.errors[0];
}

}  // namespace
