/*
 * Drives the foam sponge and the shower that rinses foam away, without a scene or a mouse. The
 * fixture puts twenty check points in a row and hands them to the foam tool, and one shared tip
 * object stands in for the pointer. A test either moves the tip and calls the drag handler, or
 * calls AddFoam and RemoveFoam with a position. Results are read from the blob count, the
 * completion events and the progress levels sent through Messenger. Tools are configured before
 * the first frame runs, because the shower takes its total when it starts.
 */
#include "src/tools/paint/foam_tool.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"
#include "paint_fixture.h"
#include "src/core/messenger.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/paint/foam_clean_tool.h"
#include "src/tools/paint/scribble_check_data.h"

using engine::Vec2;
using engine::Vec3;

namespace paint_test {
namespace {

class FoamToolTest : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        // The prefab has unit scale, so the scale read from a blob later is the one the foam tool
        // gave it. MakeFoam finds it by this name, so it has to be registered first.
        engine::Templates::Register("test/foam blob", [](engine::Transform* parent) -> engine::SceneObject& {
            auto& o = engine::SceneObject::Create("blob", parent);
            o.transform().setLocalScale({1, 1, 1});
            return o;
        });
        container = &engine::SceneObject::Create("Foam").transform();
        tip = &engine::SceneObject::Create("Tip").transform();
        // 20 points in a row, 0.5 apart; grid 50 px: hit radius 0.5.
        data = std::make_shared<ScribbleCheckData>();
        data->gridSize = {50, 50};
        for (int i = 0; i < 20; ++i) data->checkPoints->push_back({i * 0.5f, 0});
    }
    void TearDown() override {
        // Listeners added by the tests capture locals of the test body, which are gone by now, so
        // the messenger is cleaned before the engine is torn down.
        Messenger::Cleanup();
        PaintTest::TearDown();
    }

    // Builds an object with a drag component that already knows its tip, then adds the tool. Tools
    // made in one test share the same tip, so moving it moves the pointer for each of them.
    template <class T>
    T& MakeTool(const std::string& name) {
        auto& obj = engine::SceneObject::Create(name);
        auto& drag = obj.AddComponent<PGUIDrag>();
        drag.triggerPos = engine::Ref<engine::Transform>(tip);
        drag.triggerRadius = 0.3f;
        return obj.AddComponent<T>();
    }

    FoamTool& MakeFoam(const std::string& name = "FoamTool") {
        auto& f = MakeTool<FoamTool>(name);
        f.checkData = data;
        f.foamPrefab = engine::Templates::Find("test/foam blob");
        f.foamAddContainer = engine::Ref<engine::Transform>(container);
        return f;
    }

    static PGUIDrag& DragOf(BaseTool& t) { return *t.gameObject().GetComponent<PGUIDrag>(); }
    // One drag step: the tip has to be in place before the handler runs, since no pointer data is
    // passed.
    void Step(BaseTool& t, float x) {
        tip->setPosition({x, 0, 0});
        t.OnDragTool(DragOf(t), nullptr);
    }

    engine::Transform* container = nullptr;
    engine::Transform* tip = nullptr;
    std::shared_ptr<ScribbleCheckData> data;
};

// The level is count / 20 / 0.95, so 19 blobs give 0.95 / 0.95 = 1 and complete the tool one blob
// early. The twentieth raises the level to about 1.053, which is not clamped, and does not fire
// the event again.
TEST_F(FoamToolTest, CompletesAtTheNineteenthOfTwentyBlobsAndReportsTheLevel) {
    auto& foam = MakeFoam();
    std::vector<float> levels;
    Messenger::Callback<std::string, float> onLevel = [&](const std::string& key, float v) {
        EXPECT_EQ(key, "FoamTool");
        levels.push_back(v);
    };
    Messenger::AddListener("event_set_progress_indicator_progress", onLevel);
    int completes = 0;
    foam.onAddComplete.AddListener([&] { ++completes; });
    Frames(1);

    // Neighbouring points are exactly one hit radius away and do not count, so each step adds one
    // blob and sends one level.
    for (int i = 0; i < 19; ++i) Step(foam, i * 0.5f);
    EXPECT_EQ(foam.foamCount(), 19);
    EXPECT_EQ(completes, 1);
    ASSERT_EQ(levels.size(), 19u);
    EXPECT_NEAR(levels.back(), 1.f, 1e-5);
    Step(foam, 19 * 0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(levels.back(), 20.f / 20.f / 0.95f, 1e-5);
    // Blobs are keyed by the point's x and y as text, joined by a minus sign.
    EXPECT_TRUE(foam.foamsDictionary.count("9.5-0"));

    // Blobs grow to their size with the jitter.
    Frames(30);
    const Vec3 s = container->GetChild(0)->localScale();
    // The final size is random, so only its range can be checked; the small addition allows for
    // float rounding.
    EXPECT_GE(s.x, 0.5f);
    EXPECT_LE(s.x, 1.5f * 1.2f + 1e-4f);
}

TEST_F(FoamToolTest, TheTipAddsOnlyStrictlyInsideTheGridSpacing) {
    auto& foam = MakeFoam();
    Frames(1);
    Step(foam, 0.25f);  // 0.25 from points 0 and 0.5
    EXPECT_EQ(foam.foamCount(), 2);
    Step(foam, 2.5f + 0.5f);  // exactly 0.5 from 2.5 and 3.5; on 3.0
    EXPECT_EQ(foam.foamCount(), 3);
    Step(foam, -0.5f);  // exactly the spacing from point 0, already foamed anyway
    tip->setPosition({20, 0, 0});
    // AddFoam takes the position itself. World x = 10 is exactly 0.5 from the last point at 9.5,
    // so nothing is added.
    foam.AddFoam({9.5f + 0.5f, 0, 0});
    EXPECT_EQ(foam.foamCount(), 3);
}

// Removal is a matter of chance, so a rate of 100 is given a range of 15 to 20 blobs, while a rate
// of 0 must remove none.
TEST_F(FoamToolTest, RemovalChanceFollowsRemoveRate) {
    struct Case {
        int rate;
        int minGone, maxGone;  // of 20 hits in one step
    };
    for (const Case k : {Case{0, 0, 0}, Case{100, 15, 20}}) {
        SCOPED_TRACE(k.rate);
        auto& foam = MakeFoam("Rate" + std::to_string(k.rate));
        Frames(1);
        for (int i = 0; i < 20; ++i) foam.AddFoam({i * 0.5f, 0, 0});
        ASSERT_EQ(foam.foamCount(), 20);
        foam.removeRate = k.rate;
        // A radius of 100 reaches the whole row, which spans 9.5 units, so each blob gets one
        // chance to go.
        foam.RemoveFoam({5, 0, 0}, 100.f);
        const int gone = 20 - foam.foamCount();
        EXPECT_GE(gone, k.minGone);
        EXPECT_LE(gone, k.maxGone);
        foam.removeRate = 100;
        foam.ResetStatus();
        // The count drops at once, but the blob objects need some frames to shrink. Both cases
        // share the container, so it must be empty before the next one starts.
        EXPECT_EQ(foam.foamCount(), 0);
        Frames(30);
        EXPECT_EQ(container->childCount(), 0) << "removed blobs shrink away and go";
    }
}

TEST_F(FoamToolTest, ShowerCompletesOnceWhenTheLastBlobGoesEvenWithoutATotal) {
    auto& foam = MakeFoam();
    foam.removeRate = 100;
    auto& shower = MakeTool<FoamCleanTool>("Shower");
    shower.foamTools = {engine::Ref<FoamTool>(&foam)};
    std::vector<float> levels;
    Messenger::Callback<std::string, float> onLevel = [&](const std::string& key, float v) {
        // The foam tool sends the same event under its own name, so its levels are filtered out
        // here.
        if (key == "Shower") levels.push_back(v);
    };
    Messenger::AddListener("event_set_progress_indicator_progress", onLevel);
    int cleans = 0, starts = 0;
    shower.onCleanComplete.AddListener([&] { ++cleans; });
    shower.onToolStart().AddListener([&] { ++starts; });
    Frames(1);
    EXPECT_EQ(shower._totalFoamCount, 0) << "counted at start, when there was no foam";

    for (int i = 0; i < 4; ++i) foam.AddFoam({i * 0.5f, 0, 0});
    shower.OnDragToolBegin(DragOf(shower), nullptr);
    EXPECT_EQ(starts, 2);
    // A hit may leave its blob, so the tip keeps cycling over the four foamed points. The limit of
    // 200 steps stops the loop if removal fails.
    for (int i = 0; i < 200 && foam.foamCount() > 0; ++i) Step(shower, (i % 4) * 0.5f);
    ASSERT_EQ(foam.foamCount(), 0);
    EXPECT_EQ(cleans, 1);
    EXPECT_EQ(levels.back(), 1.f);
    EXPECT_TRUE(std::any_of(levels.begin(), levels.end(), [](float v) { return v > 0.f && v < 1.f; }))
        << "the level moves before the last blob";
    Step(shower, 0);  // nothing left to remove
    EXPECT_EQ(cleans, 1);
    shower.OnDragToolEnd(DragOf(shower), nullptr);

    for (int i = 0; i < 4; ++i) foam.AddFoam({i * 0.5f, 0, 0});
    shower.RefreshTotalFoamCount();
    EXPECT_EQ(shower._totalFoamCount, 4);
    foam.removeRate = 0;  // hits never go: no level change
    Step(shower, 0);
    // The last level before this part was 1, so a new 0 must have been sent: all four blobs of the
    // refreshed total are still there.
    EXPECT_EQ(levels.back(), 0.f);
}

}  // namespace
}  // namespace paint_test
