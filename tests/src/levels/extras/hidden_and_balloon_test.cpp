// The two pieces no level uses yet, in their demo scenes: the hidden-items panel (finds,
// misses, the hint and its rest, the end of the panel) and balloon drawing (coverage
// while the finger is held, strokes that never join across presses).
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/input/scripted_input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/levels/balloon/balloon_draw_controller.h"
#include "src/levels/hidden/hidden_select_ui.h"
#include "src/levels/level1/game_view_controller.h"
#include "src/levels/level4/level_fixture.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/ui/widgets/display_sprite_frames.h"
#include "src/ui/widgets/ui_touch_scale.h"

using namespace engine;

namespace {

class HiddenItems : public level_test::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        SceneManager::LoadSceneNow("hiddenItemsTest");
        Frames(3);
        SceneObject* p = Obj("/Canvas/HiddenPanel");
        ASSERT_TRUE(p);
        panel = p->GetComponent<hidden::HiddenSelectUI>();
        ASSERT_TRUE(panel);
    }
    SceneObject* Thing(int n) { return Obj("/HiddenThings/thing" + std::to_string(n)); }
    std::string Count() { return panel->countText->text(); }
    hidden::HiddenSelectUI* panel = nullptr;
};

TEST_F(HiddenItems, FindsMissesAndTheEndOfThePanel) {
    EXPECT_EQ(panel->totalText->text(), "5");
    // A tap beside every thing: the wrong sound, nothing changes.
    TapAt({384, 700});
    EXPECT_EQ(Played("Sounds/LV4/wrong"), 1);
    EXPECT_EQ(panel->targetHiddContentList.size(), 5u);

    SceneObject* first = Thing(1);
    ASSERT_TRUE(first);
    Tap(*first);
    EXPECT_EQ(Played("Sounds/LV4/correct"), 1);
    EXPECT_EQ(Count(), "1");
    EXPECT_EQ(first->GetComponent<DisplaySpriteFrames>()->displayIndex, 1);
    EXPECT_EQ(panel->targetHiddContentList.size(), 4u);
    // A second tap on the thing while it shrinks away does nothing.
    auto again = std::make_shared<SpriteLayerInputManager::TouchEvent>();
    again->pointerOnObject = first;
    panel->OnClick(again);
    EXPECT_EQ(Played("Sounds/LV4/correct"), 1);
    Wait(0.6f);
    SceneObject* icon = Obj("/Canvas/HiddenPanel/Icons/icon1/found");
    ASSERT_TRUE(icon);
    EXPECT_NEAR(icon->transform().localScale().x, 1.f, 1e-3f);
    Wait(0.3f);
    EXPECT_FALSE(SceneObject::Find("thing1"));  // gone after its pulse

    int finished = 0;
    panel->OnAllFinished.AddListener([&] { ++finished; });
    for (int n = 2; n <= 5; ++n) {
        SceneObject* t = Thing(n);
        ASSERT_TRUE(t) << n;
        Tap(*t);
    }
    EXPECT_EQ(Count(), "5");
    EXPECT_EQ(finished, 1);
    Wait(1.2f);
    EXPECT_TRUE(Obj("/Canvas/HiddenPanel"));  // sliding down
    Wait(0.4f);
    EXPECT_FALSE(Obj("/Canvas/HiddenPanel"));
}

TEST_F(HiddenItems, TheHintPointsAtAThingStillHiddenAndRests) {
    for (int n = 1; n <= 4; ++n) Tap(*Thing(n));
    Wait(1.f);
    SceneObject* last = Thing(5);
    ASSERT_TRUE(last);
    SceneObject* hint = Obj("/Canvas/HiddenPanel/btnPrompt");
    ASSERT_TRUE(hint);
    Tap(*hint);
    EXPECT_EQ(Played("Sounds/LV4/hint"), 1);
    EXPECT_FALSE(panel->promptReady());
    EXPECT_LT(panel->btnPrompt->color().r, 1.f);  // grey while it rests
    const Vec3 at = panel->hintParticle->transform().position();
    EXPECT_NEAR(at.x, last->transform().position().x, 1e-3f);
    EXPECT_NEAR(at.y, last->transform().position().y, 1e-3f);
    Wait(0.6f);
    EXPECT_TRUE(Thing(5));  // a hint never removes
    Tap(*hint);  // resting: no second hint
    EXPECT_EQ(Played("Sounds/LV4/hint"), 1);
    Wait(4.6f);
    EXPECT_TRUE(panel->promptReady());
    EXPECT_FLOAT_EQ(panel->btnPrompt->color().r, 1.f);
}

TEST_F(HiddenItems, WithNoIconLeftTheHintStillSoundsAndRests) {
    panel->hiddContentList.clear();
    panel->OnPromptClick();
    EXPECT_EQ(Played("Sounds/LV4/hint"), 1);
    EXPECT_FALSE(panel->promptReady());
    Wait(5.2f);
    EXPECT_TRUE(panel->promptReady());
}

TEST_F(HiddenItems, PraiseComesFromTheLevelOnePageOnlyWhileItIsThere) {
    // The page's praise clips are named by their last path element.
    auto praises = [] { return Played("makeanother") + Played("surprise") + Played("itisamazing"); };
    SceneObject& pageObj = SceneObject::Create("Level1Page");
    pageObj.AddComponent<Level1::LevelPageManager>();
    ASSERT_TRUE(Level1::LevelPageManager::Instance);
    Wait(0.5f);  // the page starts (and, without a view of its own, lets go of the input)
    Tap(*Thing(1));
    Frames(2);
    EXPECT_EQ(praises(), 1);
    Destroy(pageObj);
    Frames(2);
    EXPECT_FALSE(Level1::LevelPageManager::Instance);  // the handle reads empty
    for (int n = 2; n <= 4; ++n) Tap(*Thing(n));
    Frames(2);
    EXPECT_EQ(Played("Sounds/LV4/correct"), 4);
    EXPECT_EQ(praises(), 1);
}

class Balloon : public level_test::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        SceneManager::LoadSceneNow("balloonTest");
        Frames(3);
        SceneObject* b = Obj("/Balloon");
        ASSERT_TRUE(b);
        balloon = b;
        checker = b->GetComponent<PaintCompleteChecker>();
        ASSERT_TRUE(checker);
        centre = ScreenOf(*b);
    }
    // Ticked points whose x lies between a and b (screen pixels from the centre).
    int TickedBetween(float a, float b) {
        int n = 0;
        for (Vec2 p : checker->removePoints())
            if (p.x * 100.f > a && p.x * 100.f < b) ++n;
        return n;
    }
    SceneObject* balloon = nullptr;
    PaintCompleteChecker* checker = nullptr;
    Vec2 centre;
};

TEST_F(Balloon, HeldFingerColoursAndTicksReleasedFingerChangesNothing) {
    Frames(10);
    EXPECT_FLOAT_EQ(checker->Progress(), 0.f);
    ScriptedInput::Drag(centre + Vec2{-60, 0}, centre + Vec2{60, 0}, 0.3f);
    ScriptedInput::RunUntilIdle();
    const float after = checker->Progress();
    EXPECT_GT(after, 0.f);
    Frames(10);
    EXPECT_FLOAT_EQ(checker->Progress(), after);
}

TEST_F(Balloon, TwoPressesAreTwoStrokesNotJoined) {
    // A short stroke on the left, the finger lifted and at once put down on the right
    // for another: nothing is ticked in between.
    ScriptedInput::Drag(centre + Vec2{-95, 40}, centre + Vec2{-75, 40}, 0.1f);
    ScriptedInput::Drag(centre + Vec2{75, 40}, centre + Vec2{95, 40}, 0.1f);
    ScriptedInput::RunUntilIdle();
    EXPECT_GT(TickedBetween(-130, -50), 0);
    EXPECT_GT(TickedBetween(50, 130), 0);
    EXPECT_EQ(TickedBetween(-30, 30), 0);
    // One press dragged the same way ticks the middle.
    ScriptedInput::Drag(centre + Vec2{-80, -40}, centre + Vec2{80, -40}, 0.3f);
    ScriptedInput::RunUntilIdle();
    EXPECT_GT(TickedBetween(-30, 30), 0);
}

}  // namespace
