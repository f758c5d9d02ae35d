#include <gtest/gtest.h>

#include "engine/render/text_layout.h"
#include "src/core/audio_manager.h"
#include "src/core/messenger.h"
#include "src/shell/story/audio_helper.h"
#include "src/shell/story/bottom_text.h"
#include "src/shell/story/caption_pages.h"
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

TEST(CaptionPages, ACutNeverSplitsATagAndCarriesOpenTagsOver) {
    const std::string a10(10, 'a');
    struct Case { std::string text; int max; std::string page, rest; };
    const std::vector<Case> cases = {
        // Tags are not counted, so a tagged caption that fits stays whole.
        {"<b>" + a10 + "</b>", 10, "<b>" + a10 + "</b>", ""},
        // The cut falls inside the coloured word: closed on the page, opened again after.
        {"aaaa<color=#ff0000>bbbbbb</color>cc", 6, "aaaa<color=#ff0000>bb</color>", "<color=#ff0000>bbbb</color>cc"},
        // Nested tags close innermost first and reopen in their order.
        {"<size=40><b>abcdef</b></size>", 3, "<size=40><b>abc</b></size>", "<size=40><b>def</b></size>"},
        // A tag right after the last character of the page belongs to the rest; a
        // closing one to the page.
        {"abc<i>def</i>", 3, "abc", "<i>def</i>"},
        {"<i>abc</i>def", 3, "<i>abc</i>", "def"},
        // Unknown tags are text; characters are code points.
        {"<x>yz", 2, "<x", ">yz"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9", "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        caption_pages::Cut cut = caption_pages::CutPage(c.text, c.max);
        EXPECT_EQ(cut.page, c.page) << c.text;
        EXPECT_EQ(cut.rest, c.rest) << c.text;
    }
}

TEST_F(StoryTest, ARichCaptionIsPagedByItsVisibleLetters) {
    BottomText& box = MakeBox();
    const std::string text = std::string(125, 'a') + "<color=#ff0000>" + std::string(10, 'r') + "</color>";
    box.ShowText(text, 1.35f);
    EXPECT_EQ(box._cacheText, "<color=#ff0000>rrrrr</color>");
    // Every state on screen shows only letters: no half tag is ever typed out.
    size_t longest = 0;
    for (int f = 0; f < 120; ++f) {
        engine::Engine::StepFrames(1);
        const std::string shown = engine::StripRichText(box.bottomText->text());
        EXPECT_EQ(shown.find_first_not_of("ar"), std::string::npos) << box.bottomText->text();
        longest = std::max(longest, shown.size());
    }
    EXPECT_GT(longest, 125u);  // the red letters of the first page were typed too
    EXPECT_EQ(box.bottomText->text(), "<color=#ff0000>rrrrr</color>");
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

TEST_F(StoryTest, AnOlderVoiceEndNeverRunsTheStepOfALaterVoiceOfItsPath) {
    Clip("voice_a", 4.f);
    AudioHelper& h = AudioHelper::Instance();
    std::vector<std::string> ends;
    h.PlaySoundEffectWithText("voice_a", "one", true, [&] { ends.push_back("one"); });
    Seconds(1);
    ASSERT_TRUE(h.IsPending("voice_a"));
    h.DropVoice("voice_a");  // forgotten, not run
    EXPECT_FALSE(h.IsPending("voice_a"));
    h.PlaySoundEffectWithText("voice_a", "two", true, [&] { ends.push_back("two"); });
    Seconds(3.5f);  // the first voice would have ended at 4.3 s
    EXPECT_TRUE(ends.empty());
    Seconds(1);  // the second ends at 5.3 s
    EXPECT_EQ(ends, std::vector<std::string>{"two"});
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
