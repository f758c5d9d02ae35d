/*
 * Drives the conversation bubbles and the storyboard popup with scripted time and checks what
 * stands on screen and which sounds were heard. MakeTalk builds a bare conversation under a
 * canvas, then a test shows a side, lets seconds pass and reads scales, positions and active
 * flags. The speaker state carries over between calls, so the order of ShowLeft, ShowRight and
 * Next within a test is part of what it checks. The popup test rebuilds the engine for each case,
 * because a closed popup destroys itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "src/core/audio_manager.h"
#include "src/shell/story/story_board_popup.h"
#include "src/shell/story/talk_ui_controller.h"
#include "story_fixture.h"

namespace {

class TalkBoardTest : public story_testing::StoryTest {
protected:
    // The seven elements of a conversation; each bubble holds its picture as first child.
    TalkUIController& MakeTalk() {
        engine::BuildScope scope;  // as in a scene: created once the fields are set
        auto& canvas = engine::SceneObject::Create("Canvas");
        canvas.setTag("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        auto& root = UI("Talk", &canvas.transform());
        auto part = [&root, this](const char* name) { return &UI(name, &root); };
        engine::RectTransform* leftBg = part("LeftBubble");
        engine::RectTransform* rightBg = part("RightBubble");
        // The tests read the picture back with GetChild(0), so it has to stay the first child of
        // its bubble.
        for (auto* bubble : {leftBg, rightBg}) UI("Picture", bubble).gameObject().AddComponent<engine::UIImage>();
        engine::RectTransform* next = part("Next");
        // A scale other than 1 shows that the button grows back to its own size. The pulse
        // expected later follows from it: 0.8 * 1.2 = 0.96.
        next->setLocalScale({0.8f, 0.8f, 1});
        auto& t = root.gameObject().AddComponent<TalkUIController>();
        t.leftBg = leftBg;
        t.rightBg = rightBg;
        t.rightTxt = part("RightTxt");
        t.leftTxt = part("LeftTxt");
        t.leftIcon = part("LeftIcon");
        t.rightIcon = part("RightIcon");
        t.btnNext = next;
        return t;
    }
    // Counts the sounds whose clip path contains the text, so a bare name matches whatever folder
    // stands before it. The list keeps growing until ClearPlayed, which is why tests that count
    // call that first.
    static int Played(const std::string& clip) {
        const auto& p = engine::AudioSystem::played();
        return static_cast<int>(std::count_if(p.begin(), p.end(), [&](const engine::PlayedSound& s) {
            return s.clip.find(clip) != std::string::npos;
        }));
    }
    static float X(const engine::Ref<engine::RectTransform>& rt) { return rt->anchoredPosition().x; }
    static bool Active(const engine::Ref<engine::RectTransform>& rt) { return rt->gameObject().activeSelf(); }
};

TEST_F(TalkBoardTest, ABubbleGrowsInWithItsPictureWordsIconAndVoice) {
    Clip("talk/one", 2.f);
    TalkUIController& t = MakeTalk();
    t.ShowLeft("story/talk_1.png", "talk/one", true);
    // Long enough for the grow-in to end, yet shorter than the 2 s voice, so the voice can still
    // be found below.
    Seconds(1.2f);
    EXPECT_NEAR(t.leftBg->localScale().x, 1, 1e-3);
    // The words stand on the side opposite the speaker: a left bubble goes with rightTxt, a right
    // bubble with leftTxt.
    EXPECT_NEAR(X(t.rightTxt), 307, 1e-2);
    EXPECT_NEAR(X(t.leftIcon), -238, 1e-2);
    auto* picture = t.leftBg->GetChild(0)->gameObject().GetComponent<engine::UIImage>();
    ASSERT_TRUE(picture->sprite());
    EXPECT_FLOAT_EQ(Rect(*picture).sizeDelta().x, 200);  // its own size
    EXPECT_TRUE(AudioManager::Instance().GetMusicByPath("talk/one"));

    // A picture that cannot be read: the other side's bubble still grows in, empty.
    engine::LogCapture log;
    log.Quiet();
    t.ShowRight("story/none.png", "", false);
    EXPECT_FALSE(Active(t.leftBg));
    EXPECT_FALSE(Active(t.rightIcon));
    Seconds(1.2f);
    // The right bubble is mirrored, so fully grown means -1 on x, not 1.
    EXPECT_NEAR(t.rightBg->localScale().x, -1, 1e-3);
    EXPECT_NEAR(X(t.leftTxt), -307, 1e-2);
    EXPECT_FALSE(t.rightBg->GetChild(0)->gameObject().GetComponent<engine::UIImage>()->sprite());
}

TEST_F(TalkBoardTest, OnlyANewSpeakerClearsTheScreenAndPlaysTheOpenSound) {
    TalkUIController& t = MakeTalk();
    engine::AudioSystem::ClearPlayed();
    t.ShowLeft("story/talk_1.png", "", true);
    Seconds(1.f);
    t.ShowLeft("story/talk_2.png", "", true);  // same speaker: stays where it stands
    // No time has passed since the second call, so a bubble that started again from nothing would
    // still be small here.
    EXPECT_NEAR(t.leftBg->localScale().x, 1, 1e-3);
    EXPECT_NEAR(X(t.rightTxt), 307, 1e-2);
    Seconds(1.f);
    EXPECT_EQ(Played("pop_up_open"), 1);
    t.ShowRight("story/talk_3.png", "", true);  // the left side goes at once
    EXPECT_FALSE(Active(t.leftBg));
    EXPECT_FALSE(Active(t.rightTxt));
    EXPECT_FALSE(Active(t.leftIcon));
    // Both are back at their starting places within the same call, before a frame has run, ready
    // to slide in from there.
    EXPECT_FLOAT_EQ(X(t.leftTxt), -600);
    EXPECT_FLOAT_EQ(X(t.rightIcon), 480);
    Seconds(0.1f);
    // One sound for each change of speaker: the first left bubble and this right one. The second
    // left bubble added none.
    EXPECT_EQ(Played("pop_up_open"), 2);
}

TEST_F(TalkBoardTest, NextAnswersOncePerBubbleOfANewSpeaker) {
    TalkUIController& t = MakeTalk();
    int nexts = 0;
    t.ShowLeft("story/talk_1.png", "", false);
    t.onNext = [&] { ++nexts; };
    t.ShowNextBtn();
    // Read shortly after the button has grown in, while the pulse has hardly moved it from 0.8,
    // hence the wide tolerance of 0.05.
    Seconds(0.55f);
    EXPECT_NEAR(t.btnNext->localScale().x, 0.8f, 0.05f);  // its own scale
    Seconds(1.f);
    EXPECT_GT(t.btnNext->localScale().x, 0.85f);  // pulsing towards 0.96
    t.OnClickNext();
    EXPECT_EQ(nexts, 1);
    EXPECT_FALSE(Active(t.btnNext));
    // The click switches the component off. A further bubble of the same speaker does not undo
    // that, so the next click is ignored and leaves the button standing.
    EXPECT_FALSE(t.enabled());

    // A further bubble of the same speaker: its Next does not answer.
    t.ShowLeft("story/talk_2.png", "", false);
    t.onNext = [&] { ++nexts; };
    t.ShowNextBtn();
    t.OnClickNext();
    EXPECT_EQ(nexts, 1);
    EXPECT_TRUE(Active(t.btnNext));

    // The other speaker resets, so Next answers again; a Next that starts the next
    // bubble at once leaves that bubble answering.
    t.ShowRight("story/talk_3.png", "", false);
    t.onNext = [&] {
        ++nexts;
        t.ShowLeft("story/talk_4.png", "", false);
        // Set from inside the running callback. The click has to finish its own switching off
        // before it calls onNext, or it would silence the bubble that was just started.
        t.onNext = [&] { nexts += 10; };
    };
    t.ShowNextBtn();
    t.OnClickNext();
    // 2 and not 12: the replaced callback waits for a click of its own, which then adds 10.
    EXPECT_EQ(nexts, 2);
    EXPECT_TRUE(t.enabled());
    t.ShowNextBtn();
    t.OnClickNext();
    EXPECT_EQ(nexts, 12);

    // Without onNext the button still goes away and the component stops answering.
    t.ShowRight("story/talk_1.png", "", false);
    t.ShowNextBtn();
    t.OnClickNext();
    EXPECT_FALSE(Active(t.btnNext));
    EXPECT_FALSE(t.enabled());
    Seconds(0.2f);  // the pictures' reads finish before the engine is reset
}

TEST_F(TalkBoardTest, HideSendsAwayOnlyWhatIsShown) {
    TalkUIController& t = MakeTalk();
    t.ShowRight("story/talk_1.png", "", true);
    Seconds(1.2f);
    // Drops the open sound, so the count below covers the hiding alone.
    engine::AudioSystem::ClearPlayed();
    t.Hide();
    EXPECT_FALSE(t.enabled());
    // The speaker is forgotten at once, while the shrinking and sliding still need the following
    // 0.6 s.
    EXPECT_EQ(t.m_currPersion, TalkUIController::Person::None);
    Seconds(0.6f);
    EXPECT_EQ(Played("pop_up_close"), 1);
    EXPECT_FALSE(Active(t.leftTxt));
    EXPECT_FALSE(Active(t.rightIcon));
    EXPECT_FLOAT_EQ(X(t.leftTxt), -600);
    // Hiding leaves the icon at 580, further out than the 480 it gets when the speaker changes.
    EXPECT_FLOAT_EQ(X(t.rightIcon), 580);
    EXPECT_TRUE(Active(t.rightBg));  // shrunk, not switched off
    EXPECT_NEAR(t.rightBg->localScale().x, 0, 1e-3);
    EXPECT_FALSE(Active(t.leftBg));
}

TEST_F(TalkBoardTest, TheStoryboardShowsItsPicturesWhileItsSoundPlaysThenCloses) {
    struct Case { const char* sound; float soundTime; };
    // A voice with a time, a voice with time 0 and a clip that does not exist but has a time. The
    // popup has to close in all three, and the missing clip must still hold it open for its
    // second.
    for (const Case& c : {Case{"board/voice", 2.f}, Case{"board/voice", 0.f}, Case{"board/missing", 1.f}}) {
        // The fixture has already set up once; each case starts again so that no popup, canvas or
        // sound of the case before is found.
        engine::Engine::Reset();
        SetUp();
        engine::LogCapture log;
        log.Quiet();
        Clip("board/voice", 2.f);
        auto& canvas = engine::SceneObject::Create("Canvas");
        canvas.setTag("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        StoryBoardPopup* p = StoryBoardPopup::ShowStoyBoard("story/board_1.png", "story/board_caption_1.png", c.sound,
                                                             c.soundTime);
        ASSERT_TRUE(p);
        // The popup destroys itself after closing. The Ref then turns false, where the plain
        // pointer would dangle.
        engine::Ref<StoryBoardPopup> ref(p);
        // Bounds the wait to about 5 s, so a popup that never appears fails the assertion below
        // and does not hang the test.
        float t = 0;
        while (ref && !ref->isShown() && t < 5) Seconds(0.05f), t += 0.05f;
        ASSERT_TRUE(ref) << c.soundTime;
        ASSERT_TRUE(ref->isShown()) << c.soundTime;
        EXPECT_TRUE(ref->bg->texture()) << c.soundTime;
        EXPECT_TRUE(ref->txtInfo->texture()) << c.soundTime;
        const bool voiced = std::string(c.sound) == "board/voice";
        // With time 0 the popup may already be closing once it is seen as shown, so the sound and
        // the open state are checked for positive times alone.
        if (c.soundTime > 0) {
            EXPECT_EQ(static_cast<bool>(AudioManager::Instance().GetMusicByPath(c.sound)), voiced);
            // Stops 0.1 s short of the end, and the 0.2 s below goes 0.1 s past it: for 2 s the
            // checks fall at 1.9 and 2.1. The polling step of 0.05 s fits within that margin.
            Seconds(c.soundTime - 0.1f);
            EXPECT_FALSE(ref->isClosing()) << c.soundTime;
        }
        Seconds(0.2f);
        EXPECT_TRUE(!ref || ref->isClosing()) << c.soundTime;
        Seconds(3);
        EXPECT_FALSE(ref) << c.soundTime;  // closed and destroyed
        EXPECT_FALSE(AudioManager::Instance().GetMusicByPath(c.sound));
    }
}

}  // namespace
