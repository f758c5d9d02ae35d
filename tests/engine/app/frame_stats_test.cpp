#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/app/app.h"
#include "engine/app/frame_stats.h"

namespace {

TEST(FrameStats, PercentilesOfEveryPhaseAndTheTable) {
    engine::FrameStats stats;
    // Frames 1..100 ms of update; one slow draw; gl adds the window's present time.
    for (int i = 1; i <= 100; ++i) {
        engine::FrameTiming t;
        t.update = i * 1e-3;
        t.draw = i == 50 ? 0.5 : 0.001;
        t.gl = 0.002;
        stats.Record(t, 0.001, i % 2 ? 4 : 6);
    }
    EXPECT_EQ(stats.frames(), 100);
    auto update = stats.Phase(2);
    EXPECT_NEAR(update.median, 0.050, 1e-6);
    EXPECT_NEAR(update.p95, 0.095, 1e-6);
    EXPECT_NEAR(update.max, 0.100, 1e-6);
    EXPECT_NEAR(stats.Phase(5).median, 0.001, 1e-6);
    EXPECT_NEAR(stats.Phase(5).max, 0.5, 1e-6);
    EXPECT_NEAR(stats.Phase(6).median, 0.003, 1e-6);  // gl + present
    EXPECT_NEAR(stats.Phase(7).max, 0.5 + 0.050 + 0.003, 1e-6);
    EXPECT_EQ(stats.DrawCalls().max, 6);
    EXPECT_EQ(stats.DrawCalls().median, 4);

    std::string table = stats.Table();
    for (const char* row : {"frames 100", "input", "fixed", "update", "tweens", "late", "draw ", "gl", "frame",
                            "driver", "engine", "draw calls", "overdraw x", "peak RSS"})
        EXPECT_NE(table.find(row), std::string::npos) << row << "\n" << table;
    EXPECT_GT(engine::FrameStats::PeakRss(), 0u);
}

// The engine row is the frame's own CPU: every phase but gl (the driver finishing the
// frame and the present), less the part of draw spent inside GL calls. A driver time
// reported above the draw phase (clock skew) never makes it negative.
TEST(FrameStats, EngineRowLeavesOutTheDriver) {
    engine::FrameStats stats;
    struct Case {
        double draw, driver, wantDriver;
    };
    const Case cases[] = {{0.004, 0.003, 0.003}, {0.004, 0.0, 0.0}, {0.002, 0.005, 0.002}};
    for (const Case& c : cases) {
        stats.Clear();
        engine::FrameTiming t;
        t.input = 0.0001;
        t.update = 0.0002;
        t.late = 0.0003;
        t.draw = c.draw;
        t.gl = 0.010;
        stats.Record(t, 0.001, 3, 0, c.driver);
        EXPECT_NEAR(stats.Phase(engine::FrameStats::kDriver).max, c.wantDriver, 1e-7);
        EXPECT_NEAR(stats.Phase(engine::FrameStats::kEngine).max, 0.0006 + c.draw - c.wantDriver, 1e-7);
        EXPECT_NEAR(stats.Phase(engine::FrameStats::kFrame).max, 0.0006 + c.draw + 0.011, 1e-7);
    }
    // Per-frame rows: the engine row's p95 is of each frame's own sum, not the sum of p95s.
    stats.Clear();
    for (int i = 0; i < 20; ++i) {
        engine::FrameTiming t;
        t.update = i % 2 ? 0.002 : 0.0;
        t.draw = i % 2 ? 0.0 : 0.002;
        stats.Record(t, 0, 1);
    }
    EXPECT_NEAR(stats.Phase(2).p95, 0.002, 1e-7);
    EXPECT_NEAR(stats.Phase(5).p95, 0.002, 1e-7);
    EXPECT_NEAR(stats.Phase(engine::FrameStats::kEngine).p95, 0.002, 1e-7);
}

TEST(FrameStats, EmptyRunPrintsZeros) {
    engine::FrameStats stats;
    EXPECT_EQ(stats.Phase(0).max, 0.0);
    EXPECT_NE(stats.Table().find("frames 0"), std::string::npos);
}

TEST(AppOptions, StatsFlag) {
    const char* argv[] = {"glacimo", "--stats", "--headless"};
    auto o = engine::App::ParseArgs(3, const_cast<char**>(argv));
    EXPECT_TRUE(o.errors.empty());
    EXPECT_TRUE(o.stats);
    EXPECT_NE(engine::App::HelpText().find("--stats"), std::string::npos);
}

}  // namespace

namespace {

TEST(FrameStatsRun, HeadlessRunPrintsItsTableAtExit) {
    engine::AppOptions o;
    o.headless = true;
    o.scene = "RenderTest";
    o.frames = 30;
    o.stats = true;
    testing::internal::CaptureStdout();
    EXPECT_EQ(engine::App::Run(o), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("frames 30\n"), std::string::npos) << out;
    // The scene draws: some draw calls every frame, and the GL row is not empty.
    auto row = [&](const std::string& name) {
        auto at = out.find("\n" + name + " ");
        EXPECT_NE(at, std::string::npos) << name << "\n" << out;
        double median = 0;
        if (at != std::string::npos) std::sscanf(out.c_str() + at + 1 + name.size(), "%lf", &median);
        return median;
    };
    EXPECT_GT(row("draw calls"), 0.0);
    EXPECT_GT(row("gl"), 0.0);
    EXPECT_GT(row("frame"), 0.0);
    // Drawing goes through the driver in this thread: its share is read apart.
    EXPECT_GT(row("driver"), 0.0);
    EXPECT_GT(row("engine"), 0.0);
    EXPECT_LT(row("engine"), row("frame"));
}

}  // namespace
