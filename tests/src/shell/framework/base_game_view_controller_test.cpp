// The level view base: praise and taste voices, the squash-and-stretch shake, the
// bookkeeping of finished tools and the flying icon's two paths.
#include <algorithm>

#include "engine/tween/tween.h"
#include "framework_fixture.h"
#include "src/tools/drag/ui_tool_complete_check.h"

using namespace engine;
using framework_test::FrameworkTest;

// Drives the level view directly and judges it from outside: voices through the "Sound not found"
// log lines, motion through transforms sampled frame by frame, and finished tools through the
// view's allDone counter. The tests on tools and the flying icon call Start() first, because they
// need the page and the UI controller; the voice and shake tests need only the view and the
// engine. In this first test eight praise calls run over seven clips, so the last one shows the
// wrap back to "kid/cool", and the alternating flag does not disturb the order.
TEST_F(FrameworkTest, PraiseRunsThroughTheWordsAndTasteWordsPlayEveryOtherCall) {
    for (int i = 0; i < 8; ++i) view->PlayAwardVo(i % 2 == 0);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"kid/cool", "kid/goodjob", "kid/great", "kid/welldone",
                                                   "kid/wonderful", "kid/awsome", "kid/amazing", "kid/cool"}));
    // Without this the praise lines would still be in the log and would fail the taste-word check
    // at the end.
    log.Clear();
    std::vector<bool> heard;
    for (int i = 0; i < 5; ++i) {
        // The silent call leaves no trace of its own, so a call counts as heard only if the list
        // of sounds grew across it.
        const size_t before = Sounds().size();
        view->PlayEatableVo(false, 0.8f);
        heard.push_back(Sounds().size() > before);
    }
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false, true}));
    // The word may be any of the four, so the set is checked and not the order.
    for (const auto& s : Sounds()) EXPECT_TRUE(s == "kid/yummy" || s == "kid/sweet" || s == "kid/delicious" || s == "kid/tasty") << s;
}

TEST_F(FrameworkTest, ShakeSquashesThenStretchesAndMirroredTargetsSwapTheXChange) {
    struct Case { Vec3 scale; float firstX, secondX; };
    // In the mirrored case x still grows in size while y is squashed, so its signed change flips:
    // 1 goes to 1.1, but -1 goes to -1.1.
    for (const Case& c : {Case{{1, 1, 1}, 1.1f, 0.9f}, Case{{-1, 1, 1}, -1.1f, -0.9f}}) {
        SceneObject& t = SceneObject::Create("Target");
        t.transform().setLocalScale(c.scale);
        bool done = false;
        view->Shake(&t, [&done] { done = true; }, 0.1f, 1.f);
        // Extremes of x and y over the run, in the order they are reached.
        float xAtYMin = 0, xAtYMax = 0, yMin = 10, yMax = -10;
        // At most 60 frames, one second; a callback that never comes ends the loop and fails the
        // check on done below.
        for (int i = 0; i < 60 && !done; ++i) {
            Engine::Step(1.f / 60.f);
            Vec3 s = t.transform().localScale();
            // The start values 10 and -10 lie outside the range of the shake, so the first frame
            // sets both extremes.
            if (s.y < yMin) { yMin = s.y; xAtYMin = s.x; }
            if (s.y > yMax) { yMax = s.y; xAtYMax = s.x; }
        }
        EXPECT_TRUE(done);
        EXPECT_NEAR(yMin, 0.9f, 1e-3f);
        EXPECT_NEAR(xAtYMin, c.firstX, 1e-3f);
        EXPECT_NEAR(yMax, 1.1f, 1e-3f);
        EXPECT_NEAR(xAtYMax, c.secondX, 1e-3f);
        EXPECT_NEAR(t.transform().localScale().x, c.scale.x, 1e-4f);
        EXPECT_NEAR(t.transform().localScale().y, 1.f, 1e-4f);
        // Ends tweens that might still act on the target destroyed next or call back into this
        // pass's done.
        Tweens::KillAll();
        DestroyImmediate(&t);
    }
}

TEST_F(FrameworkTest, FinishedToolsOpenTheNextInOrderAndTheLastEndsTheTools) {
    Start();
    view->useToolInOrder = true;
    std::vector<UIToolCompleteCheck*> checks;
    for (const char* n : {"AaaaTool", "BbbbTool", "CcccTool"}) {
        SceneObject& o = SceneObject::Create(n);
        UIToolCompleteCheck& c = o.AddComponent<UIToolCompleteCheck>();
        // Touch starts off, so a tool found enabled later was opened by the one finished before
        // it.
        c.SetTouchEnable(false);
        checks.push_back(&c);
        view->checkTools.emplace_back(&c);
    }
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        view->SetToolDone(checks[static_cast<size_t>(i)]->gameObject());
        Frames(6, 0.05f);  // past the 0.2 s delay
        EXPECT_TRUE(checks[static_cast<size_t>(i)]->Complete());
        // The last tool has no successor; finishing it raises allDone instead.
        if (i < 2) {
            EXPECT_TRUE(checks[static_cast<size_t>(i + 1)]->touchEnable) << i;
            EXPECT_EQ(view->allDone, 0);
        }
    }
    EXPECT_EQ(view->allDone, 1);

    // No checkers at all: every one (0 of 0) is complete.
    view->checkTools.clear();
    SceneObject& plain = SceneObject::Create("PlainTool");
    view->SetToolDone(plain);
    Frames(6, 0.05f);
    EXPECT_EQ(view->allDone, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OnComplete"));  // the plain object has no receiver
}

TEST_F(FrameworkTest, FlyingIconTakesTheJumpOrTheStraightPathAndBigIconsDoNotShake) {
    Start();
    SceneObject& icon = SceneObject::Create("IconD");
    view->iconD = &icon;
    SceneObject& target = SceneObject::Create("Target");
    target.transform().setPosition(Vec3{3, 1, 0});
    struct Case { int bi; float endScale; float topY; bool shakes; };
    // An even bi takes the jump and an odd one the straight path; an end scale of 2 leaves the
    // target still on arrival.
    for (const Case& c : {Case{0, 1.f, 2.5f, true}, Case{1, 1.f, 1.9f, true}, Case{1, 2.f, 1.9f, false}}) {
        view->bi = c.bi;
        // The shake is detected as a departure from a y scale of 1, so each case has to start
        // there.
        target.transform().setLocalScale(Vec3{1, 1, 1});
        int arrived = 0;
        view->ReplaceIcon(&target, [&arrived] { ++arrived; }, nullptr, c.endScale, nullptr);
        float maxY = -100;
        bool scaleChanged = false;
        for (int i = 0; i < 150; ++i) {
            Engine::Step(1.f / 60.f);
            // Height counts only in flight, since the icon is moved away to its parking place
            // after arrival.
            if (arrived == 0) maxY = std::max(maxY, icon.transform().position().y);
            if (arrived && std::abs(target.transform().localScale().y - 1.f) > 1e-3f) scaleChanged = true;
        }
        EXPECT_EQ(arrived, 1);
        // The jump path passes (0, 2) and jumps 1.5 above it; the straight path only overshoots.
        if (c.bi % 2 == 0) EXPECT_GT(maxY, c.topY); else EXPECT_LT(maxY, c.topY);
        EXPECT_EQ(scaleChanged, c.shakes) << c.bi << " " << c.endScale;
        EXPECT_NEAR(icon.transform().position().x, -10.f, 1e-4f);  // parked
    }
    const auto s = Sounds();
    // The log is not cleared between the cases, so three flights leave three magic sounds.
    EXPECT_EQ(std::count(s.begin(), s.end(), "often/magic1"), 3);
}
