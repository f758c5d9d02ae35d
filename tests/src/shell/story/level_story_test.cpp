#include <gtest/gtest.h>

#include "engine/anim/armature_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/physics/circle_collider2d.h"
#include "src/shell/story/audio_helper.h"
#include "src/shell/story/level_start_story.h"
#include "story_fixture.h"

namespace {

const std::string kHeader = "dir,role,delay,voice,text,anim,end,tap,fx\n";

class LevelStoryTest : public story_testing::StoryTest {
protected:
    // An inactive story with two armature roles: "Girl" (talk, wave) and "Boy" (run).
    StoryPage1::LevelStartStory& MakeStory(const std::string& csv) {
        box = &MakeBox();
        AudioHelper::Instance().bottomText = engine::Ref<BottomText>(box);
        auto& root = engine::SceneObject::Create("Story");
        root.SetActive(false);
        girl = &Role(root, "Girl", {{"talk", 0.5f}, {"wave", 0.5f}});
        boy = &Role(root, "Boy", {{"run", 0.5f}});
        auto& story = root.AddComponent<StoryPage1::LevelStartStory>();
        story.bottomText = engine::Ref<BottomText>(box);
        story.dialogueCsv = std::make_shared<engine::TextAsset>("script", csv);
        story.OnStoryEnd.AddListener([this] { ++ended; });
        return story;
    }
    engine::ArmatureAnimation& Role(engine::SceneObject& root, const std::string& name,
                                    std::vector<engine::SkeletonAnimationInfo> anims) {
        auto& o = engine::SceneObject::Create(name, &root.transform());
        o.transform().setLocalScale({2, 2, 2});
        auto& arm = o.AddComponent<engine::ArmatureAnimation>();
        arm.setSkeletonData(engine::SkeletonData::Create(name, std::move(anims)));
        return arm;
    }
    StoryTapTarget& TapObject(const std::string& name) {
        auto& o = engine::SceneObject::Create(name);
        o.AddComponent<engine::CircleCollider2D>();
        return o.AddComponent<StoryTapTarget>();
    }
    void Next() { box->btnNext->onTouchClick.Invoke(); }

    BottomText* box = nullptr;
    engine::ArmatureAnimation* girl = nullptr;
    engine::ArmatureAnimation* boy = nullptr;
    int ended = 0;
};

TEST_F(LevelStoryTest, PlaysLinesOnNextAndRemovesItselfAtTheEnd) {
    Clip("v1", 1.f);
    Clip("v2", 1.f);
    Clip("v3", 1.f);
    auto& story = MakeStory(kHeader + "Left,,,v1,one,talk,wave,,\nRight,,,v2,two,run,,,\nNone,,,v3,three,,,,\n");
    engine::Ref<engine::SceneObject> obj(&story.gameObject());
    story.StartStory();
    Seconds(0.35f);
    EXPECT_EQ(girl->lastAnimationName(), "talk");
    EXPECT_FLOAT_EQ(boy->transform().localScale().x, 0);  // a role without the animation shrinks
    EXPECT_FLOAT_EQ(girl->transform().localScale().x, 2);
    EXPECT_FALSE(box->_defaultDirection);                  // left-hand variant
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
    EXPECT_EQ(ended, 0);
    Next();
    EXPECT_EQ(ended, 1);
    engine::Engine::StepFrames(1);
    EXPECT_FALSE(obj);
}

TEST_F(LevelStoryTest, TapObjectShowsWhenTheRoleEndsAndTappingGoesOn) {
    Clip("v1", 1.f);
    StoryTapTarget& cup = TapObject("Cup");
    auto& story = MakeStory(kHeader + "Right,,,v1,tap the cup,talk,,Cup,\nRight,,,,,run,,,\n");
    story.StartStory();
    engine::Engine::StepFrames(1);
    EXPECT_FALSE(cup.gameObject().activeSelf());  // hidden while the script is read
    Seconds(0.9f);                                 // "talk" (0.5 s from 0.3 s) has ended
    EXPECT_TRUE(cup.gameObject().activeSelf());
    Seconds(1.1f);                                 // voice over: the box goes away, no Next
    EXPECT_NEAR(Rect(*box).anchoredPosition().y, -250, 0.01);
    EXPECT_FLOAT_EQ(box->btnNext->transform().localScale().x, 0);

    cup.OnMouseUpAsButton();
    EXPECT_FALSE(cup.gameObject().activeSelf());
    EXPECT_EQ(cup.onClick.listenerCount(), 0);
    Seconds(0.2f);
    EXPECT_EQ(boy->lastAnimationName(), "run");
    EXPECT_EQ(ended, 0);
}

TEST_F(LevelStoryTest, ScriptFaultsAreLoggedAndTheStoryStillRuns) {
    engine::LogCapture log;
    log.Quiet();
    auto& story = MakeStory(kHeader + "up,,,,,,,Missing,\nLeft,,,,,,,,\n");
    story.StartStory();
    engine::Engine::StepFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "无效的方向名字! up"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "缺少交互对象: Missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "已经创建好，编辑器状态下复制保存即可！ "));
    // The sides stay one per line; the placeholder is a tap object under the story.
    EXPECT_EQ(story._direction.size(), 2u);
    engine::Transform* placeholder = story.transform().Find("Missing");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_NE(placeholder->gameObject().GetComponent<StoryTapTarget>(), nullptr);
    EXPECT_TRUE(placeholder->gameObject().GetComponent<engine::CircleCollider2D>()->isTrigger());
    EXPECT_TRUE(story._interactionGo.empty());
}

TEST_F(LevelStoryTest, EmptyOrRefusedScriptEndsAtTheFirstLine) {
    for (const std::string& csv : {kHeader, kHeader + "Left,,oops,,,,,,\n"}) {
        engine::Engine::Reset();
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
    Seconds(4);
    EXPECT_NE(box->bottomText->text(), "never");
}

}  // namespace
