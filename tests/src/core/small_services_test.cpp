/*
 * Checks small helpers and singletons that need little or no scene. The plain tests call
 * rectangle, shuffle, curve and matrix functions and compare the results with hand-worked values.
 * The fixture tests need the engine, because those components do their work during frames: time
 * keys change the time scale, a surplus LogManager removes itself and a rename request is carried
 * out once. Asking for an instance creates its object on demand, and later calls return the same
 * one.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/scripted_input.h"
#include "src/core/besizer_util.h"
#include "src/core/game_manager.h"
#include "src/core/ilist_extensions.h"
#include "src/core/log_manager.h"
#include "src/core/math_util.h"
#include "src/core/matrix2d.h"
#include "src/core/name_helper.h"
#include "src/core/scheduler.h"
#include "test_support.h"

namespace {

using engine::Rect;

TEST(MathUtilTest, IntersectUsesOpenEdgesAndFlipsNegativeSizes) {
    struct Case {
        Rect a, b;
        bool hit;
    };
    // In the last case the height -1 flips the second rectangle to y 1..2, which touches the first
    // only along y = 1 and so is no hit.
    const Case cases[] = {
        {{0, 0, 1, 1}, {1, 0, 1, 1}, false},    // shared edge
        {{0, 0, 1, 1}, {0.5f, 0.5f, 1, 1}, true},
        {{2, 0, -1, 1}, {0.5f, 0, 1, 1}, true},  // width -1 flips to x 1..2
        {{2, 0, -1, 1}, {0, 0, 1, 1}, false},    // flipped, then only an edge is shared
        {{0, 0, 1, 1}, {0, 2, 1, -1}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(MathUtil::Intersect(c.a, c.b), c.hit);
    // A negative size moves the origin back by that amount: x 2 - 1 = 1 and y 3 - 2 = 1, with the
    // size becoming 1 x 2.
    Rect r{2, 3, -1, -2};
    MathUtil::FlipNegative(r);
    EXPECT_EQ(r, (Rect{1, 1, 1, 2}));
}

// The new order is random, so results are sorted before the compare; that still catches a lost or
// doubled element. Empty and single-element lists are the edge cases.
TEST(MathUtilTest, ReorderingsKeepEveryElement) {
    EXPECT_TRUE(MathUtil::RandomSort(std::vector<int>{}).empty());
    std::vector<int> v = {1, 2, 3, 4, 5, 6};
    auto sorted = MathUtil::RandomSort(v);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, v);

    std::vector<int> one = {7};
    IListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    auto w = v;
    IListExtensions::Shuffle(w);
    std::sort(w.begin(), w.end());
    EXPECT_EQ(w, v);
}

TEST(MathUtilTest, BezierEndsAtItsAnchorsAndMatrixOperations) {
    engine::Vec2 a1{0, 0}, c1{0, 1}, a2{1, 0}, c2{1, 1};
    EXPECT_EQ(BesizerUtil::GetBezierPoint(a1, c1, a2, c2, 0), a1);
    engine::Vec2 end = BesizerUtil::GetBezierPoint(a1, c1, a2, c2, 1);
    EXPECT_NEAR(end.x, 1, 1e-6);
    EXPECT_NEAR(end.y, 0, 1e-6);
    // At 0.5 the two control points weigh 3/8 each and the anchors 1/8 each, so y = 3/8 + 3/8 =
    // 0.75.
    engine::Vec2 mid = BesizerUtil::GetBezierPoint(a1, c1, a2, c2, 0.5f);
    EXPECT_NEAR(mid.x, 0.5f, 1e-6);
    EXPECT_NEAR(mid.y, 0.75f, 1e-6);

    // The later scale also multiplies the offset already there: 2 * 2 = 4 and 3 * 4 = 12.
    Matrix2D m;
    m.Translate(2, 3);
    m.Scale(2, 4);
    EXPECT_FLOAT_EQ(m.a, 2);
    EXPECT_FLOAT_EQ(m.d, 4);
    EXPECT_FLOAT_EQ(m.tx, 4);
    EXPECT_FLOAT_EQ(m.ty, 12);
    Matrix2D r;
    r.Rotate(engine::Mathf::PI / 2);
    EXPECT_NEAR(r.a, 0, 1e-6);
    EXPECT_NEAR(r.b, 1, 1e-6);
    r.Identity();
    // Only a and d are 1 in the identity, hence the sum of 2.
    EXPECT_EQ(r.a + r.d + r.b + r.c + r.tx + r.ty, 2.f);
}

class SmallServicesTest : public testing_support::EngineTest {};

TEST_F(SmallServicesTest, TimeKeysOnlyWithTheDebugSetting) {
    LogManager& lm = LogManager::Instance();
    EXPECT_EQ(lm.gameObject().name(), "[Logmanager]");
    EXPECT_TRUE(lm.gameObject().scene()->persistent());
    EXPECT_EQ(&LogManager::Instance(), &lm);

    LogManager::debugTimeKeys = false;
    // F stays held from here on, so switching the setting on below takes effect without a new
    // press.
    engine::ScriptedInput::KeyDown(engine::KeyCode::F);
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);

    LogManager::debugTimeKeys = true;
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.f);
    engine::ScriptedInput::KeyDown(engine::KeyCode::N);  // both held: N wins
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(SmallServicesTest, SecondCopiesDestroyThemselves) {
    LogManager& first = LogManager::Instance();
    // The Ref reads empty once its object is destroyed, which is how the test sees the extra copy
    // go.
    engine::Ref<engine::SceneObject> extra = &engine::SceneObject::Create("extra");
    extra->AddComponent<LogManager>();
    Frames(1);
    EXPECT_FALSE(extra);
    EXPECT_EQ(&LogManager::Instance(), &first);

    Scheduler& s = Scheduler::Instance();
    EXPECT_EQ(s.gameObject().name(), "[Scheduler]");
    EXPECT_FALSE(s.gameObject().scene()->persistent());
    EXPECT_TRUE(s.CheckScheduler("k", {}));
    EXPECT_EQ(GameManager::Instance().EVENT_POPUP, "event_popup");
}

TEST_F(SmallServicesTest, NameHelperRenamesChildrenOnce) {
    for (bool numbered : {true, false}) {
        auto& root = engine::SceneObject::Create("root");
        for (int i = 0; i < 3; ++i) engine::SceneObject::Create("c", &root.transform());
        auto& h = root.AddComponent<NameHelper>();
        h.namePrefix = "Bowl";
        h.连续编号 = numbered;
        // Another one-shot request, cleared by the frame that does the renaming. Numbers start at
        // 1, so child 0 becomes Bowl1; without numbering all three share the name Bowl.
        h.开始更改 = true;
        Frames(1);
        EXPECT_FALSE(h.开始更改);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(root.transform().GetChild(i)->gameObject().name(),
                      numbered ? "Bowl" + std::to_string(i + 1) : std::string("Bowl"));
        engine::DestroyImmediate(&root);
    }
}

}  // namespace
