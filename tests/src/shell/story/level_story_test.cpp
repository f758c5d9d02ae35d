/*
 * Plays a level's opening story from a small CSV script, frame by frame, and checks what the
 * player meets: which role moves, where the dialogue box stands, when Next answers, when a tap
 * object shows and how often the story ends. Clips and tap objects are put in place first, then
 * MakeStory builds the page, box, roles and story, and StartStory sets it going. From there game
 * time moves on through Seconds, while Next and Tap stand for the player. The fixture's pointers
 * and its end counter let each test look at the scene between those steps.
 */
#include <gtest/gtest.h>

#include "engine/anim/armature_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/camera.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/shell/story/audio_helper.h"
#include "src/shell/story/level_start_story.h"
#include "story_fixture.h"

namespace {

// A script row needs these nine cells, so it carries eight commas even when its tail is empty, as
// in "Left,,,v1,one,talk,wave,,".
const std::string kHeader = "dir,role,delay,voice,text,anim,end,tap,fx\n";
// Half of the 768 x 1136 screen chosen in SetUp, so it has to follow that size and the camera's
// position.
constexpr engine::Vec2 kCentre{384, 568};  // the world origin on the screen

// Gives the story a page to run on; the empty Init keeps it free of any level content.
class StoryPageStub : public GamePageManager {
protected:
    void Init() override {}
};

class LevelStoryTest : public story_testing::StoryTest {
protected:
    // The camera at x = y = 0 puts the world origin at kCentre, which Tap relies on. A test that
    // resets the engine and still wants to tap has to call this again.
    void SetUp() override {
        StoryTest::SetUp();
        engine::Input::SetScreenSize({768, 1136});
        auto& cam = engine::SceneObject::Create("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();
    }

    // An inactive story with two armature roles: "Girl" (talk, wave) and "Boy" (run),
    // on a page whose level UI has the tap hand.
    StoryPage1::LevelStartStory& MakeStory(const std::string& csv) {
        // Each call points the fixture's members at the newest scene, so after an engine reset
        // they are stale until MakeStory has run again.
        box = &MakeBox();
        engine::SceneObject& canvas = box->transform().parent()->gameObject();
        {
            // The capture ends with this block, so it hides nothing that the story logs later.
            engine::LogCapture quiet;  // the level UI misses its top buttons here
            quiet.Quiet();
            UI("HandUITip", &canvas.transform()).gameObject().SetActive(false);
            hand = &UI("HandClickTip", &canvas.transform());
            hand->gameObject().SetActive(false);
            canvas.AddComponent<BaseGameUIController>();
            engine::SceneObject::Create("Page").AddComponent<StoryPageStub>();
        }
        AudioHelper::Instance().bottomText = engine::Ref<BottomText>(box);
        auto& root = engine::SceneObject::Create("Story");
        // Switched off before the roles and the story component are added, so the story does not
        // run while its box and script are still unset.
        root.SetActive(false);
        girl = &Role(root, "Girl", {{"talk", 0.5f}, {"wave", 0.5f}});
        boy = &Role(root, "Boy", {{"run", 0.5f}});
        auto& story = root.AddComponent<StoryPage1::LevelStartStory>();
        story.bottomText = engine::Ref<BottomText>(box);
        story.dialogueCsv = std::make_shared<engine::TextAsset>("script", csv);
        // A count rather than a flag, so a story that ended twice would show as 2.
        story.OnStoryEnd.AddListener([this] { ++ended; });
        return story;
    }
    engine::ArmatureAnimation& Role(engine::SceneObject& root, const std::string& name,
                                    std::vector<engine::SkeletonAnimationInfo> anims) {
        auto& o = engine::SceneObject::Create(name, &root.transform());
        // A scale other than 1 tells a role brought back to its own remembered size from one
        // merely reset to 1.
        o.transform().setLocalScale({2, 2, 2});
        auto& arm = o.AddComponent<engine::ArmatureAnimation>();
        arm.setSkeletonData(engine::SkeletonData::Create(name, std::move(anims)));
        return arm;
    }
    // A tappable object at the world origin.
    SpriteTouch& TapObject(const std::string& name) {
        // Left at its default position, the world origin, so that Tap at kCentre lands on it.
        auto& o = engine::SceneObject::Create(name);
        o.AddComponent<engine::CircleCollider2D>();
        auto& t = o.AddComponent<SpriteTouch>();
        t.layerMask = engine::LayerMask::Everything();
        return t;
    }
    // Plays the whole press and release, then two more frames for the story to react to the click.
    static void Tap() {
        engine::ScriptedInput::Tap(kCentre);
        engine::ScriptedInput::RunUntilIdle();
        engine::Engine::StepFrames(2);
    }
    // Fires the click event directly, without a screen tap, so it goes through even while the
    // button is hidden. Ask NextAnswers first where that matters.
    void Next() { box->btnNext->onTouchClick.Invoke(); }
    // ShowNext turns the picture's raycast target on and a click turns it off, which makes it the
    // sign that a real tap would count.
    bool NextAnswers() const { return box->_btnNextImage && box->_btnNextImage->raycastTarget(); }

    BottomText* box = nullptr;
    engine::RectTransform* hand = nullptr;
    engine::ArmatureAnimation* girl = nullptr;
    engine::ArmatureAnimation* boy = nullptr;
    int ended = 0;
};

TEST_F(LevelStoryTest, PlaysLinesOnNextAndRemovesItselfAtTheEnd) {
    Clip("v1", 1.f);
    Clip("v2", 1.f);
    Clip("v3", 1.f);
    auto& story = MakeStory(kHeader + "Left,,,v1,one,talk,wave,,\nRight,,,v2,two,run,,,\nNone,,,v3,three,,,,\n");
    // The Ref turns false once the object is destroyed; the plain reference `story` must not be
    // used after the end.
    engine::Ref<engine::SceneObject> obj(&story.gameObject());
    story.StartStory();
    Seconds(0.35f);
    EXPECT_EQ(girl->lastAnimationName(), "talk");
    EXPECT_FLOAT_EQ(boy->transform().localScale().x, 0);  // a role without the animation shrinks
    EXPECT_FLOAT_EQ(girl->transform().localScale().x, 2);
    EXPECT_FALSE(box->_defaultDirection);                  // left-hand variant
    // Now about 1.55 s in: "talk" ran from 0.3 s to 0.8 s, so the end animation has taken over.
    Seconds(1.2f);                                         // voice over: Next comes up
    EXPECT_EQ(box->bottomText->text(), "one");
    EXPECT_EQ(girl->lastAnimationName(), "wave");          // end animation after "talk"
    Seconds(0.8f);
    EXPECT_NEAR(box->btnNext->transform().localScale().x, 1, 1e-3);

    Next();
    Seconds(0.35f);
    EXPECT_EQ(boy->lastAnimationName(), "run");
    EXPECT_FLOAT_EQ(boy->transform().localScale().x, 2);  // back to its remembered scale
    EXPECT_FLOAT_EQ(girl->transform().localScale().x, 0);
    Seconds(2);
    Next();
    Seconds(2.5f);
    EXPECT_EQ(box->bottomText->text(), "three");
    // The last line waits for Next like the others; the end of its voice alone does not end the
    // story.
    EXPECT_EQ(ended, 0);
    Next();
    EXPECT_EQ(ended, 1);
    // The object is removed by the next frame, not inside the click that ended the story.
    engine::Engine::StepFrames(1);
    EXPECT_FALSE(obj);
}

TEST_F(LevelStoryTest, TapObjectShowsWhenTheRoleEndsAndTappingGoesOn) {
    Clip("v1", 1.f);
    SpriteTouch& cup = TapObject("Cup");
    auto& story = MakeStory(kHeader + "Right,,,v1,tap the cup,talk,,Cup,\nRight,,,,,run,,,\n");
    story.StartStory();
    engine::Engine::StepFrames(1);
    EXPECT_FALSE(cup.gameObject().activeSelf());  // hidden while the script is read
    Seconds(0.9f);                                 // "talk" (0.5 s from 0.3 s) has ended
    EXPECT_TRUE(cup.gameObject().activeSelf());
    // The level UI's hand points at it.
    EXPECT_TRUE(hand->gameObject().activeSelf());
    EXPECT_NEAR(hand->position().x, 0, 1e-3);
    EXPECT_NEAR(hand->position().y, 0, 1e-3);
    Seconds(1.1f);                                 // voice over: the box goes away, no Next
    EXPECT_NEAR(Rect(*box).anchoredPosition().y, -250, 0.01);
    EXPECT_FLOAT_EQ(box->btnNext->transform().localScale().x, 0);

    Tap();
    EXPECT_FALSE(cup.gameObject().activeSelf());
    EXPECT_FALSE(hand->gameObject().activeSelf());
    // The story takes its listener off again, so a later tap on the cup cannot move it on a second
    // time.
    EXPECT_EQ(cup.onClick().listenerCount(), 0);
    Seconds(0.2f);
    EXPECT_EQ(boy->lastAnimationName(), "run");
    EXPECT_EQ(ended, 0);
}

TEST_F(LevelStoryTest, ATapWhileTheVoicePlaysLeavesTheNextCaptionUp) {
    Clip("long", 3.f);
    Clip("v1", 1.f);
    SpriteTouch& cup = TapObject("Cup");
    MakeStory(kHeader + "Right,,,long,tap the cup,talk,,Cup,\nRight,,,v1,next line,run,,,\n").StartStory();
    Seconds(1.f);
    ASSERT_TRUE(cup.gameObject().activeSelf());
    Tap();  // the first voice would go on until 3.6 s
    // Runs to about 4 s, past the moment the first voice would have ended. If that end still did
    // its step, the box would have slid out to -250 instead of staying at 50.
    Seconds(3.f);
    EXPECT_EQ(box->bottomText->text(), "next line");
    EXPECT_NEAR(Rect(*box).anchoredPosition().y, 50, 0.01);
    EXPECT_TRUE(NextAnswers());
}

TEST_F(LevelStoryTest, ScriptFaultsAreLoggedAndTheStoryStillRuns) {
    engine::LogCapture log;
    log.Quiet();
    auto& story = MakeStory(kHeader + "up,,,,,,,Missing,\nLeft,,,,,,,,\n");
    story.StartStory();
    engine::Engine::StepFrames(1);
    // In turn the messages say that the direction name is invalid, that the tap object is missing,
    // and that one has been created and can be copied and saved in the editor. They are matched as
    // text, so rewording them breaks this test.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "无效的方向名字! up"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "缺少交互对象: Missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "已经创建好，编辑器状态下复制保存即可！ "));
    // The sides stay one per line; the placeholder is a tap object under the story.
    EXPECT_EQ(story._direction.size(), 2u);
    engine::Transform* placeholder = story.transform().Find("Missing");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_NE(placeholder->gameObject().GetComponent<SpriteTouch>(), nullptr);
    EXPECT_TRUE(placeholder->gameObject().GetComponent<engine::CircleCollider2D>()->isTrigger());
    // The placeholder is not entered as something to tap, so the line does not wait for it.
    EXPECT_TRUE(story._interactionGo.empty());
}

TEST_F(LevelStoryTest, EmptyOrRefusedScriptEndsAtTheFirstLine) {
    // "oops" stands in the delay column, which makes the reader refuse the whole script; the story
    // then behaves as with no lines and ends without a press of Next.
    for (const std::string& csv : {kHeader, kHeader + "Left,,oops,,,,,,\n"}) {
        engine::Engine::Reset();
        // The fixture outlives the engine reset, so the counter has to be cleared by hand for each
        // script.
        ended = 0;
        engine::LogCapture log;
        log.Quiet();
        auto& story = MakeStory(csv);
        story.StartStory();
        Seconds(0.5f);
        EXPECT_EQ(ended, 1) << csv;
    }
}

TEST_F(LevelStoryTest, SkipAllEndsThePendingVoiceAndTheStory) {
    Clip("v1", 3.f);
    auto& story = MakeStory(kHeader + "Left,,,v1,long line,,,,\nLeft,,,v1,never,,,,\n");
    story.StartStory();
    Seconds(1);
    ASSERT_EQ(AudioHelper::Instance()._soundEffectCallBack.size(), 1u);
    story.SkipAll();
    EXPECT_TRUE(AudioHelper::Instance()._soundEffectCallBack.empty());
    EXPECT_EQ(ended, 1);
    // Longer than the 3 s clip: a voice end left behind by the skip would have time to bring up
    // the second line.
    Seconds(4);
    EXPECT_NE(box->bottomText->text(), "never");
}

// A child who only presses Next when it answers and taps what shows reaches the end
// of every story below; each script once left the story waiting for ever.
TEST_F(LevelStoryTest, EveryLineHasAWayOn) {
    struct Case { const char* what; std::string csv; bool cup; };
    // No role has "dance", so no animation's end can bring up that cup, and "nope" is a clip that
    // is never put in the cache.
    const std::vector<Case> cases = {
        {"a line without voice", kHeader + "Left,,,,,talk,,,\nLeft,,,v1,last,,,,\n", false},
        {"a voice without caption", kHeader + "Left,,,v2,,,,,\nLeft,,,v1,last,,,,\n", false},
        {"a tap object no role brings up", kHeader + "Left,,,v1,tap it,dance,,Cup,\n", true},
        {"a tap object missing from the scene", kHeader + "Left,,,v1,tap it,talk,,Nothing,\n", false},
        {"one tap object for two lines", kHeader + "Left,,,v1,tap,talk,,Cup,\nLeft,,,v2,again,run,,Cup,\n", true},
        {"a missing voice", kHeader + "Left,,,nope,read me,talk,,,\n", false},
        // The cup is tapped while the voice still plays; the next line speaks the same clip.
        {"a voice path still playing", kHeader + "Left,,,v2,tap,talk,,Cup,\nLeft,,,v2,same voice,,,,\n", true},
    };
    for (const Case& c : cases) {
        engine::Engine::Reset();
        SetUp();
        engine::LogCapture log;
        log.Quiet();
        Clip("v1", 1.f);
        // Long enough for the cup, shown when "talk" ends at about 0.8 s, to be tapped well before
        // the voice is over.
        Clip("v2", 3.f);
        ended = 0;
        SpriteTouch* cup = c.cup ? &TapObject("Cup") : nullptr;
        auto& story = MakeStory(c.csv);
        story.StartStory();
        int taps = 0;
        // At most 200 steps of 0.1 s, about 20 s of play, so a stuck story fails the check on
        // `ended` instead of hanging the run.
        for (int step = 0; step < 200 && ended == 0; ++step) {
            Seconds(0.1f);
            if (NextAnswers()) Next();
            if (cup && cup->gameObject().activeInHierarchy()) {
                Tap();
                ++taps;
            }
        }
        EXPECT_EQ(ended, 1) << c.what;
        // Reaching the end is not enough here: the cup must really have shown and been tapped.
        if (c.cup) {
            EXPECT_GT(taps, 0) << c.what;
        }
    }
}

// AudioHelper runs a missing clip's step at once and shows no caption, so the text has to reach
// the box another way, and Next has to answer with no voice to wait for.
TEST_F(LevelStoryTest, TheCaptionOfAMissingVoiceIsShown) {
    engine::LogCapture log;
    log.Quiet();
    MakeStory(kHeader + "Left,,,nope,read me,talk,,,\n").StartStory();
    Seconds(2);
    EXPECT_EQ(box->bottomText->text(), "read me");
    EXPECT_NEAR(Rect(*box).anchoredPosition().y, 50, 0.01);
    EXPECT_TRUE(NextAnswers());
}

}  // namespace
