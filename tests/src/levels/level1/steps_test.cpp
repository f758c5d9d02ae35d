// Level 1's steps one at a time in the real scene: what the start does by stage, the
// fruit choice, the knife's checks, and the pour (reports per cavity, layer order,
// moving between cavities, a full cavity leaving every cup).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gpu_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/io/resources.h"
#include "src/tools/drag/pgui_drag.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/sprite_renderer.h"
#include "level1_fixture.h"
#include "src/levels/level1/layer_clip.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/ui/widgets/ui_touch_scale.h"
#include "src/tools/sprite/sprite_touch.h"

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
        view->moulds->SetActive(false);  // as when the mould is chosen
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

// Taps on the shelf while it leaves after Next (untick the only fruit, tick another)
// change nothing: the fruit chosen is the one prepared, and no stray Next shows.
TEST_F(Steps, TheLeavingShelfTakesNoTaps) {
    for (int late : {1, 2}) {
        SCOPED_TRACE(late);
        Engine::Reset();
        Load();
        Wait(3.6f);
        Tap(kTools + "Moulds/1");
        Wait(2.6f);
        Tap(kTools + "FruitShelf/1/1");
        Wait(1.2f);
        BaseGameUIController* ui = view->levelUI();
        Tap(ui->btnNext->position());
        Wait(0.45f);  // the shelf is on its way out
        EXPECT_TRUE(Free());
        Tap(kTools + "FruitShelf/1/" + std::to_string(late));
        Wait(2.f);
        ASSERT_EQ(view->l.size(), 1u);
        EXPECT_EQ(view->currentId(), 1);
        EXPECT_FALSE(ui->btnNext->gameObject().activeSelf());
        Wait(2.5f);
        EXPECT_FLOAT_EQ(view->fruitObject()->transform().position().y, -1.04f);  // on the board
    }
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

// The mould's lid takes its tap once it has slid in: while it slides its touch is off
// (a tap then cannot shut it and bring the hint back over it); then the tap hint shows
// at the open lid and goes for good with the tap.
TEST_F(Steps, TheLidTakesItsTapOnceItHasArrived) {
    CollisionTriggerTool& cup = PourSetUp("1");
    for (int pop = 1; pop <= 3; ++pop)
        for (int i = 0; i < 98; ++i) Report(cup, Cavity("1", pop));
    ASSERT_EQ(view->Cupcount, 3);
    SceneObject* lid = Under(view->targetmould.get(), "Lid");
    auto* touch = lid->GetComponent<SpriteTouch>();
    RectTransform* hand = view->levelUI()->handClickTip.get();
    int sliding = 0;
    for (float t = 0; t < 2.1f; t += 0.1f) {
        Wait(0.1f);
        if (lid->transform().localPosition().x > -6.9f && !hand->gameObject().activeSelf()) {
            ++sliding;
            EXPECT_FALSE(touch->enabled()) << t;
        }
    }
    EXPECT_GT(sliding, 2);
    EXPECT_TRUE(hand->gameObject().activeSelf());
    EXPECT_TRUE(touch->enabled());
    Tap(lid->transform().position());
    Wait(2.f);
    EXPECT_NEAR(lid->transform().localPosition().y, 1.49f, 1e-3f);
    EXPECT_FALSE(hand->gameObject().activeSelf());
}

// Both hint hands draw over every sprite of the scene, those on the top sorting layer
// (where the cut lines draw) included.
TEST_F(Steps, HintsDrawOverEverySpriteOfTheScene) {
    ASSERT_TRUE(GpuContext::Ensure()) << "no GL context";
    Load();
    Wait(3.6f);
    auto tex = Texture2D::Create(8, 8);
    tex->Fill(Color32{255, 0, 0, 255});
    SceneObject& square = SceneObject::Create("square");
    const Vec3 at{0, -2.f, 0};
    square.transform().setPosition(at);
    square.transform().setLocalScale({60, 60, 1});
    auto& sr = square.AddComponent<SpriteRenderer>();
    sr.sprite = Sprite::Create(tex);
    sr.setSortingLayerName("UI");
    sr.setSortingOrder(50);
    auto redAround = [&] {
        FrameRenderer::RenderFrame();
        const Vec2 p = Screen(at);
        Image im = ScreenTarget::get()->ReadPixels(static_cast<int>(p.x) - 40, static_cast<int>(p.y) - 40, 80, 80);
        return std::count_if(im.pixels.begin(), im.pixels.end(), [](Color32 c) { return c.r > 200 && c.g < 80 && c.b < 80; });
    };
    const auto bare = redAround();
    ASSERT_GT(bare, 6000);
    view->ShowClickHand(at);
    Wait(0.1f);
    EXPECT_LT(redAround(), bare * 9 / 10) << "tap hint";
    view->HideClickHand();
    view->ShowMoveHand(at, at, 0.6f);
    Wait(0.3f);
    EXPECT_LT(redAround(), bare * 9 / 10) << "drag hint";
}

// A cup held still over the top of a cavity keeps pouring: its stream hangs from the
// spout down into the cavity. Let go over the cavity, it stops and flies home.
TEST_F(Steps, ACupHeldStillPoursAndLetGoGoesHome) {
    CollisionTriggerTool& cup = PourSetUp("1");
    SceneObject& c = cup.gameObject();
    c.transform().setPosition(Vec3{-1.f, -2.4f, 0});
    Wait(0.1f);
    const Vec3 home = c.transform().position();
    const Vec3 over = Cavity("1", 1)->transform().position() + Vec3{0.1f, 1.9f, 0};
    PressAndMove(home, over, 4);  // a quick move over the next cavity: the cup glides on after the finger stops
    ScriptedInput::WaitFrames(60);  // held still
    ScriptedInput::RunUntilIdle(4000);
    ASSERT_TRUE(view->tishen);
    const float level = view->tishen->GetComponent<Level1::LayerClip>()->rect.w;
    EXPECT_GT(level, -1.f + 40 * 0.02f);  // about one report a frame, not only on moves
    EXPECT_EQ(view->checkname, Cavity("1", 1)->gameObject().name());  // the cavity under the spout, not one passed
    auto* flow = dynamic_cast<RectTransform*>(&Under(&c, "Flow")->transform());
    ASSERT_TRUE(flow && flow->gameObject().activeSelf());
    auto corners = flow->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    const float top = std::max(corners[1].y, corners[2].y), bottom = std::min(corners[0].y, corners[3].y);
    EXPECT_NEAR(top, c.transform().position().y, 0.15f);  // from the spout
    EXPECT_LT(bottom, Cavity("1", 1)->bounds().max().y);  // down into the cavity
    EXPECT_NEAR(corners[0].x, corners[1].x, 0.05f);       // straight down
    const float poured = view->tishen->GetComponent<Level1::LayerClip>()->rect.w;
    ScriptedInput::Release();
    ScriptedInput::RunUntilIdle(4000);
    Wait(0.8f);
    EXPECT_FALSE(flow->gameObject().activeSelf());
    EXPECT_FALSE(view->ishover);
    EXPECT_NEAR(c.transform().position().x, home.x, 0.05f);
    EXPECT_NEAR(c.transform().position().y, home.y, 0.05f);
    EXPECT_NEAR(c.transform().localEulerAngles().z, 0.f, 0.5f);
    EXPECT_FLOAT_EQ(view->tishen->GetComponent<Level1::LayerClip>()->rect.w, poured);  // no more juice once let go
}

// Once a cavity is full the cup flies home, and the drag hint goes from there to a cavity
// still empty, not from where the cup was let go nor into the full one.
TEST_F(Steps, AfterACavityFillsTheHintGoesFromTheCupToAnEmptyCavity) {
    CollisionTriggerTool& cup = PourSetUp("1");
    SceneObject& c = cup.gameObject();
    c.transform().setPosition(Vec3{-1.f, -2.4f, 0});
    Wait(0.1f);
    const Vec3 home = c.transform().position();
    const Vec3 full = Cavity("1", 1)->transform().position();
    PressAndMove(home, full + Vec3{0.1f, 1.9f, 0}, 4);
    ScriptedInput::WaitFrames(400);  // held until the cavity is full
    ScriptedInput::RunUntilIdle(4000);
    ScriptedInput::Release();
    ScriptedInput::RunUntilIdle(4000);
    ASSERT_EQ(view->Cupcount, 1);
    Wait(0.6f);
    RectTransform* hand = view->levelUI()->handTip.get();
    ASSERT_TRUE(hand && hand->gameObject().activeInHierarchy());
    float nearHome = 1e9f, nearFull = 1e9f, nearEmpty = 1e9f;
    for (int f = 0; f < 80; ++f) {
        Wait(1.f / 60);
        const Vec3 p = hand->position();
        nearHome = std::min(nearHome, (p - home).magnitude());
        nearFull = std::min(nearFull, (p - full).magnitude());
        for (int pop : {2, 3}) nearEmpty = std::min(nearEmpty, (p - Cavity("1", pop)->transform().position()).magnitude());
    }
    EXPECT_LT(nearHome, 0.3f) << "from the cup at home";
    EXPECT_LT(nearEmpty, 0.6f) << "to an empty cavity";
    EXPECT_GT(nearFull, 0.6f) << "not into the full one";
}

// A top button pressed squashes and comes back to its own size.
TEST_F(Steps, APressedTopButtonComesBackToItsSize) {
    Load();
    Wait(3.6f);
    for (RectTransform* b : {view->levelUI()->btnMoregame.get(), view->levelUI()->btnHome.get()}) {
        const Vec3 before = b->localScale();
        auto* touch = b->gameObject().GetComponent<UITouchScale>();
        ASSERT_TRUE(touch);
        touch->PlayScale();
        Wait(1.f);
        EXPECT_NEAR(b->localScale().x, before.x, 1e-3f) << b->gameObject().name();
    }
}

// What lies in the bowl is drawn over its back and under its glass front; the banana
// and its juice are the colour of a banana, not a pale grey.
TEST_F(Steps, FruitInTheBowlAndTheBananaLookLikeThemselves) {
    Load();
    Wait(0.5f);
    SceneObject* bowl = view->bowl.get();
    const int back = bowl->GetComponent<SpriteRenderer>()->sortingOrder();
    SceneObject* rim = Under(bowl, "Rim");
    ASSERT_TRUE(rim);
    const int front = rim->GetComponent<SpriteRenderer>()->sortingOrder();
    for (int id : {5, 7})
        for (auto* p : Under(bowl, std::to_string(id))->GetComponentsInChildren<SpriteRenderer>(true)) {
            EXPECT_GT(p->sortingOrder(), back) << id;
            EXPECT_LT(p->sortingOrder(), front) << id;
        }
    // Saturation of the picture's opaque pixels: a ripe yellow, not a washed-out one.
    auto saturation = [](const std::string& path) {
        auto t = Resources::Load<Texture2D>(path);
        if (!t) return 0.f;
        Image im = t->ToImage();
        double sum = 0;
        int n = 0;
        for (Color32 c : im.pixels) {
            if (c.a < 250) continue;
            const int mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
            sum += mx ? static_cast<double>(mx - mn) / mx : 0.0;
            ++n;
        }
        return n ? static_cast<float>(sum / n) : 0.f;
    };
    for (const char* pic : {"level1/liquid/mix_1_4", "level1/make/banana_flesh"}) EXPECT_GT(saturation(pic), 0.4f) << pic;
}

}  // namespace
}  // namespace level1_test
