// Decorating, handler by handler: the bars with Next and Before, the coat layers' limits
// in each level's policy, the pieces' cap, the stick, a missing bar picture, and the eat
// scene opened without a chosen pop or with the table's policy.
#include <cstdlib>
#include <string>
#include <vector>

#include "content/demo/icepop_decor_test_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/io/player_prefs.h"
#include "engine/io/resources.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gpu_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "src/levels/eating/eat_cotton.h"
#include "src/levels/eating/eat_scene.h"
#include "src/levels/icepop/decorate/decor_controller.h"
#include "src/levels/level2/level2_view.h"
#include "src/levels/level3/level3_view.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/shell/framework/base_game_view_controller.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/sprite/sprinkle_drap.h"
#include "src/tools/sprite/sprite_drag_tool.h"
#include "src/tools/sprite/sprite_touch.h"
#include "src/ui/block_layer.h"
#include "test_support.h"

using namespace engine;

namespace {

// Level 1's own bars (the demo page adds a colour bar).
const SceneRegistrar kLevel1("decorTestLevel1", [] { icepop_demo::BuildScene(IcePop::DecorPolicy::Level1()); });
const SceneRegistrar kLevel2("decorTestLevel2", [] { icepop_demo::BuildScene(IcePop::DecorPolicy::Level2()); });
const SceneRegistrar kLevel3("decorTestLevel3", [] { icepop_demo::BuildScene(IcePop::DecorPolicy::Level3()); });

int Played(const std::string& clip) {
    int n = 0;
    for (const auto& p : AudioSystem::played()) n += p.clip == clip;
    return n;
}

class DecorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();
        Input::SetScreenSize({768, 1136});
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        EngineTest::TearDown();
    }
    static void Wait(float s) { Engine::StepSeconds(s); }
    void Load(const std::string& scene = "decorTestLevel1", float wait = 3.f) {
        SceneManager::LoadSceneNow(scene);
        SceneObject* gv = SceneObject::Find("GameView");
        ASSERT_TRUE(gv);
        decor = gv->GetComponent<IcePop::DecorController>();
        view = gv->GetComponent<BaseGameViewController>();
        eat = gv->GetComponent<eating::EatScene>();
        ASSERT_TRUE(decor && view && eat);
        Wait(wait);
        ui = GamePageManager::gamePageInstance ? GamePageManager::gamePageInstance->baseGameUIController.get() : nullptr;
        ASSERT_TRUE(ui);
    }
    Transform& Icon(int bar, int n) {
        Transform* t = decor->bars[static_cast<size_t>(bar)]->Find(std::to_string(n));
        EXPECT_TRUE(t);
        return *t;
    }
    bool NextShown() const { return ui->btnNext->gameObject().activeSelf(); }
    bool BeforeShown() const { return ui->btnBefor->gameObject().activeSelf(); }
    bool BarShown(int bar) const {
        return decor->bars[static_cast<size_t>(bar)]->gameObject().activeInHierarchy() &&
               decor->bars[static_cast<size_t>(bar)]->parent() == ui->m_BottomSecondContent.get();
    }
    void Next() {
        decor->NexBtnFun();
        Wait(2.f);
    }
    // A level scene started at decorating (its view's stage set before the view starts).
    template <class LevelView, class Phase>
    void LoadDecorating(const std::string& scene, Phase stage) {
        SceneManager::LoadSceneNow(scene);
        SceneObject* gv = SceneObject::Find("GameView");
        ASSERT_TRUE(gv);
        gv->GetComponent<LevelView>()->stage = stage;
        decor = gv->GetComponent<IcePop::DecorController>();
        view = gv->GetComponent<BaseGameViewController>();
        Wait(4.f);
        ui = GamePageManager::gamePageInstance->baseGameUIController.get();
        ASSERT_TRUE(decor && ui && decor->treat);
        ASSERT_TRUE(BarShown(0));
    }
    // A coat layer added and painted in full over `body`: the share of the screen the
    // pop's body and the coat cover together that both cover (1: the same outline).
    float CoatOverlap(SceneObject& body) {
        decor->DecCoat(Icon(0, 5));
        Frames(2);
        EXPECT_TRUE(decor->renderP && decor->renderP->isInited());
        if (!decor->renderP || !decor->renderP->isInited()) return 0.f;
        decor->renderP->ShowScribbleComplete();
        ui->HideHandTip();
        Wait(1.f);
        // What differs from the bare backdrop, in a box around the pop.
        const Vec3 c = body.transform().position();
        const Vec2 lo = RectTransformUtility::WorldToScreenPoint(Camera::main(), c + Vec3{-1.6f, -2.f, 0});
        const Vec2 hi = RectTransformUtility::WorldToScreenPoint(Camera::main(), c + Vec3{1.6f, 2.f, 0});
        const int x0 = static_cast<int>(lo.x), y0 = static_cast<int>(lo.y);
        const int w = static_cast<int>(hi.x - lo.x), h = static_cast<int>(hi.y - lo.y);
        auto shot = [&](bool pop, bool coat) {
            body.SetActive(pop);
            decor->canvsparent->gameObject().SetActive(coat);
            Frames(1);
            FrameRenderer::RenderFrame();
            return ScreenTarget::get()->ReadPixels(x0, y0, w, h);
        };
        const Image bare = shot(false, false);
        auto covered = [&bare](const Image& img) {
            std::vector<bool> m(img.pixels.size());
            for (size_t i = 0; i < m.size(); ++i) {
                const Color32 a = img.pixels[i], b = bare.pixels[i];
                m[i] = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
            }
            return m;
        };
        const std::vector<bool> pop = covered(shot(true, false));
        const std::vector<bool> coat = covered(shot(false, true));
        int both = 0, either = 0;
        for (size_t i = 0; i < pop.size(); ++i) {
            both += pop[i] && coat[i];
            either += pop[i] || coat[i];
        }
        EXPECT_GT(either, 1000) << "the pop shows";
        return either > 0 ? static_cast<float>(both) / either : 0.f;
    }

    IcePop::DecorController* decor = nullptr;
    BaseGameViewController* view = nullptr;
    eating::EatScene* eat = nullptr;
    BaseGameUIController* ui = nullptr;
};

TEST_F(DecorTest, BarsWithNextAndBefore) {
    Load();
    ASSERT_EQ(view->bi, 0);
    EXPECT_TRUE(BarShown(0));
    // The first bar has no bar before it.
    decor->BefBtnFun();
    EXPECT_EQ(view->bi, 0);
    // The coat bar offers Next only, its icon "0" too.
    decor->DecCoat(Icon(0, 3));
    EXPECT_TRUE(NextShown());
    EXPECT_FALSE(BeforeShown());
    decor->DecCoat(Icon(0, 0));
    EXPECT_TRUE(NextShown());
    EXPECT_FALSE(BeforeShown());
    EXPECT_EQ(decor->coatLayerCount(), 0);

    Next();
    EXPECT_EQ(view->bi, 1);
    EXPECT_EQ(Played("vocal/16"), 1);
    EXPECT_FALSE(NextShown());
    EXPECT_TRUE(BarShown(1));
    // Later bars: icon "0" offers both buttons; Before comes back to the bar before.
    decor->DecCandy(Icon(1, 0));
    EXPECT_TRUE(NextShown());
    EXPECT_TRUE(BeforeShown());
    decor->BefBtnFun();
    Wait(2.f);
    EXPECT_EQ(view->bi, 0);
    EXPECT_TRUE(BarShown(0));
    EXPECT_FALSE(NextShown());
    EXPECT_FALSE(BeforeShown());

    Next();
    Next();
    Next();
    ASSERT_EQ(view->bi, 3);
    // Sprinkles: the first icon brings the sprinkler and switches its touch on; leaving
    // the bar, forward or back, switches it off.
    decor->DecSprinkle(Icon(3, 4));
    auto* touch = decor->dropObj->GetComponent<SpriteTouch>();
    EXPECT_TRUE(decor->dropObj->gameObject().activeSelf());
    EXPECT_TRUE(touch->enabled());
    EXPECT_EQ(decor->dropObj->num, 4);
    decor->BefBtnFun();
    Wait(2.f);
    EXPECT_FALSE(touch->enabled());
    Next();
    decor->DecSprinkle(Icon(3, 5));
    EXPECT_TRUE(touch->enabled());
    Next();
    EXPECT_FALSE(touch->enabled());
    ASSERT_EQ(view->bi, 4);

    // Next on the last bar ends decorating: the share button and the eat scene.
    Next();
    EXPECT_EQ(view->bi, 5);
    EXPECT_TRUE(eat->opened());
    EXPECT_TRUE(ui->btnShare->gameObject().activeSelf());
    for (size_t k = 0; k < decor->bars.size(); ++k) EXPECT_FALSE(BarShown(static_cast<int>(k)));
    Wait(2.f);
    EXPECT_EQ(view->bi, 5);
    EXPECT_TRUE(BlockLayer::blocks.empty());
}

// The coat layers' limits and sorting orders by level.
TEST_F(DecorTest, CoatLayerLimitsByLevel) {
    struct Case {
        const char* scene;
        int most;
        bool clearsWhenFull;
        int firstOrder;
    };
    for (Case c : {Case{"decorTestLevel1", 21, false, 11}, Case{"decorTestLevel2", 16, true, 3},
                   Case{"decorTestLevel3", 16, true, 21}}) {
        SCOPED_TRACE(c.scene);
        Engine::Reset();
        SetUp();
        Load(c.scene);
        for (int i = 0; i < c.most; ++i) decor->DecCoat(Icon(0, 1 + i % 15));
        ASSERT_EQ(decor->coatLayerCount(), c.most);
        // The newest layer is the first child and draws above the older ones.
        EXPECT_EQ(decor->canvsparent->GetChild(0)->gameObject().GetComponent<RenderTexturePainter>(),
                  decor->renderP.get());
        decor->DecCoat(Icon(0, 2));
        if (c.clearsWhenFull) {
            EXPECT_EQ(decor->coatLayerCount(), 0);
            decor->DecCoat(Icon(0, 3));
            ASSERT_EQ(decor->coatLayerCount(), 1);
            EXPECT_EQ(decor->renderP->sortingOrder(), c.firstOrder);
        } else {
            EXPECT_EQ(decor->coatLayerCount(), c.most);
            EXPECT_TRUE(NextShown());
            decor->DecCoat(Icon(0, 0));
            EXPECT_EQ(decor->coatLayerCount(), 0);
            EXPECT_FALSE(decor->renderP);
            decor->DecCoat(Icon(0, 3));
            EXPECT_EQ(decor->renderP->sortingOrder(), c.firstOrder);
        }
    }
}

// Level 2: the coat a finger paints shows on the chocolate pop (the pop drew over its
// coat layers, so rubbing showed only a rim).
TEST_F(DecorTest, Level2CoatIsPaintedOnThePop) {
    ASSERT_TRUE(GpuContext::Ensure()) << "no GL context";
    LoadDecorating<Level2::GameViewController>("Level2", Level2::Phase::dec);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(decor->treat->gameObject().activeInHierarchy()) << "the pop is on show";
    const Vec3 pop = decor->treat->position();
    auto pixel = [&pop](Vec3 offset) {
        FrameRenderer::RenderFrame();
        const Vec2 at = RectTransformUtility::WorldToScreenPoint(Camera::main(), pop + offset);
        return ScreenTarget::get()->ReadPixels(static_cast<int>(at.x), static_cast<int>(at.y), 1, 1).pixels[0];
    };
    const Color32 bare = pixel({0, 0, 0});
    EXPECT_GT(bare.r, bare.b + 30) << "chocolate";

    decor->DecCoat(Icon(0, 5));  // a blue coat
    for (float y = -1.f; y <= 1.01f; y += 0.25f) {
        ScriptedInput::Drag(RectTransformUtility::WorldToScreenPoint(Camera::main(), pop + Vec3{-0.7f, y, 0}),
                            RectTransformUtility::WorldToScreenPoint(Camera::main(), pop + Vec3{0.7f, y, 0}), 0.2f);
        ScriptedInput::RunUntilIdle();
    }
    for (Vec3 offset : {Vec3{0, 0, 0}, Vec3{-0.3f, 0.5f, 0}, Vec3{0.3f, -0.5f, 0}}) {
        const Color32 c = pixel(offset);
        EXPECT_GT(c.b, c.r + 30) << "the coat at " << offset.x << "," << offset.y << ": " << int(c.r) << ","
                                 << int(c.g) << "," << int(c.b);
    }
}

// The coat lies on the pop for every mould: fully painted, it covers the pop's body and
// nothing past it. The frozen layer stands turned up in the pop (it froze upside down in
// the mould), and the coat turns with it.
TEST_F(DecorTest, TheCoatHasThePopsOutlineOnEveryMould) {
    ASSERT_TRUE(GpuContext::Ensure()) << "no GL context";
    for (const char* mould : {"1", "2", "3"}) {
        SCOPED_TRACE(mould);
        Engine::Reset();
        SetUp();
        Load();
        decor->mouldname = mould;
        SceneObject* body = SceneObject::Find("Container/Dec/1/Color/1");
        SceneObject* ownStick = SceneObject::Find("Container/Dec/1/1");
        ASSERT_TRUE(body && ownStick);
        body->GetComponent<SpriteRenderer>()->sprite =
            Sprite::Create(Resources::Load<Texture2D>(std::string("level1/solid/icepop_") + mould + "_1"));
        ownStick->SetActive(false);
        EXPECT_GT(CoatOverlap(*body), 0.95f) << "the coat's outline is the pop's";
    }
}

// Level 3: the coat lies on the frozen juice pop as it comes out of the cup, turned over
// and shrunk (a small fixture of that pop: one frozen layer in the cup's "Juice").
TEST_F(DecorTest, Level3CoatHasTheJuicePopsOutline) {
    ASSERT_TRUE(GpuContext::Ensure()) << "no GL context";
    LoadDecorating<Level3::GameViewController>("Level3", Level3::Phase::decra);
    ASSERT_FALSE(HasFatalFailure());
    Transform& cup = *decor->treat;
    for (const char* part : {"Front", "Back", "Mouth", "Lid"})
        if (Transform* t = cup.Find(part)) t->gameObject().SetActive(false);
    cup.setLocalEulerAngles({0, 0, 180});
    cup.setLocalScale({0.8f, 0.8f, 0.8f});
    SceneObject& layer = SceneObject::Create("1", cup.Find("Juice"));
    auto& r = layer.AddComponent<SpriteRenderer>();
    r.sprite = Sprite::Create(Resources::Load<Texture2D>("level3/solid/ice_1"));
    r.setSortingOrder(-2);
    EXPECT_GT(CoatOverlap(layer), 0.95f) << "the coat's outline is the pop's";
}

// Sprinkles land on the pop at any frame rate: on slow frames they fell on past it, in a
// column down to the counter.
TEST_F(DecorTest, SprinklesLandOnThePopAtAnyFrameRate) {
    for (float dt : {1.f / 60.f, 1.f / 8.f}) {
        SCOPED_TRACE(dt);
        Engine::Reset();
        SetUp();
        Load();
        for (int i = 0; i < 3; ++i) Next();
        ASSERT_EQ(view->bi, 3);
        decor->DecSprinkle(Icon(3, 4));
        Frames(2);
        const Vec3 c = SceneObject::Find("Container/Dec/1/Color")->transform().position();
        ScriptedInput::Tap(RectTransformUtility::WorldToScreenPoint(Camera::main(), c));
        ScriptedInput::RunUntilIdle();
        Engine::StepSeconds(3.f, dt);
        Transform* fallen = decor->dropObj->transform().Find("AtDecParent");
        ASSERT_GE(fallen->childCount(), 5) << "the pieces stay";
        for (int i = 0; i < fallen->childCount(); ++i)
            EXPECT_GT(fallen->GetChild(i)->position().y, c.y - 2.3f) << "on the pop, not below it";
    }
}

TEST_F(DecorTest, CandyAndFruitPieces) {
    Load();
    Next();
    // The first fruit piece, before any candy, may be dragged within the candy area.
    decor->DecFruit(Icon(2, 4));
    auto* area = decor->candy->gameObject().GetComponent<BoxCollider2D>();
    EXPECT_TRUE(area->enabled());
    ASSERT_EQ(decor->fruit->childCount(), 1);
    EXPECT_EQ(decor->fruit->GetChild(0)->gameObject().GetComponent<SpriteDragTool>()->dragZone.get(), area);
    for (int i = 0; i < 16; ++i) decor->DecCandy(Icon(1, 1 + i % 15));
    EXPECT_EQ(decor->candy->childCount(), IcePop::DecorController::kMaxPieces);
    EXPECT_TRUE(NextShown());
    EXPECT_TRUE(BeforeShown());
    Wait(1.f);
    // Candy "0" takes the candy away and leaves the fruit.
    decor->DecCandy(Icon(1, 0));
    Frames(1);
    EXPECT_EQ(decor->candy->childCount(), 0);
    EXPECT_EQ(decor->fruit->childCount(), 1);
}

TEST_F(DecorTest, StickLandingAfterDecoratingEndedOffersNothing) {
    Load();
    for (int i = 0; i < 4; ++i) Next();
    ASSERT_EQ(view->bi, 4);
    SceneObject* own = SceneObject::Find("GameView") ? nullptr : nullptr;
    (void)own;
    decor->DecStick(Icon(4, 6));
    decor->NexBtnFun();  // while the stick flies in
    Wait(3.f);
    EXPECT_EQ(view->bi, 5);
    EXPECT_TRUE(decor->stick->gameObject().activeSelf());
    EXPECT_FALSE(NextShown());
    EXPECT_FALSE(BeforeShown());
}

// Stick "0" shows the pop's own stick again, after the chosen stick has landed or while
// it is still flying in (in the air, or about to show where it landed): the latest
// choice is what the pop keeps.
TEST_F(DecorTest, StickZeroShowsThePopsOwnStickAgain) {
    for (float noneAfter : {3.f, 0.4f, 0.95f}) {
        SCOPED_TRACE(noneAfter);
        Engine::Reset();
        SetUp();
        Load();
        for (int i = 0; i < 4; ++i) Next();
        SceneObject* ownObj = SceneObject::Find("Container/Dec/1/1");
        ASSERT_TRUE(ownObj);
        decor->DecStick(Icon(4, 6));
        Wait(noneAfter);
        if (noneAfter > 2.f) {
            EXPECT_FALSE(ownObj->activeSelf());
            EXPECT_TRUE(decor->stick->gameObject().activeSelf());
            EXPECT_TRUE(NextShown());
            EXPECT_TRUE(BeforeShown());
        }
        decor->DecStick(Icon(4, 0));
        EXPECT_TRUE(ownObj->activeSelf());
        EXPECT_FALSE(decor->stick->gameObject().activeSelf());
        Wait(3.f);
        EXPECT_TRUE(ownObj->activeSelf()) << "the pop's own stick stays";
        EXPECT_FALSE(decor->stick->gameObject().activeSelf()) << "no stick lands after \"None\"";
        EXPECT_LT(view->iconD->transform().position().x, -9.f) << "the flying stick is parked";
        EXPECT_TRUE(NextShown());
        EXPECT_TRUE(BeforeShown());
    }
}

// Icons of the bar being left take no taps while Next bounces the pop: a coat icon
// tapped then adds no layer, and the candy bar comes without a Next.
TEST_F(DecorTest, TheBarBeingLeftTakesNoTaps) {
    Load();
    decor->DecCoat(Icon(0, 3));
    ASSERT_EQ(decor->coatLayerCount(), 1);
    decor->NexBtnFun();
    Wait(0.2f);
    ASSERT_TRUE(decor->bars[0]->gameObject().activeInHierarchy());
    ScriptedInput::Tap(RectTransformUtility::WorldToScreenPoint(Camera::main(), Icon(0, 5).position()));
    ScriptedInput::RunUntilIdle();
    Wait(2.f);
    EXPECT_EQ(view->bi, 1);
    EXPECT_TRUE(BarShown(1));
    EXPECT_EQ(decor->coatLayerCount(), 1);
    EXPECT_FALSE(NextShown()) << "nothing chosen on the candy bar yet";
    // Back on the coat bar its icons answer again, the one tapped during the bounce too.
    decor->DecCandy(Icon(1, 2));
    Wait(1.f);
    decor->BefBtnFun();
    Wait(2.f);
    ASSERT_TRUE(BarShown(0));
    ScriptedInput::Tap(RectTransformUtility::WorldToScreenPoint(Camera::main(), Icon(0, 5).position()));
    ScriptedInput::RunUntilIdle();
    EXPECT_EQ(decor->coatLayerCount(), 2);
}

TEST_F(DecorTest, AMissingBarPictureIsSkippedWithALogLine) {
    LogCapture log;
    log.Quiet();
    SceneManager::LoadSceneNow("decorTestLevel1");
    auto* d = SceneObject::Find("GameView")->GetComponent<IcePop::DecorController>();
    d->policy.bars[0].iconPath = "level1/coating/2/no_such_icon_";
    Wait(3.f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no_such_icon_1"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no_such_icon_15"));
    // The other bars are filled.
    Wait(5.f);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "icon_other_"));
}

TEST_F(DecorTest, EatSceneOpenedWithoutAChosenPop) {
    SceneManager::LoadSceneNow("decorTestLevel1");
    SceneObject* gv = SceneObject::Find("GameView");
    decor = gv->GetComponent<IcePop::DecorController>();
    eat = gv->GetComponent<eating::EatScene>();
    decor->popid.clear();
    Frames(2);
    gv->SendMessage("EatingScence");
    Wait(2.5f);
    EXPECT_TRUE(eat->tapToEat->activeSelf());
    EXPECT_TRUE(eat->eatPic->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("myplaytime", 0), 1);
    EXPECT_TRUE(BlockLayer::blocks.empty());
}

// The table's eat scene: no play-time count, Next 1 s after eating, the map at once
// with "lockNum" = 5.
TEST_F(DecorTest, TheTablesEatScene) {
    Load();
    GamePageManager::gamePageInstance->currentLevelIndex = 5;
    eat->policy = eating::EatScenePolicy::ForLevel(5);
    auto* tool = eat->eatPic->transform().GetChild(0)->gameObject().GetComponent<eating::EatCotton>();
    tool->policy = eating::EatToolPolicy::ForLevel(5);
    eat->StartEatingScence();
    Wait(3.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("myplaytime", 0), 0);
    EXPECT_EQ(Played("Vo/taptoeat"), 1);
    eat->tapToEatButton();
    Wait(1.2f);
    ASSERT_TRUE(tool->gameObject().activeSelf());
    eat->Eating(*eat->eatPic->GetComponent<RenderTexturePainter>());
    EXPECT_FALSE(NextShown());
    Wait(1.1f);
    EXPECT_TRUE(NextShown());
    EXPECT_EQ(Played("Vo/eatagain"), 1);
    eat->Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("lockNum", -1), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("play_lv_times", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("lv_complete_count", 0), 1);
    bool onMap = false;
    for (float t = 0; t < 8.f && !onMap; t += 0.1f) {
        Wait(0.1f);
        onMap = SceneManager::GetActiveScene().name() == "MapPage";
    }
    EXPECT_TRUE(onMap);
}

}  // namespace
