// The countdown's chain and music, and the chat's taps, bubbles and scrolling, over
// the real templates.
#include "engine/core/core.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fixture.h"
#include "src/core/audio_manager.h"
#include "src/ui/widgets/count_down_clock.h"
#include "src/ui/widgets/message_view.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace {

using engine::SceneObject;

// Runs the countdown clock and the chat view frame by frame over the real templates. The clock is
// followed along one chain: shown hidden, started, its work animation with the music muted, the
// done event, then the fading mask. The chat is built from a CSV string, started, and driven by
// taps with enough frames between them for a voice line to end. Its progress is read from the
// message index, the tap area and a counter of finish events. Make has to run before the other
// chat helpers, since it creates the view they use.
class ClockTest : public ui_test::UITest {};

TEST_F(ClockTest, DoneOnceHalfASecondAfterTheWorkWhileTheDimmingFades) {
    auto& canvas = MakeCanvas();
    canvas.gameObject().setTag("Canvas");
    CountDownClock* clock = CountDownClock::Show();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(&clock->transform().parent()->gameObject(), &canvas.gameObject());
    auto* arm = clock->clockArmature.get();
    ASSERT_NE(arm, nullptr);
    ASSERT_TRUE(clock->bgMask);
    Frames(1);
    // Until StartAnimation the clock exists but can't be seen: its scale is 0 and so is the mask's
    // alpha.
    EXPECT_EQ(arm->transform().localScale().x, 0.f);
    EXPECT_EQ(arm->lastAnimationName(), "1standby");
    EXPECT_EQ(clock->bgMask->color().a, 0.f);

    // 0.4 is neither the muted 0 nor the final 1, so both volume checks below depend on the clock
    // changing it.
    AudioManager::Instance().setBgMusicVolume(0.4f);
    int done = 0;
    float doneAt = -1, workEnd = -1, alphaAtDone = 0;
    clock->OnCountDownDone.AddListener([&](CountDownClock& c) {
        EXPECT_EQ(&c, clock);
        ++done;
        doneAt = engine::Time::time();
        alphaAtDone = c.bgMask->color().a;
    });
    clock->StartAnimation();
    bool sawWork = false;
    // Eight seconds of frames, run to the end even after the event, so that a second one would be
    // counted.
    for (int i = 0; i < 60 * 8; ++i) {
        Frames(1);
        bool working = arm->lastAnimationName() == "2work" && arm->isPlaying();
        if (working) {
            sawWork = true;
            EXPECT_EQ(AudioManager::Instance().bgMusicVolume(), 0.f);
        }
        // Keeps only the first frame after the work animation; the -1 start value marks the time
        // as not yet taken.
        if (sawWork && !working && workEnd < 0) workEnd = engine::Time::time();
    }
    EXPECT_TRUE(sawWork);
    EXPECT_EQ(done, 1);
    // The tolerance is three frames of 1/60 s, as both times are sampled on frame boundaries.
    EXPECT_NEAR(doneAt - workEnd, 0.5f, 0.05f);
    EXPECT_GT(alphaAtDone, 0.5f);  // the dimming fades out only from then on
    EXPECT_EQ(AudioManager::Instance().bgMusicVolume(), 1.f);
    EXPECT_NEAR(clock->bgMask->color().a, 0.f, 1e-4f);
}

TEST_F(ClockTest, ShowWithoutCanvasLogs) {
    engine::LogCapture log;
    log.Quiet();
    EXPECT_EQ(CountDownClock::Show(), nullptr);
    EXPECT_TRUE(log.Contains("Canvas"));
}

class ChatTest : public ui_test::UIEventTest {
protected:
    MessageView* view = nullptr;
    engine::RectTransform* column = nullptr;
    int finished = 0;
    void Make(const std::string& script) {
        auto& root = MakeRect("MessageView", canvas->transform(), {0, 0}, {560, 400});
        auto& mask = MakeRect("Mask", root, {0, 0}, {560, 400});
        mask.gameObject().AddComponent<engine::UIImage>();
        column = &MakeRect("Content", mask, {0, 0}, {560, 400});
        auto& hand = MakeRect("Hand", root, {0, 0}, {50, 50});
        view = &root.gameObject().AddComponent<MessageView>();
        view->handClickTip = engine::Ref<engine::RectTransform>(&hand);
        view->messageCsv = std::make_shared<engine::TextAsset>("chat", script);
        view->OnMessageFinished.AddListener([this] { ++finished; });
        Frames(1);
    }
    bool TapArea() const { return view->messageClickView()->raycastTarget(); }
    void Tap() {
        engine::ScriptedInput::Tap({384, 568});
        engine::ScriptedInput::RunUntilIdle();
    }
};

TEST_F(ChatTest, ThreeLinesNeedThreeTapsAndFinishOnce) {
    // The first row is the header, so four rows give three messages.
    Make("role,vo,text\n1,Vo/greatjob,Great job!\n2,Vo/magic1,Magic!\n1,Vo/cool,Cool!\n");
    ASSERT_EQ(view->messageDatas.size(), 3u);
    EXPECT_FALSE(TapArea());
    // The hand was made at (0, 0); the view itself has moved it here before the chat starts.
    EXPECT_EQ(view->handClickTip->anchoredPosition(), (engine::Vec2{24, 120}));
    view->StartMessage();
    Frames(2);
    EXPECT_TRUE(TapArea());
    EXPECT_TRUE(view->handClickTip->gameObject().activeSelf());
    for (int i = 0; i < 3; ++i) {
        Tap();
        EXPECT_EQ(view->currentMessageIndex(), i + 1);
        EXPECT_FALSE(TapArea());  // dead while the line plays
        // A second tap during the line must neither skip it nor queue the next one.
        Tap();
        EXPECT_EQ(view->currentMessageIndex(), i + 1);
        Frames(60 * 4);  // the voice line ends
        // Taps are accepted again after the first two lines; after the last the area stays dead.
        EXPECT_EQ(TapArea(), i < 2);
    }
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(column->childCount(), 3);
    // Role 1 becomes a sent bubble and role 2 a received one.
    EXPECT_EQ(column->GetChild(0)->gameObject().name(), "MessageSend");
    EXPECT_EQ(column->GetChild(1)->gameObject().name(), "MessageRecieve");
    auto* box = column->GetChild(0)->gameObject().GetComponent<NewMessageBox>();
    ASSERT_TRUE(box && box->messageText);
    EXPECT_EQ(box->messageText->text(), "Great job!");
    EXPECT_NEAR(box->headIcon->transform().localScale().x, 1.f, 1e-4f);
}

TEST_F(ChatTest, BubbleHeightsAndColumnScroll) {
    // The heights fit 92 plus 10 for each full 22 units of text: 43 holds one full 22 and gives
    // 102, 44 holds two and gives 112.
    const std::pair<size_t, float> heights[] = {{0, 92}, {21, 92}, {22, 102}, {43, 102}, {44, 112}};
    for (auto [len, h] : heights) EXPECT_EQ(MessageView::BubbleHeight(len), h) << len;
    // Five bytes but four units, because the accented letter takes two bytes in UTF-8.
    EXPECT_EQ(MessageView::Utf16Length("caf\xC3\xA9"), 4u);
    EXPECT_EQ(MessageView::Utf16Length("\xF0\x9F\x8D\xA6!"), 3u);  // a surrogate pair and one

    // Bubbles of 92 + 92 + 92 + 92 + 112 = 480 in a column of 400: up by 80.
    std::string script = "role,vo,text\n";
    for (int i = 0; i < 4; ++i) script += "1,Vo/cool,Hi\n";
    script += "2,Vo/cool," + std::string(44, 'a') + "\n";
    Make(script);
    float startY = column->anchoredPosition().y;
    view->StartMessage();
    for (int i = 0; i < 5; ++i) {
        Frames(2);
        Tap();
        Frames(60 * 3);
    }
    EXPECT_EQ(finished, 1);
    auto* last = static_cast<engine::RectTransform*>(column->GetChild(4));
    EXPECT_NEAR(last->rect().height, 112.f, 1e-3f);
    EXPECT_NEAR(column->anchoredPosition().y, startY + 80.f, 1e-3f);
}

TEST_F(ChatTest, AMissingVoiceDoesNotLockTheChatAndTapsDoNotShrinkIt) {
    engine::LogCapture log;
    log.Quiet();
    Make("role,vo,text\n1,Vo/no_such_voice,Hello\n2,Vo/cool,Cool!\n");
    // Read before the first tap, so that a squash which failed to return to rest would show in
    // both comparisons below.
    const engine::Vec3 scale = view->messageClickView()->transform().localScale();
    view->StartMessage();
    Frames(2);
    Tap();
    Frames(40);  // the tap's squash has ended
    EXPECT_EQ(view->currentMessageIndex(), 1);
    EXPECT_TRUE(TapArea()) << "the line without a voice is done at once";
    EXPECT_EQ(view->messageClickView()->transform().localScale(), scale);
    Tap();
    Frames(60 * 4);
    EXPECT_EQ(view->currentMessageIndex(), 2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(view->messageClickView()->transform().localScale(), scale);
}

TEST_F(ChatTest, NoScriptShowsNothing) {
    Make("");
    // Make has already run a frame with an empty script; the start is now tried with no asset at
    // all.
    view->messageCsv = nullptr;
    view->StartMessage();
    Frames(2);
    Tap();
    EXPECT_EQ(column->childCount(), 0);
    EXPECT_EQ(finished, 0);
}

}  // namespace
