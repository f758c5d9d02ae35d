#include <gtest/gtest.h>

#include "src/core/audio_manager.h"
#include "src/core/messenger.h"
#include "src/shell/story/audio_helper.h"
#include "src/shell/story/bottom_text.h"
#include "story_fixture.h"

namespace {

using story_testing::StoryTest;

TEST_F(StoryTest, LongCaptionsAreTypedInPagesOf130) {
    // The rest still to show, page after page, and the last page on screen.
    struct Case { int length; std::vector<size_t> rests; size_t lastPage; };
    for (const Case& c : std::vector<Case>{{130, {0}, 130}, {131, {1, 0}, 1}, {300, {170, 40, 0}, 40}}) {
        engine::Engine::Reset();
        BottomText& box = MakeBox();
        std::string text(c.length, 'a');
        text.back() = 'z';
        box.ShowText(text, c.length / 100.f);
        std::vector<size_t> rests{box._cacheText.size()};
        for (int f = 0; f < 6 * 60; ++f) {
            engine::Engine::StepFrames(1);
            if (box._cacheText.size() != rests.back()) rests.push_back(box._cacheText.size());
        }
        EXPECT_EQ(rests, c.rests) << c.length;
        EXPECT_EQ(box.bottomText->text(), text.substr(text.size() - c.lastPage)) << c.length;
    }
}

TEST_F(StoryTest, PagesKeepOneTypingRate) {
    BottomText& box = MakeBox();
    box.ShowText(std::string(130, 'a') + "b", 1.31f);
    // First page: 130 characters over 1.30 s after the 0.2 s wait; then the last one
    // over the remaining 0.01 s.
    Seconds(0.2f + 0.65f);
    EXPECT_NEAR(static_cast<double>(box.bottomText->text().size()), 65.0, 3.0);
    Seconds(0.55f);
    EXPECT_NEAR(static_cast<double>(box.bottomText->text().size()), 120.0, 3.0);
    Seconds(0.4f);
    EXPECT_EQ(box.bottomText->text(), "b");
}

TEST_F(StoryTest, BoxSlidesInWithItsSideAndOutAgain) {
    BottomText& box = MakeBox();
    engine::RectTransform& boxRt = Rect(box);
    engine::RectTransform& head = Rect(*box.headIcon);
    EXPECT_FLOAT_EQ(boxRt.anchoredPosition().y, -250);
    EXPECT_FLOAT_EQ(head.anchoredPosition().x, -470);
    EXPECT_EQ(box.bottomText->color(), engine::Color(181 / 255.f, 102 / 255.f, 37 / 255.f, 1));

    box.ShowText("left", 0.5f, false);
    Seconds(1.2f);
    EXPECT_NEAR(boxRt.anchoredPosition().y, 50, 0.01);
    EXPECT_FLOAT_EQ(box.bgImage->transform().localScale().x, -1);
    EXPECT_NEAR(head.anchoredPosition().x, 240, 0.01);
    EXPECT_EQ(box.bottomText->text(), "left");

    box.HideText();
    Seconds(0.4f);
    EXPECT_NEAR(boxRt.anchoredPosition().y, -250, 0.01);
    EXPECT_NEAR(head.anchoredPosition().x, 470, 0.01);
    EXPECT_EQ(box.bottomText->text(), "");
}

TEST_F(StoryTest, NextButtonAnswersOnlyAfterShowNextAndSkipsTheVoice) {
    BottomText& box = MakeBox();
    int skips = 0, clicks = 0;
    Messenger::AddListener(BottomText::EVENT_SKIP_TEXT, [&] { ++skips; });
    box.OnNextClick.AddListener([&] { ++clicks; });
    EXPECT_FLOAT_EQ(box.btnNext->transform().localScale().x, 0);

    box.ShowNext();
    Seconds(0.8f);
    EXPECT_NEAR(box.btnNext->transform().localScale().x, 1, 1e-3);
    EXPECT_TRUE(box._btnNextImage->raycastTarget());

    box.btnNext->onTouchClick.Invoke();
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(box._btnNextImage->raycastTarget());
    EXPECT_FLOAT_EQ(box.btnNext->transform().localScale().x, 0);
}

TEST_F(StoryTest, VoiceWithCaptionEndsItsStepWhenTheVoiceEnds) {
    BottomText& box = MakeBox();
    Clip("Voice/a", 4.f);
    AudioHelper& h = AudioHelper::Instance();
    h.bottomText = engine::Ref<BottomText>(&box);
    EXPECT_EQ(h.gameObject().name(), "[AudioHelper]");
    int ends = 0;
    EXPECT_FLOAT_EQ(h.PlaySoundEffectWithText("Voice/a", "hi", true, [&] { ++ends; }), 4.f);
    // Only one voice of a path in flight.
    EXPECT_THROW(h.PlaySoundEffectWithText("Voice/a", "again", true, [&] { ends += 10; }), std::invalid_argument);
    Seconds(2.3f);
    EXPECT_EQ(box.bottomText->text(), "hi");  // typed over 2 s from 0.2 s
    Seconds(1.9f);
    EXPECT_EQ(ends, 0);
    Seconds(0.2f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(h._soundEffectCallBack.empty());
}

TEST_F(StoryTest, SkipEndsThePendingVoiceAtOnce) {
    Clip("voice_a", 4.f);
    AudioHelper& h = AudioHelper::Instance();
    int ends = 0;
    h.PlaySoundEffectWithText("voice_a", "hi", true, [&] { ++ends; });
    Seconds(1);
    ASSERT_NE(AudioManager::Instance().transform().Find("voice_a"), nullptr);
    Messenger::DispatchEvent(BottomText::EVENT_SKIP_TEXT);
    EXPECT_EQ(ends, 1);
    engine::Engine::StepFrames(1);
    EXPECT_EQ(AudioManager::Instance().transform().Find("voice_a"), nullptr);
    h.Skip();  // nothing pending: nothing happens
    Seconds(4);
    EXPECT_EQ(ends, 1);  // the voice's own end finds no step
}

TEST_F(StoryTest, MissingVoiceRunsItsStepAtOnceWithoutCaption) {
    engine::LogCapture log;
    log.Quiet();
    BottomText& box = MakeBox();
    AudioHelper& h = AudioHelper::Instance();
    h.bottomText = engine::Ref<BottomText>(&box);
    int ends = 0;
    EXPECT_FLOAT_EQ(h.PlaySoundEffectWithText("Voice/none", "hi", true, [&] { ++ends; }), 0.f);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(h.PlaySoundEffect("Voice/none", 1, 0), 0.f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("Sound not found: Voice/none"));
    Seconds(1);
    EXPECT_EQ(box.bottomText->text(), "");
}

TEST_F(StoryTest, WithoutItsOwnBoxTheCaptionGoesOutAsAnEvent) {
    BottomText& box = MakeBox();
    Clip("Voice/b", 2.f);
    AudioHelper::Instance().PlaySoundEffectWithText("Voice/b", "by event", false, {});
    Seconds(1.3f);
    EXPECT_EQ(box.bottomText->text(), "by event");
    EXPECT_TRUE(box._defaultDirection);  // the event carries no side
}

}  // namespace
