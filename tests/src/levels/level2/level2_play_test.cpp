// Level 2 played with scripted touches at the objects' screen positions, from the
// scene's start through every making step, decorating and eating, to the map; the pot,
// the lid and a stick are first let go where nothing takes them (the mould comes to the
// open freezer and is taken at its first move).
#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "src/levels/level2/level2_fixture.h"
#include "src/ui/widgets/progress_indicator.h"

using engine::SceneObject;
using engine::Transform;
using engine::Vec2;

namespace {

using Level2Play = level2_test::Level2Test;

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
    LetGoOnNothingGoesHome(*pot, Obj("/Container/Make/Bowl2")->position());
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
    LetGoOnNothingGoesHome(*lid2, Obj("/Container/Make/Mould/Bottom")->position());
    DragTo(ScreenOf(*lid2), Make("Mould/Bottom"));

    // Sticks, in the order 3, 1, 2.
    for (int k : {3, 1, 2}) {
        Transform* stick = view->sticks[static_cast<size_t>(k - 1)].get();
        ASSERT_TRUE(WaitUntil([stick] { return SpriteDragOn(stick) && !engine::Tweens::IsTweening(*stick); }));
        if (k == 3) {
            Shot("l2_12_sticks");
            LetGoOnNothingGoesHome(*stick, Obj("/Container/Make/Mould/1")->position());
        }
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
    // The door is tapped where the mould lies behind it: the tap is the door's.
    Tap(ScreenOf(*mould));
    Frames(120);
    EXPECT_FALSE(TapOn("/Container/Make/Frozer")) << "no tap while it freezes";
    EXPECT_TRUE(Obj("/Canvas/LevelUI/Indicator")) << "the freezing bar fills";
    Shot("l2_15_freezing");
    ASSERT_TRUE(WaitUntil([] { return TapOn("/Container/Make/Frozer"); }, 10));
    Tap(ScreenOf(*mould));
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

namespace {

// A quick child: cartons and spoon flung at the pot's rim in big jumps, the empty spoon
// taken to the pot first, a stirring let go halfway.
TEST_F(Level2Play, QuickFingersAtThePotsRimAndAStirThatShowsItsProgress) {
    Load();
    Transform* pot = Obj("/Container/Make/Pot");
    Transform* spoonful = Obj("/Canvas/LevelUI/Tools/Spoon")->GetChild(0);
    Transform* coco = pot->Find("Coco");
    auto rim = [pot] {
        return engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(),
                                                                pot->position() + engine::Vec3{0.5f, 1.3f, 0});
    };

    ASSERT_TRUE(WaitUntil([] { return DragOn("Milk"); }));
    FastDrag(Tool("Milk"), rim(), 350);
    ASSERT_TRUE(WaitUntil([] { return DragOn("HeavyMilk"); })) << "the milk was taken at the rim";
    FastDrag(Tool("HeavyMilk"), rim(), 250);
    ASSERT_TRUE(WaitUntil([] { return DragOn("Spoon"); })) << "the cream was taken at the rim";

    // The empty spoon at the pot: nothing is scooped or tipped, it goes home and the
    // hint still leads to the cocoa.
    FastDrag(Tool("Spoon"), rim(), 300);
    Frames(40);
    EXPECT_FALSE(spoonful->gameObject().activeSelf());
    EXPECT_EQ(coco->localScale().x, 0.f);
    EXPECT_TRUE(CanDrag("Spoon"));
    EXPECT_TRUE(HintReaches(Obj("/Container/Make/Bowl")->position()));
    Shot("l2q_01_empty_spoon_home");

    // Flung at the bowl: it scoops, and the hint leads to the pot.
    FastDrag(Tool("Spoon"), Make("Bowl"), 350);
    ASSERT_TRUE(WaitUntil([] { return DragOn("Spoon"); }));
    EXPECT_TRUE(spoonful->gameObject().activeSelf());
    EXPECT_TRUE(HintReaches(pot->position()));
    Shot("l2q_02_full_spoon");
    FastDrag(Tool("Spoon"), rim(), 350);
    ASSERT_TRUE(WaitUntil([] { return TapOn("/Container/Make/Machine/Button"); }));
    EXPECT_NEAR(coco->localScale().x, 1.f, 1e-3f);

    // Stirring: the bar is up and fills, the stirring hint shows over the pot; let go
    // halfway, the spoon goes home, the drag hint leads from it to the pot again until
    // the next stroke, and the stirring goes on from where it was.
    Tap(Make("Machine/Button"));
    ASSERT_TRUE(WaitUntil([] { return DragOn("Spoon2"); }));
    ProgressIndicator* bar = view->indicator.get();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(WaitUntil([bar] { return bar->background && bar->background->gameObject().activeInHierarchy(); }));
    bool stirHint = false;
    auto stirHintUntil = [this, &stirHint](std::function<bool()> done) {
        return [this, &stirHint, done] {
            stirHint = stirHint || (view->pathHand() && view->pathHand()->activeInHierarchy());
            return done();
        };
    };
    EXPECT_TRUE(Stir(Tool("Spoon2"), Make("Pot/PotTarget"), stirHintUntil([this] { return view->hovertime > 2.f; })));
    EXPECT_TRUE(stirHint) << "the stirring hint while stirring";
    EXPECT_FALSE(view->pathHand()) << "let go, no stirring hint";
    EXPECT_TRUE(HintReaches(pot->position())) << "the drag hint leads to the pot again";
    EXPECT_GT(bar->fill(), 0.4f);
    Shot("l2q_03_stir_half");
    EXPECT_TRUE(WaitUntil([] { return DragOn("Spoon2"); }, 2)) << "home again";
    stirHint = false;
    EXPECT_TRUE(Stir(Tool("Spoon2"), Make("Pot/PotTarget"), stirHintUntil([] { return !CanDrag("Spoon2"); })));
    EXPECT_TRUE(stirHint) << "the stirring hint at the next stroke";
    EXPECT_FALSE(view->pathHand());
    EXPECT_TRUE(WaitUntil([bar] { return bar->fill() > 0.97f || !bar->background->gameObject().activeSelf(); }, 3))
        << "the bar fills up";
}

}  // namespace
