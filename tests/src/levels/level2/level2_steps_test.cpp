// Level 2's steps one at a time on the real scene: the stirring counts hover reports in
// 32-bit floats, the bark releases the vanilla once, and the decorating start.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/render/sprite_renderer.h"
#include "src/levels/level23_play.h"
#include "src/levels/level2/level2_view.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/sprite/sprite_touch.h"
#include "src/ui/widgets/display_sprite_frames.h"

using engine::SceneObject;
using engine::Transform;

namespace {

class DecorateProbe : public engine::Component {
public:
    int started = 0;
    void StartDecorate() { ++started; }
    static void Messages(engine::MessageTable& t) { t.on("StartDecorate", &DecorateProbe::StartDecorate); }
};

class Level2Steps : public level_play::PlayTest {
protected:
    Level2::GameViewController* view = nullptr;
    CollisionTriggerTool* spoon2 = nullptr;

    void Load() {
        engine::SceneManager::LoadSceneNow("Level2");
        SceneObject* go = SceneObject::Find("GameView");
        ASSERT_TRUE(go);
        view = go->GetComponent<Level2::GameViewController>();
        spoon2 = Obj("/Canvas/LevelUI/Tools/Spoon2")->gameObject().GetComponent<CollisionTriggerTool>();
        ASSERT_TRUE(view && spoon2);
        Frames(2);
    }
    engine::Collider2D* Collider(const std::string& path) {
        return Obj("/Container/Make/" + path)->gameObject().GetComponent<engine::Collider2D>();
    }
    // One hover report of the stirring spoon over `target`.
    void Report(engine::Collider2D* target) { spoon2->OnToolHover(ColliderList{target}); }
    static int Played(const std::string& part) {
        int n = 0;
        for (const auto& p : engine::AudioSystem::played())
            if (p.clip.find(part) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(Level2Steps, StirringCompletesOnItsReportCountAndTheBowlChangesFrames) {
    Load();
    // A report that names no target counts nothing.
    view->OnSpoon2Hover(*spoon2);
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
    const Check checks[] = {{200, 0, false}, {201, 1, false}, {300, 1, false},
                            {301, 2, false}, {400, 2, false}, {401, 2, true}};
    int sent = 0;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.report);
        for (; sent < c.report; ++sent) Report(bowl);
        EXPECT_EQ(frames->displayIndex, c.frame);
        EXPECT_EQ(view->hovertime == 0.f, c.done);
    }
}

TEST_F(Level2Steps, MoreThanTwelveFinishedBarkPunchesBringTheVanillaOnce) {
    Load();
    engine::AudioSystem::ClearPlayed();
    for (int i = 1; i <= Level2::GameViewController::kBarkPieces; ++i)
        view->OnBarkTap(*Obj("/Container/Make/ChocolateBark/b" + std::to_string(i))->gameObject().GetComponent<SpriteTouch>());
    Frames(3);
    EXPECT_EQ(view->barknum, 0) << "the count follows the punches, not the taps";
    Frames(30);
    EXPECT_EQ(view->barknum, Level2::GameViewController::kBarkPieces);
    view->OnBarkTap(*Obj("/Container/Make/Bowl2/Content/b1")->gameObject().GetComponent<SpriteTouch>());
    Frames(60);
    EXPECT_EQ(view->barknum, Level2::GameViewController::kBarkPieces + 1);
    EXPECT_EQ(Played("often/tool_in"), 1) << "the bottle slides in once";
}

TEST_F(Level2Steps, StageDecOpensOnDecoratingWithoutMaking) {
    engine::SceneManager::LoadSceneNow("Level2");
    SceneObject* go = SceneObject::Find("GameView");
    ASSERT_TRUE(go);
    auto* probe = &go->AddComponent<DecorateProbe>();
    go->GetComponent<Level2::GameViewController>()->stage = Level2::Phase::dec;
    ASSERT_TRUE(WaitUntil([probe] { return probe->started > 0; }, 5));
    Frames(120);
    EXPECT_EQ(probe->started, 1);
    EXPECT_FLOAT_EQ(Obj("/Container/Make/Machine")->position().x, 7.f) << "no making step ran";
    EXPECT_TRUE(NoBlocker());
}

}  // namespace
