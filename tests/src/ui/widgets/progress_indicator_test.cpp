// The keyed progress bar: registration, switching, the per-frame climb, the fill-done
// path, timed fills, the event subscriptions; and the step indicator's faces.
#include "src/ui/widgets/progress_indicator.h"

#include <set>
#include <string>

#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "src/core/messenger.h"
#include "engine/ui/ui_fixture.h"

namespace {

using engine::SceneObject;

// SetUp builds a fresh bar from real scene objects for each test. It does not show the bar, so a
// test that expects the fill to climb on its own must call showProgress first.
class ProgressTest : public ui_test::UITest {
protected:
    ProgressIndicator* bar = nullptr;
    // Not assigned to a field of the bar: it is just the root's second child, and the fill-done
    // test expects it to be off once the bar has hidden.
    SceneObject* second = nullptr;
    int done = 0;
    void SetUp() override {
        UITest::SetUp();
        auto& canvas = MakeCanvas();
        auto& root = MakeRect("Progress", canvas.transform(), {0, 0}, {400, 80});
        auto& bg = MakeRect("Background", root, {0, 0}, {400, 80}).gameObject().AddComponent<engine::UIImage>();
        second = &MakeRect("Glow", root, {0, 0}, {10, 10}).gameObject();
        auto& fill = MakeRect("Fill", bg.transform(), {0, 0}, {300, 40}).gameObject().AddComponent<engine::UIImage>();
        fill.setType(engine::UIImage::Type::Filled);
        fill.setSprite(engine::Sprite::Create(engine::Texture2D::Create(300, 40), "bar"));
        auto& text = MakeRect("Text", bg.transform(), {0, 0}, {100, 40}).gameObject().AddComponent<engine::Text>();
        // Starts at x = -150, half the 300 fill width to the left; the marker checks measure its
        // travel from here.
        auto& mark = MakeRect("Mark", bg.transform(), {-150, 0}, {20, 20});
        bar = &root.gameObject().AddComponent<ProgressIndicator>();
        bar->background = engine::Ref<engine::UIImage>(&bg);
        bar->progress = engine::Ref<engine::UIImage>(&fill);
        bar->text = engine::Ref<engine::Text>(&text);
        bar->mark = engine::Ref<SceneObject>(&mark.gameObject());
        bar->OnProgressFillDone.AddListener([this] { ++done; });
        // Set after the component is added, so each test starts at level 0 whatever adding it did
        // to the image.
        fill.setFillAmount(0);
        Frames(1);
    }
    float Fill() const { return bar->fill(); }
    std::string Text() const { return bar->text->text(); }
};

// Early reports of a key differ from later ones: the first only registers it at 0, the second
// makes it current and sets the fill directly, and after that a higher value only raises the
// target that the fill climbs to.
TEST_F(ProgressTest, FirstReportRegistersSecondSwitchesThenItClimbs) {
    bar->setProgress("a", 0.3f);
    EXPECT_FLOAT_EQ(Fill(), 0.f);
    EXPECT_EQ(bar->GetProgress("a"), 0.f);
    bar->setProgress("a", 0.3f);
    EXPECT_FLOAT_EQ(Fill(), 0.3f);
    EXPECT_EQ(Text(), "30%");
    EXPECT_EQ(bar->m_currentProgressKey, "a");

    bar->showProgress("a");
    bar->setProgress("a", 0.6f);
    bar->setProgress("a", 0.2f);  // lower than the fill: ignored
    // This field holds the target level, not an increment: after reports of 0.6 and 0.2 it is
    // still 0.6.
    EXPECT_FLOAT_EQ(bar->m_tempAddPercent, 0.6f);
    EXPECT_FLOAT_EQ(bar->GetProgress("a"), 0.6f);
    Frames(1);
    // One frame adds one step of 0.015, so 0.3 becomes 0.315.
    EXPECT_NEAR(Fill(), 0.315f, 1e-5f);
    Frames(40);
    // The gap of 0.3 is 20 steps, so 40 frames are more than enough. The climb may stop one step
    // short (0.6 - 0.015 = 0.585) but must not pass the target; 1e-4 absorbs the float error of
    // the repeated additions.
    EXPECT_GT(Fill(), 0.585f - 1e-4f);
    EXPECT_LE(Fill(), 0.6f + 1e-4f);
    EXPECT_EQ(done, 0);
    // The marker travels barWidth * speed per step.
    auto& m = static_cast<engine::RectTransform&>(bar->mark->transform());
    // Only climbing moves the marker; the direct jump to 0.3 did not. With the fill at 0.6 it
    // stands near -150 + 300 * 0.3 = -60.
    EXPECT_NEAR(m.anchoredPosition().x, -150.f + 300.f * (Fill() - 0.3f), 0.05f);
    EXPECT_TRUE(bar->mark->activeSelf());

    // Another key takes the bar over at its level.
    bar->setProgress("b", 0.8f);
    // The 0.8 only registered the key, so this second report decides the level, even though 0.1 is
    // below where the bar stood.
    bar->setProgress("b", 0.1f);
    EXPECT_FLOAT_EQ(Fill(), 0.1f);
    EXPECT_EQ(bar->m_currentProgressKey, "b");
    EXPECT_FLOAT_EQ(bar->m_tempAddPercent, 0.f);
    EXPECT_NEAR(m.anchoredPosition().x, -150.f, 1e-4f);
}

TEST_F(ProgressTest, FillingUpRaisesDoneOnceHidesAndResets) {
    bar->setProgress("a", 0);
    bar->setProgress("a", 0);
    bar->showProgress("a");
    // Writing the target straight into the field leaves the climb as the only thing that can move
    // the fill from 0.
    bar->m_tempAddPercent = 1;
    int frames = 0;
    // The limit of 200 keeps a bar that does not finish from hanging the run; the checks after the
    // loop then fail.
    while (done == 0 && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(frames, 66);  // 66 steps of 0.015 reach 0.99
    // These hold as soon as the event has fired, before the pop-out ends; the text, fill and
    // background are checked only after it.
    EXPECT_FALSE(bar->isactive);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_TRUE(bar->completedProgressDic.count("a"));
    EXPECT_FALSE(bar->progressDic.count("a"));
    Frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Text(), "0%");
    EXPECT_FLOAT_EQ(Fill(), 0.f);
    EXPECT_FALSE(bar->background->gameObject().activeSelf());

    // A hidden bar does not climb.
    bar->m_tempAddPercent = 1;
    Frames(10);
    EXPECT_FLOAT_EQ(Fill(), 0.f);
}

// Shown again while the full bar is still popping out: the reset still happens.
TEST_F(ProgressTest, ShowingDuringThePopOutAfterAFillDoneStillResets) {
    bar->setProgress("a", 0);
    bar->setProgress("a", 0);
    bar->showProgress("a");
    bar->m_tempAddPercent = 1;
    for (int i = 0; i < 200 && done == 0; ++i) Frames(1);
    ASSERT_EQ(done, 1);
    Frames(5);  // the pop-out takes 0.3 s
    bar->showProgress("b");
    // Runs past the moment the interrupted pop-out would have ended: its reset must have happened,
    // but it must not switch off the background that was shown again.
    Frames(30);
    EXPECT_EQ(Text(), "0%");
    EXPECT_FLOAT_EQ(Fill(), 0.f);
    EXPECT_FLOAT_EQ(bar->m_tempAddPercent, 0.f);
    EXPECT_TRUE(bar->background->gameObject().activeSelf()) << "shown again";
}

TEST_F(ProgressTest, TimedFillHidesAndResetsWithoutDone) {
    bar->showProgress("x");
    bar->progressFromTo(0, 1, 5);
    Frames(150);
    // At 60 frames a second, 150 frames are half of the 5 s. A linear fill would read 0.5 and miss
    // the 0.6 to 0.9 band, so the timed fill is expected to start fast and slow down.
    EXPECT_NEAR(Fill(), 0.75f, 0.15f);
    EXPECT_EQ(Text(), ProgressPercentText(Fill()));
    Frames(200);  // the rest of the 5 s, and the 0.3 s pop-out
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Text(), "0%");
    EXPECT_FALSE(bar->isactive);
}

TEST_F(ProgressTest, EmptyKeyLogsAndStillResets) {
    bar->setProgress("a", 0);
    bar->setProgress("a", 0.4f);
    engine::LogCapture log;
    bar->resetProgress("");
    EXPECT_TRUE(log.Contains("this was something wrong with the key: "));
    EXPECT_EQ(Text(), "0%");
    // An empty key clears the display but leaves the entries alone: the key stays in progressDic
    // until it is reset by name.
    EXPECT_TRUE(bar->progressDic.count("a"));
    bar->resetProgress("a");
    EXPECT_TRUE(bar->completedProgressDic.count("a"));
    // A completed key reported again registers afresh.
    bar->setProgress("a", 0.2f);
    EXPECT_TRUE(bar->progressDic.count("a"));
}

TEST_F(ProgressTest, EventsReachItOncePerSubscription) {
    for (int i = 0; i < 2; ++i) {
        bar->setEnabled(false);
        bar->setEnabled(true);
    }
    Messenger::DispatchEvent(ProgressIndicator::EVENT_SET_PROGRESS, std::string("k"), 0.f);
    // A doubled subscription would show here: the 0 event would both register and switch the key,
    // and this one would then only raise the target, leaving the fill at 0 instead of 0.25.
    Messenger::DispatchEvent(ProgressIndicator::EVENT_SET_PROGRESS, std::string("k"), 0.25f);
    EXPECT_FLOAT_EQ(Fill(), 0.25f);
    Messenger::DispatchEvent(ProgressIndicator::EVENT_SHOW_PROGRESS, std::string("k"));
    EXPECT_TRUE(bar->isactive);
    Messenger::DispatchEvent(ProgressIndicator::EVENT_HIDE_PROGRESS);
    EXPECT_FALSE(bar->isactive);
    Messenger::DispatchEvent(ProgressIndicator::EVENT_RESET_PROGRESS, std::string("k"));
    EXPECT_TRUE(bar->completedProgressDic.count("k"));
    Messenger::DispatchEvent(ProgressIndicator::EVENT_ANIMATION_PROGRESS, 0.f, 0.5f, 0.1f);
    Frames(3);
    EXPECT_GT(Fill(), 0.f);
    // Disabled: the events no longer reach it, and a scene change's cleanup is harmless.
    bar->setEnabled(false);
    Messenger::DispatchEvent(ProgressIndicator::EVENT_SHOW_PROGRESS, std::string("k"));
    EXPECT_FALSE(bar->isactive);
    bar->setEnabled(true);
    Messenger::Cleanup();
    bar->setEnabled(false);
}

TEST_F(ProgressTest, PercentTextTruncates) {
    // 0.999 must not round up to 100%. 0.29f is stored slightly below 0.29, so multiplying it by
    // 100 in double and truncating would give 28; the case pins 29.
    const std::pair<float, const char*> cases[] = {{0.99f, "99%"}, {0.3f, "30%"}, {0.29f, "29%"}, {0.999f, "99%"},
                                                    {1.f, "100%"}, {0.f, "0%"}};
    for (auto [f, s] : cases) EXPECT_EQ(ProgressPercentText(f), s) << f;
}

TEST_F(ProgressTest, StepIndicatorFaces) {
    auto& canvas = MakeCanvas("Canvas2");
    auto& root = MakeRect("Step", canvas.transform(), {0, 0}, {300, 60});
    auto img = [&](const char* n) { return &MakeRect(n, root, {0, 0}, {10, 10}).gameObject().AddComponent<engine::UIImage>(); };
    auto& s = root.gameObject().AddComponent<StepProgressIndicator>();
    s.progress = engine::Ref<engine::UIImage>(img("Fill"));
    s.smile1 = engine::Ref<engine::UIImage>(img("S1"));
    s.smile2 = engine::Ref<engine::UIImage>(img("S2"));
    s.smile3 = engine::Ref<engine::UIImage>(img("S3"));
    // Called by hand after the references are set, so it runs with all four images in place.
    s.Awake();
    Frames(1);
    EXPECT_TRUE(s.smile1->gameObject().activeSelf());
    EXPECT_FALSE(s.smile2->gameObject().activeSelf());
    s.SetProgressTo(0.5f, 0.2f);
    // Twenty frames are about 0.33 s, enough for the 0.2 s move to finish before the faces are
    // checked.
    Frames(20);
    EXPECT_TRUE(s.smile1->gameObject().activeSelf());
    EXPECT_FALSE(s.smile2->gameObject().activeSelf());
    s.SetProgressTo(0.8f, 0.2f);
    Frames(20);
    EXPECT_FALSE(s.smile1->gameObject().activeSelf());
    EXPECT_TRUE(s.smile2->gameObject().activeSelf());
    s.SetProgressTo(1.f, 0.2f);
    Frames(20);
    EXPECT_FALSE(s.smile2->gameObject().activeSelf());
    EXPECT_TRUE(s.smile3->gameObject().activeSelf());
    s.ResetProgress();
    EXPECT_TRUE(s.smile1->gameObject().activeSelf());
    EXPECT_FALSE(s.smile3->gameObject().activeSelf());

    // Straight to full: one face at a time, following the fill.
    auto faces = [&] {
        // One digit per face, so "010" means only the second is showing; two faces at once would
        // give a string such as "110".
        return std::to_string(s.smile1->gameObject().activeSelf()) + std::to_string(s.smile2->gameObject().activeSelf()) +
               std::to_string(s.smile3->gameObject().activeSelf());
    };
    s.SetProgressTo(1.f, 1.f);
    std::set<std::string> seen;
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        seen.insert(faces());
    }
    EXPECT_EQ(faces(), "001");
    // The set holds each pattern met on the way, so a frame with no face or two faces adds a
    // fourth entry and fails, as does a skipped middle face.
    EXPECT_EQ(seen, (std::set<std::string>{"100", "010", "001"}));
}

}  // namespace
