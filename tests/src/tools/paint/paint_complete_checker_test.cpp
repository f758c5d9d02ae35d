/*
 * Measures how much of a picture has been painted, using check points that are ticked off when the
 * pen passes near them. Each test puts a checker on a painter's object, runs one frame so that it
 * picks up the pen and the points, then feeds it screen positions. ClickDraw ticks at once, while
 * Drawing needs a second, different position to form a path. Progress is the share of points
 * ticked since the total was last counted. The last test covers reading the point data from JSON
 * and building it as a grid.
 */
#include "src/tools/paint/paint_complete_checker.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "paint_fixture.h"
#include "src/tools/paint/scribble_check_data.h"

using engine::Vec2;
using engine::Vec3;
using PaintType = RenderTexturePainter::PaintType;

namespace paint_test {
namespace {

std::shared_ptr<ScribbleCheckData> Points(std::vector<Vec2> pts) {
    auto d = std::make_shared<ScribbleCheckData>();
    d->gridSize = {32, 32};
    *d->checkPoints = std::move(pts);
    return d;
}

// World point (x, y) as a screen point (the fixture's camera).
Vec3 Screen(float x, float y) { return {384.f + x * 100.f, 568.f + y * 100.f, 10.f}; }

class CheckerTest : public PaintTest {
protected:
    // canReset decides whether the checker works on a private copy of the points or directly on
    // the shared asset.
    PaintCompleteChecker& MakeChecker(std::shared_ptr<ScribbleCheckData> data, bool canReset = true,
                                      const std::string& name = "Canvas") {
        auto& painter = MakePainter(128, 128, PaintType::Scribble, name);
        // Replaces the fixture's 8-pixel pen before the first frame, because the footprint is
        // derived from the pen at start.
        painter.penTex = Solid(64, 64);
        auto& c = painter.gameObject().AddComponent<PaintCompleteChecker>();
        c.checkData = std::move(data);
        c.canResetData = canReset;
        Frames(1);  // Start: finds the painter, loads the points
        return c;
    }
};

// 64 pixels are 0.64 units, the footprint is half of that, and the radius is 0.75 * 0.32 = 0.24. A
// point at exactly 0.24 stays unticked.
TEST_F(CheckerTest, FootprintComesFromThePenAndTicksStrictlyInsideItsRadius) {
    // 64 px pen: w = h = 0.32, R = 0.24.
    auto& c = MakeChecker(Points({{0.2399f, 0}, {0.24f, 0}, {0, -0.25f}}));
    EXPECT_NEAR(c.lerpSize().x, 0.32f, 1e-6);
    EXPECT_NEAR(c.tickRadius(), 0.24f, 1e-6);
    c.ClickDraw(Screen(0, 0));
    EXPECT_EQ(c.removePoints(), (std::vector<Vec2>{{0.2399f, 0}}));
    EXPECT_EQ(c.checkPoints().size(), 2u);

    c.setBrushScale(2.f);  // footprint follows BrushScale
    EXPECT_NEAR(c.tickRadius(), 0.48f, 1e-6);
}

TEST_F(CheckerTest, ProgressRunsFromZeroToExactlyOneAndBackWithReverse) {
    auto& c = MakeChecker(Points({{-1, 0}, {0, 0}, {1, 0}, {0, 1}}));
    EXPECT_FLOAT_EQ(c.Progress(), 0.f);
    c.ClickDraw(Screen(0, 0));
    EXPECT_FLOAT_EQ(c.Progress(), 0.25f);
    c.ClickDraw(Screen(0, 0), nullptr, true);  // reverse puts it back
    EXPECT_FLOAT_EQ(c.Progress(), 0.f);

    // A press and a stroke step at the same place tick nothing; moving does.
    c.Drawing(Screen(-1, 0));
    EXPECT_FLOAT_EQ(c.Progress(), 0.f);
    // The path from -1 to 1.1 passes the three points on the x axis, including the one under the
    // press, which gives 3 of 4. The point (0, 1) is too far away.
    c.Drawing(Screen(1.1f, 0));
    EXPECT_FLOAT_EQ(c.Progress(), 0.75f);
    // Without the end of the stroke, the next position would be joined to (1.1, 0) by a path.
    c.EndDraw();
    c.Drawing(Screen(0, 1));  // a new stroke: its first step ticks nothing
    EXPECT_FLOAT_EQ(c.Progress(), 0.75f);
    c.ClickDraw(Screen(0, 1));
    // Compared exactly, since a finished picture has to report 1 and not a value just below it.
    EXPECT_EQ(c.Progress(), 1.f);

    c.Reset();  // private copy: all back
    EXPECT_EQ(c.checkPoints().size(), 4u);
    EXPECT_FLOAT_EQ(c.Progress(), 0.f);
}

// Without a private copy, a tick takes the point out of the shared list. B started with a total of
// 2 and now finds 1 left, so it reports 0.5 although it never drew.
TEST_F(CheckerTest, CheckersSharingAnAssetWithoutPrivateCopiesSeeEachOthersTicks) {
    auto data = Points({{0, 0}, {3, 3}});
    auto& a = MakeChecker(data, false, "A");
    auto& b = MakeChecker(data, false, "B");
    a.ClickDraw(Screen(0, 0));
    EXPECT_FLOAT_EQ(a.Progress(), 0.5f);
    EXPECT_FLOAT_EQ(b.Progress(), 0.5f);
    b.Reset();  // counts only what is left in the asset
    // The ticked point is not restored. The new total is the one remaining point, so progress
    // starts again from 0.
    EXPECT_EQ(b.totalCount(), 1);
    EXPECT_FLOAT_EQ(b.Progress(), 0.f);
}

TEST_F(CheckerTest, WithoutDataOrPenNothingTicksAndProgressStaysZero) {
    auto& noData = MakeChecker(nullptr, true, "NoData");
    noData.ClickDraw(Screen(0, 0));
    noData.Drawing(Screen(0, 0));
    noData.Drawing(Screen(1, 0));
    EXPECT_EQ(noData.Progress(), 0.f);
    EXPECT_FALSE(noData.GetGridsDic());

    auto& noPen = MakeChecker(Points({{0, 0}}), true, "NoPen");
    noPen.painter()->penTex = nullptr;
    noPen.Reset();
    noPen.setBrushScale(1.f);
    // With no pen to measure, neither the reset nor the brush scale changes the radius found at
    // start.
    EXPECT_EQ(noPen.tickRadius(), 0.32f * 0.75f) << "footprint keeps its earlier value";
}

// The key is x, a plus sign and y, with a negative y keeping its own sign. The cell is centred on
// its point: 32 pixels are 0.32 units, so its corner lies 0.16 below the point on both axes.
TEST_F(CheckerTest, GridCellsAreKeyedByThePointsText) {
    auto& c = MakeChecker(Points({{0.5f, -1.25f}, {2, 0}}));
    auto dic = c.GetGridsDic();
    ASSERT_TRUE(dic);
    ASSERT_EQ(dic->size(), 2u);
    ASSERT_TRUE(dic->count("0.5+-1.25"));
    EXPECT_EQ(dic->at("0.5+-1.25"), engine::Rect(0.5f - 0.16f, -1.25f - 0.16f, 0.32f, 0.32f));
    EXPECT_TRUE(dic->count("2+0"));
}

TEST(ScribbleCheckDataTest, ParsesJsonAndRefusesBadInput) {
    auto d = ScribbleCheckData::FromJson(
        R"({"canvasWidth": 256, "canvasHeight": 128, "gridSize": [32, 16],
            "checkPoints": [[0.5, -1], "bad", [1], [2, 3]]})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->canvasWidth, 256);
    EXPECT_EQ(d->gridSize, (Vec2{32, 16}));
    // Entries that are not a pair of numbers are dropped, and the rest keep their order.
    EXPECT_EQ(*d->checkPoints, (std::vector<Vec2>{{0.5f, -1}, {2, 3}}));

    engine::LogCapture log;
    // The failures below are intended, so their messages are kept quiet but can still be searched.
    log.Quiet();
    EXPECT_FALSE(ScribbleCheckData::FromJson("{not json", "broken"));
    EXPECT_TRUE(log.Contains("broken"));

    // Sizes out of range were undefined conversions to int; now 0 with a warning.
    log.Clear();
    auto odd = ScribbleCheckData::FromJson(
        R"({"canvasWidth": 1e30, "canvasHeight": -4, "gridSize": [-32, 1e300],
            "checkPoints": [[1e300, 0], [1, 2]]})", "odd");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->canvasWidth, 0);
    EXPECT_EQ(odd->canvasHeight, 0);
    EXPECT_EQ(odd->gridSize, (Vec2{0, 0}));
    // 1e300 does not fit into a float, so that point is dropped and the valid one stays.
    EXPECT_EQ(*odd->checkPoints, (std::vector<Vec2>{{1, 2}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'odd': canvasWidth must be a number from 0 to 65536"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'odd': gridSize must be numbers"));

    // 64 by 32 pixels in cells of 32 make two columns and one row. Points are the cell centres
    // measured from the middle: (16 - 32) / 100 = -0.16 and (48 - 32) / 100 = 0.16.
    auto grid = ScribbleCheckData::Grid(64, 32, 32);
    EXPECT_EQ(*grid->checkPoints, (std::vector<Vec2>{{-0.16f, 0}, {0.16f, 0}}));
}

}  // namespace
}  // namespace paint_test
