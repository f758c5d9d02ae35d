// Level 2 played with scripted touches at the objects' screen positions, from the
// scene's start through every making step, decorating and eating, to the map.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "src/levels/level23_play.h"
#include "src/levels/level2/level2_view.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/sprite/sprite_touch.h"

using engine::SceneObject;
using engine::Transform;
using engine::Vec2;

namespace {

// Hears the hand-over to decorating on the view's object.
class DecorateProbe : public engine::Component {
public:
    int started = 0;
    void StartDecorate() { ++started; }
    static void Messages(engine::MessageTable& t) { t.on("StartDecorate", &DecorateProbe::StartDecorate); }
};

class Level2Play : public level_play::PlayTest {
protected:
    Level2::GameViewController* view = nullptr;
    DecorateProbe* probe = nullptr;

    void Load() {
        engine::SceneManager::LoadSceneNow("Level2");
        SceneObject* go = SceneObject::Find("GameView");
        ASSERT_TRUE(go);
        view = go->GetComponent<Level2::GameViewController>();
        ASSERT_TRUE(view);
        probe = &go->AddComponent<DecorateProbe>();
    }
    static bool DragOn(const std::string& tool) {
        Transform* t = Obj("/Canvas/LevelUI/Tools/" + tool);
        auto* c = t ? t->gameObject().GetComponent<CollisionTriggerTool>() : nullptr;
        return c && c->drager() && c->drager()->canDrag() && !engine::Tweens::IsTweening(*t);
    }
    static bool CanDrag(const std::string& tool) {
        Transform* t = Obj("/Canvas/LevelUI/Tools/" + tool);
        auto* c = t ? t->gameObject().GetComponent<CollisionTriggerTool>() : nullptr;
        return c && c->drager() && c->drager()->canDrag();
    }
    static bool TapOn(const std::string& path) {
        Transform* t = Obj(path);
        auto* s = t ? t->gameObject().GetComponent<SpriteTouch>() : nullptr;
        return s && s->enabled();
    }
    static bool SpriteDragOn(Transform* t) {
        auto* d = t ? t->gameObject().GetComponent<SpriteDrag>() : nullptr;
        return d && d->enabled() && d->canDrag();
    }
    static Vec2 Tool(const std::string& name) { return ScreenOf("/Canvas/LevelUI/Tools/" + name); }
    static Vec2 Make(const std::string& path) { return ScreenOf("/Container/Make/" + path); }
};

class Level2PlayBy : public Level2Play, public ::testing::WithParamInterface<bool> {};

TEST_P(Level2PlayBy, FromTheStartThroughEveryStepToTheMap) {
    engine::ScriptedInput::SetUseMouse(GetParam());
    Load();
    Transform* pot = Obj("/Container/Make/Pot");
    ASSERT_TRUE(pot);

    // Milk, cream, cocoa.
    ASSERT_TRUE(WaitUntil([] { return DragOn("Milk"); }));
    EXPECT_TRUE(NoBlocker());
    Shot("l2_01_milk");
    DragTo(Tool("Milk"), Make("Pot/PotTarget"));
    ASSERT_TRUE(WaitUntil([] { return DragOn("HeavyMilk"); }));
    Shot("l2_02_cream");
    EXPECT_GT(pot->Find("Milk")->gameObject().GetComponent<engine::SpriteRenderer>()->color.a, 0.99f);
    DragTo(Tool("HeavyMilk"), Make("Pot/PotTarget"));
    ASSERT_TRUE(WaitUntil([] { return DragOn("Spoon"); }));
    Shot("l2_03_spoon");
    DragVia(Tool("Spoon"), Tool("Spoon") + Vec2{150, 120}, Make("Bowl"));
    ASSERT_TRUE(WaitUntil([] { return DragOn("Spoon"); }));
    DragTo(Tool("Spoon"), Make("Pot/PotTarget"));
    ASSERT_TRUE(WaitUntil([] { return TapOn("/Container/Make/Machine/Button"); }));
    EXPECT_NEAR(pot->Find("Coco")->localScale().x, 1.f, 1e-3f);
    Shot("l2_04_cooker");

    // Cooker on, stir the pot.
    EXPECT_TRUE(NoBlocker());
    Tap(Make("Machine/Button"));
    ASSERT_TRUE(WaitUntil([] { return DragOn("Spoon2"); }));
    EXPECT_TRUE(Obj("/Container/Make/Machine/Quan"));
    Shot("l2_05_stir");
    EXPECT_TRUE(Stir(Tool("Spoon2"), Make("Pot/PotTarget"), [] { return !CanDrag("Spoon2"); }));
    EXPECT_EQ(view->hovertime, 0.f);
    PressNext();

    // Bark, vanilla, pot into the bowl.
    ASSERT_TRUE(WaitUntil([] { return TapOn("/Container/Make/ChocolateBark/b1"); }));
    Shot("l2_06_bark");
    for (int i = 1; i <= Level2::GameViewController::kBarkPieces; ++i) {
        EXPECT_TRUE(NoBlocker());
        Tap(Make("ChocolateBark/b" + std::to_string(i)));
    }
    ASSERT_TRUE(WaitUntil([this] { return view->barknum == Level2::GameViewController::kBarkPieces; }));
    Transform* vanilla = Obj("/Canvas/LevelUI/Tools/Vanilla");
    ASSERT_TRUE(WaitUntil([vanilla] { return !engine::Tweens::IsTweening(*vanilla) && vanilla->position().x < 3; }));
    Frames(60);
    Shot("l2_07_vanilla");
    DragTo(Tool("Vanilla"), Make("Bowl2/Bowl2"));
    ASSERT_TRUE(WaitUntil([pot] { return SpriteDragOn(pot) && !engine::Tweens::IsTweening(*pot); }));
    Shot("l2_08_pot");
    DragTo(Make("Pot"), Make("Bowl2"));
    ASSERT_TRUE(WaitUntil([] { return DragOn("Spoon2"); }, 15));
    Shot("l2_09_bowl_stir");
    EXPECT_TRUE(Stir(Tool("Spoon2"), Make("Bowl2/Bowl2"), [] { return !CanDrag("Spoon2"); }));
    PressNext();

    // Mould, lids, chocolate.
    ASSERT_TRUE(WaitUntil([] { return TapOn("/Container/Make/Mould"); }));
    Shot("l2_10_mould");
    Tap(Make("Mould/Bottom"));
    ASSERT_TRUE(WaitUntil([] { return DragOn("Bowl3"); }));
    DragTo(Tool("Bowl3"), Make("Mould/MouldTarget"));
    Transform* lid2 = Obj("/Container/Make/Mould/2/Head");
    ASSERT_TRUE(WaitUntil([lid2] { return SpriteDragOn(lid2); }, 15));
    Shot("l2_11_lids");
    DragTo(ScreenOf(*lid2), Make("Mould/Bottom"));

    // Sticks, in the order 3, 1, 2.
    for (int k : {3, 1, 2}) {
        Transform* stick = view->sticks[static_cast<size_t>(k - 1)].get();
        ASSERT_TRUE(WaitUntil([stick] { return SpriteDragOn(stick) && !engine::Tweens::IsTweening(*stick); }));
        if (k == 3) Shot("l2_12_sticks");
        DragTo(ScreenOf(*stick), Make("Mould/" + std::to_string(k) + "/Cav/Top"));
    }
    EXPECT_EQ(view->stickercount, 3);

    // Freezer: open, mould in, close (freezing), open: the pop comes out.
    ASSERT_TRUE(WaitUntil([] { return TapOn("/Container/Make/Frozer"); }, 6));
    Shot("l2_13_freezer");
    Tap(Make("Frozer") + Vec2{0, 120});
    Transform* mould = Obj("/Container/Make/Mould");
    ASSERT_TRUE(WaitUntil([mould] { return SpriteDragOn(mould) && !engine::Tweens::IsTweening(*mould); }));
    DragTo(ScreenOf(*mould), Make("Frozer"));
    ASSERT_TRUE(WaitUntil([] { return TapOn("/Container/Make/Frozer"); }));
    Shot("l2_14_mould_in");
    Tap(Make("Frozer") + Vec2{0, 120});
    Frames(120);
    EXPECT_FALSE(TapOn("/Container/Make/Frozer")) << "no tap while it freezes";
    Shot("l2_15_freezing");
    ASSERT_TRUE(WaitUntil([] { return TapOn("/Container/Make/Frozer"); }, 10));
    Tap(Make("Frozer") + Vec2{0, 120});
    Frames(60);
    Shot("l2_16_pop");
    EXPECT_EQ(probe->started, 0);
    PressNext();
    EXPECT_EQ(probe->started, 1);

    // Decorating, eating, and back to the map with the counters saved.
    if (std::getenv("GLACIMO_LEVEL_SHOTS")) std::printf("made in %.1f s of game time\n", engine::Time::time());
    EXPECT_TRUE(DecorateEatAndLeave({"Bar_Coat", "Bar_BowKnot", "Bar_Ear", "Bar_Eyes", "Bar_Hair", "Bar_Horn",
                                     "Bar_Sprinkle"},
                                    "l2_17"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("myplaytime", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("play_lv_times", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lv_complete_count", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Input, Level2PlayBy, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Mouse" : "Touches"; });

}  // namespace
