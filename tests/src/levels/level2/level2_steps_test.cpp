// Level 2's steps one at a time on the real scene: the stirring counts hover reports in
// 32-bit floats, the bark releases the vanilla once, and the decorating start.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/render/sprite_renderer.h"
#include "src/levels/level2/level2_fixture.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"
#include "src/ui/widgets/display_sprite_frames.h"

using engine::SceneObject;
using engine::Transform;

namespace {

// Checks single steps of Level 2 on the loaded scene by calling the view's handlers directly or
// setting its state, so a test need not play the steps before it. Stirring goes through the
// spoon's hover reports, bark through tap calls followed by stepped frames, and the freezer
// through a hand-built door and mould arrangement that ends in a real tap. Results are read back
// from the view's counters, the scene's objects and the record of played sounds. Tests that send
// spoon reports need LoadSteps first, since it finds the spoon.
class Level2Steps : public level2_test::Level2Test {
protected:
    // Stays null until LoadSteps has run; a test that calls just Load must not use Report.
    CollisionTriggerTool* spoon2 = nullptr;

    void LoadSteps() {
        Load();
        spoon2 = ToolOf("Spoon2");
        ASSERT_TRUE(spoon2);
        Frames(2);
    }
    // The path is relative to /Container/Make and must name an existing object, because the lookup
    // result is used directly.
    engine::Collider2D* Collider(const std::string& path) {
        return Obj("/Container/Make/" + path)->gameObject().GetComponent<engine::Collider2D>();
    }
    // One hover report of the stirring spoon over `target`.
    void Report(engine::Collider2D* target) { spoon2->OnToolHover(ColliderList{target}); }
    // Counts the recorded clips whose name contains `part`; call ClearPlayed first to leave out
    // sounds from loading.
    static int Played(const std::string& part) {
        int n = 0;
        for (const auto& p : engine::AudioSystem::played())
            if (p.clip.find(part) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(Level2Steps, StirringCompletesOnItsReportCountAndTheBowlChangesFrames) {
    LoadSteps();
    // A report that names no target counts nothing.
    view->OnSpoon2Hover(*spoon2);
    // Zero here means nothing was counted. After stirring has begun, the same zero is how these
    // tests recognise completion, because finishing resets the counter.
    EXPECT_EQ(view->hovertime, 0.f);

    engine::Collider2D* pot = Collider("Pot/PotTarget");
    for (int i = 1; i <= 200; ++i) Report(pot);
    EXPECT_GT(view->hovertime, 3.9f) << "200 reports over the pot are not enough";
    EXPECT_LT(Obj("/Container/Make/Pot/Milk")->gameObject().GetComponent<engine::SpriteRenderer>()->color.a, 0.01f);
    Report(pot);
    EXPECT_EQ(view->hovertime, 0.f) << "the 201st report completes the pot";

    // The bowl's target is named "Bowl2": it stirs at the bowl's rate.
    engine::Collider2D* bowl = Collider("Bowl2/Bowl2");
    auto* frames = Obj("/Container/Make/Bowl2/Water")->gameObject().GetComponent<DisplaySpriteFrames>();
    // After the n-th report: the water's frame, and whether the stirring completed.
    struct Check {
        int report;
        int frame;
        bool done;
    };
    // Each threshold is checked on both sides: report 200 still shows frame 0 and 201 shows frame
    // 1. The bowl needs 401 reports where the pot needed 201.
    const Check checks[] = {{200, 0, false}, {201, 1, false}, {300, 1, false},
                            {301, 2, false}, {400, 2, false}, {401, 2, true}};
    // Carries over between checks, so the report numbers are running totals and must ascend: going
    // from 201 to 300 sends 99 more.
    int sent = 0;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.report);
        for (; sent < c.report; ++sent) Report(bowl);
        EXPECT_EQ(frames->displayIndex, c.frame);
        EXPECT_EQ(view->hovertime == 0.f, c.done);
    }
}

TEST_F(Level2Steps, MoreThanTwelveFinishedBarkPunchesBringTheVanillaOnce) {
    LoadSteps();
    engine::AudioSystem::ClearPlayed();
    // No frame passes between these calls, so all the punches are under way together when the
    // count is first read.
    for (int i = 1; i <= Level2::GameViewController::kBarkPieces; ++i)
        view->OnBarkTap(*Obj("/Container/Make/ChocolateBark/b" + std::to_string(i))->gameObject().GetComponent<SpriteTouch>());
    Frames(3);
    EXPECT_EQ(view->barknum, 0) << "the count follows the punches, not the taps";
    Frames(30);
    EXPECT_EQ(view->barknum, Level2::GameViewController::kBarkPieces);
    // One punch beyond the full count: the counter still rises, but the bottle must not slide in a
    // second time.
    view->OnBarkTap(*Obj("/Container/Make/Bowl2/Content/b1")->gameObject().GetComponent<SpriteTouch>());
    Frames(60);
    EXPECT_EQ(view->barknum, Level2::GameViewController::kBarkPieces + 1);
    EXPECT_EQ(Played("often/tool_in"), 1) << "the bottle slides in once";
}

TEST_F(Level2Steps, StageDecOpensOnDecoratingWithoutMaking) {
    // Load is used without LoadSteps so that the stage is set before this test steps its first
    // frame.
    Load();
    view->stage = Level2::Phase::dec;
    ASSERT_TRUE(WaitUntil([this] { return probe->started > 0; }, 5));
    // Keeps running after the first start, so that a repeated hand-over would show in the count.
    Frames(120);
    EXPECT_EQ(probe->started, 1);
    EXPECT_FLOAT_EQ(Obj("/Container/Make/Machine")->position().x, 7.f) << "no making step ran";
    EXPECT_TRUE(NoBlocker());
}

}  // namespace

namespace {

TEST_F(Level2Steps, InTheFreezerTheMouldLeavesItsTapsToTheDoor) {
    LoadSteps();
    // As after the first opening: the freezer in place, its door open, the mould offered.
    Transform* frozer = Obj("/Container/Make/Frozer");
    Transform* mould = Obj("/Container/Make/Mould");
    frozer->setPosition({0, frozer->position().y, 0});
    mould->setPosition({0, 1, 0});
    // With its collider on, the mould could compete for the tap below, which is what the test is
    // about.
    mould->gameObject().GetComponent<engine::CircleCollider2D>()->setEnabled(true);
    // Door1 starts hidden, so finding it active at the end shows that the tap closed the freezer.
    frozer->Find("Door1")->gameObject().SetActive(false);
    frozer->Find("Door2")->gameObject().SetActive(true);
    view->OnMouldHover(*mould->gameObject().GetComponent<SpriteDragHoverListener>());
    ASSERT_TRUE(WaitUntil([] { return TapOn("/Container/Make/Frozer"); }, 3));
    Tap(ScreenOf(*mould));
    EXPECT_TRUE(frozer->Find("Door1")->gameObject().activeSelf()) << "the tap over the mould shut the door";
}

}  // namespace

namespace {

int Order(Transform* t) { return t->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder(); }

TEST_F(Level2Steps, TheFreezerStandsOnTheCounterTheCocoaLiesInTheSpoonAndTheSurfacesInTheBowl) {
    LoadSteps();
    const auto freezer = Obj("/Container/Make/Frozer")->gameObject().GetComponent<engine::SpriteRenderer>()->bounds();
    // The lower edge of the picture may lie between -2.35 and -2.05, around the counter's top at
    // -2.2.
    EXPECT_NEAR(freezer.min().y, level_play::kCounterTop, 0.15f);

    // The spoonful's middle lies on the spoon's picture (its head), not beside it.
    auto* spoon = dynamic_cast<engine::RectTransform*>(Obj("/Canvas/LevelUI/Tools/Spoon"));
    auto* lump = dynamic_cast<engine::RectTransform*>(spoon->GetChild(0));
    auto* pic = spoon->gameObject().GetComponent<engine::UIImage>();
    ASSERT_TRUE(lump && pic && pic->sprite());
    const auto& tex = pic->sprite()->texture();
    const engine::Vec2 size = spoon->sizeDelta();
    const engine::Vec2 at = lump->anchoredPosition();
    // Turns an offset from the spoon's middle into a texture pixel: offset 0 gives half the width,
    // and a quarter of the width to the right gives 0.75 of it.
    const int px = static_cast<int>((at.x / size.x + 0.5f) * tex->width());
    const int py = static_cast<int>((at.y / size.y + 0.5f) * tex->height());
    EXPECT_GT(tex->GetPixel32(px, py).a, 200) << "on the spoon's head";

    // The surfaces lie between the bowl's back and its front lip.
    Transform* bowl = Obj("/Container/Make/Bowl2");
    for (const char* surface : {"Water", "Pot", "Vanilla"}) {
        SCOPED_TRACE(surface);
        // Both comparisons are strict, so a surface sharing an order with the bowl or its lip
        // fails too.
        EXPECT_GT(Order(bowl->Find(surface)), Order(bowl));
        EXPECT_LT(Order(bowl->Find(surface)), Order(bowl->Find("Front")));
    }
}

}  // namespace
