// Level 1's steps one at a time in the real scene: what the start does by stage, the
// fruit choice, the knife's checks, and the pour (reports per cavity, layer order,
// moving between cavities, a full cavity leaving every cup).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "level1_fixture.h"
#include "src/levels/level1/layer_clip.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/tools/drag/collision_trigger_tool.h"

using namespace engine;

namespace level1_test {
namespace {

class Steps : public Level1Test {
protected:
    SceneObject* Under(SceneObject* root, const std::string& path) {
        Transform* t = root ? root->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // Mould `m` in place and cup `i` holding the juice of fruit `id`.
    CollisionTriggerTool& PourSetUp(const std::string& m, int cup = 0, int id = 1) {
        Load();
        Wait(3.6f);
        view->mouldname = m;
        Under(view->targetmould.get(), m)->SetActive(true);
        view->targetmould->transform().setPosition({0, 0, 0});
        for (int i = 0; i < 2; ++i) view->cups[static_cast<size_t>(i)]->setName("Cup" + std::to_string(i == cup ? id : 5));
        Wait(0.1f);
        return *view->cups[static_cast<size_t>(cup)]->GetComponent<CollisionTriggerTool>();
    }
    Collider2D* Cavity(const std::string& m, int pop) {
        return Under(view->targetmould.get(), m + "/" + std::to_string(pop) + "/Cav_" + m + "_" + std::to_string(pop))
            ->GetComponent<Collider2D>();
    }
    static void Report(CollisionTriggerTool& cup, Collider2D* cav) { cup.OnToolHover(ColliderList{cav}); }
    SceneObject* Color(const std::string& m, int pop) {
        return Under(view->targetmould.get(), m + "/" + std::to_string(pop) + "/Color");
    }
};

TEST_F(Steps, TheStartRunsTheMakingChainOrTheEatSceneByStage) {
    struct Row {
        Level1::Phase stage;
        bool makes;
        std::vector<std::string> messages;
    };
    for (const Row& r : {Row{Level1::Phase::begin, true, {"AddIconsFun"}}, Row{Level1::Phase::dec, false, {"AddIconsFun"}},
                         Row{Level1::Phase::eat, false, {"AddIconsFun", "EatingScence"}}}) {
        Engine::Reset();
        Load();
        view->stage = r.stage;
        Wait(3.6f);
        const Vec3 moulds = view->moulds->transform().position();
        EXPECT_EQ(moulds.y == 0.f, r.makes) << static_cast<int>(r.stage);
        EXPECT_EQ(rec->got, r.messages) << static_cast<int>(r.stage);
        EXPECT_TRUE(Free());
    }
}

TEST_F(Steps, FruitChoiceKeepsFourInOrderAndUntickingLeavesTheSoundCycle) {
    Load();
    Wait(3.6f);
    SceneObject* row = Under(view->fruitShelf.get(), "1");
    auto item = [&](int id) { return Under(row, std::to_string(id)); };
    auto ids = [&] {
        std::string s;
        for (auto& f : view->l) s += f->name();
        return s;
    };
    const int soundsAfter[] = {2, 3, 4, 2, 3};  // the cue cycles 1, 2, 3, 1, 2
    for (int id = 1; id <= 5; ++id) {
        view->FruitsShlefListener(*item(id));
        EXPECT_EQ(view->soundtime, soundsAfter[id - 1]) << id;
    }
    EXPECT_EQ(ids(), "2345");  // the fifth choice drops the first
    EXPECT_FALSE(item(1)->transform().Find("chose"));
    EXPECT_TRUE(item(5)->transform().Find("chose"));
    Wait(0.6f);
    EXPECT_TRUE(view->levelUI()->btnNext->gameObject().activeSelf());

    view->FruitsShlefListener(*item(3));  // untick
    EXPECT_EQ(ids(), "245");
    EXPECT_EQ(view->soundtime, 3);
    for (int id : {2, 4, 5}) view->FruitsShlefListener(*item(id));
    EXPECT_TRUE(view->l.empty());
    EXPECT_FALSE(view->levelUI()->btnNext->gameObject().activeSelf());
    view->FruitsShlefListener(*item(7));
    Wait(0.6f);
    EXPECT_TRUE(view->levelUI()->btnNext->gameObject().activeSelf());
    EXPECT_EQ(ids(), "7");
}

TEST_F(Steps, TheKnifeCutsOnlyTheFruitOnTheBoard) {
    Load();
    Wait(3.6f);
    view->l = {Ref<SceneObject>(Under(view->fruitShelf.get(), "1/1"))};
    view->lnum = 0;
    auto& knife = *view->knife->GetComponent<CollisionTriggerTool>();
    view->KnifeListener(knife);  // no collider hovered yet
    EXPECT_EQ(view->cuttimes, 1);
    Collider2D* pineapple = Under(view->fruitPiece.get(), "2")->GetComponent<Collider2D>();
    Report(knife, pineapple);
    Wait(1.5f);
    EXPECT_EQ(view->cuttimes, 1);
    Report(knife, Under(view->fruitPiece.get(), "1")->GetComponent<Collider2D>());
    Wait(1.5f);
    EXPECT_EQ(view->cuttimes, 2);
}

TEST_F(Steps, AnUninterruptedPourFillsACavityAfterTheMouldsCount) {
    for (auto [m, reports] : std::vector<std::pair<std::string, int>>{{"1", 98}, {"2", 113}, {"3", 88}}) {
        Engine::Reset();
        CollisionTriggerTool& cup = PourSetUp(m);
        Collider2D* cav = Cavity(m, 1);
        int n = 0;
        while (view->Cupcount == 0 && n < 300) {
            Report(cup, cav);
            ++n;
        }
        EXPECT_EQ(n, reports) << "mould " << m;
        EXPECT_FALSE(Under(&cup.gameObject(), "Flow")->activeSelf());  // the stream stops with the pour
        SceneObject* layer = Color(m, 1)->transform().childCount() ? &Color(m, 1)->transform().GetChild(0)->gameObject() : nullptr;
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->name(), "1");
        EXPECT_EQ(layer->GetComponent<SpriteRenderer>()->sortingOrder(), -4);
        // The full cavity leaves every cup.
        for (auto& c : view->cups) {
            auto& targets = c->GetComponent<CollisionTriggerTool>()->_colliders;
            EXPECT_TRUE(std::none_of(targets.begin(), targets.end(), [cav](const Ref<Collider2D>& t) { return t.get() == cav; }));
        }
        Wait(1.f);
        EXPECT_TRUE(Free());
    }
}

TEST_F(Steps, MovingOnStopsTheStreamAndComingBackMakesANewLayerFromTheSameLevel) {
    CollisionTriggerTool& cup = PourSetUp("1");
    view->CupHover(cup);  // a report without a cavity (removed since) pours nothing
    EXPECT_FALSE(view->ishover);
    Collider2D* first = Cavity("1", 1);
    Collider2D* second = Cavity("1", 2);
    for (int i = 0; i < 20; ++i) Report(cup, first);
    SceneObject* flow = Under(&cup.gameObject(), "Flow");
    auto* clip = view->tishen->GetComponent<Level1::LayerClip>();
    const float w = clip->rect.w;
    EXPECT_NEAR(w, -1.f + 20 * 0.02f, 1e-4f);

    Report(cup, second);  // straight on to the next cavity: the stream stops, nothing more
    EXPECT_FALSE(flow->activeSelf());
    EXPECT_FALSE(view->ishover);
    EXPECT_FLOAT_EQ(clip->rect.w, w);
    EXPECT_EQ(Color("1", 2)->transform().childCount(), 0);
    Report(cup, second);  // the pour there begins
    EXPECT_EQ(Color("1", 2)->transform().childCount(), 1);

    cup.OnToolHoverOut();
    Report(cup, first);  // back again: a second layer, behind the first, from the same level
    ASSERT_EQ(Color("1", 1)->transform().childCount(), 2);
    auto* again = Color("1", 1)->transform().GetChild(0)->gameObject().GetComponent<Level1::LayerClip>();
    EXPECT_NEAR(again->rect.w, w + 0.02f, 1e-4f);
    EXPECT_EQ(again->gameObject().GetComponent<SpriteRenderer>()->sortingOrder(), -5);
}

}  // namespace
}  // namespace level1_test
