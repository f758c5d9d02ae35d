// Decorating and eating played with input as a child plays them, on the
// "icepopDecorTest" level page: every bar, a coat painted by a finger and one by the
// crayon, the eat scene twice, and the level's end on the map, with the counters it
// saves.
#include <string>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/io/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/paint_canvas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform_utility.h"
#include "src/levels/eating/eat_cotton.h"
#include "src/levels/eating/eat_scene.h"
#include "src/levels/icepop/decorate/decor_controller.h"
#include "src/shell/framework/base_game_view_controller.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_tool.h"
#include "src/tools/sprite/sprinkle_drap.h"
#include "src/ui/block_layer.h"
#include "src/ui/widgets/display_sprite_frames.h"
#include "test_support.h"

using namespace engine;

namespace {

class DecoratePlay : public testing_support::EngineTest {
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
    static Vec2 ScreenOf(const Transform& t) {
        return RectTransformUtility::WorldToScreenPoint(Camera::main(), t.position());
    }
    static Vec2 ScreenOf(Vec3 world) { return RectTransformUtility::WorldToScreenPoint(Camera::main(), world); }
    static void Tap(Vec2 at) {
        ScriptedInput::Tap(at);
        ScriptedInput::RunUntilIdle();
    }
    static SceneObject& Find(const std::string& path) {
        SceneObject* o = SceneObject::Find(path);
        EXPECT_TRUE(o) << path;
        static SceneObject* none = &SceneObject::Create("none");
        return o ? *o : *none;
    }
    // Taps item `n` of the bar on show.
    void TapIcon(const std::string& bar, int n) {
        Transform* icon = Find(bar).transform().Find(std::to_string(n));
        ASSERT_TRUE(icon) << bar << " " << n;
        Tap(ScreenOf(*icon));
    }
    void TapNext() {
        Wait(0.6f);  // the button grows in before it takes taps
        SceneObject* next = SceneObject::Find("NextBtn");
        ASSERT_TRUE(next && next->activeSelf());
        Tap(ScreenOf(next->transform()));
    }
    // The level waits for the child: nothing blocks the input.
    static void ExpectWaiting() { EXPECT_TRUE(BlockLayer::blocks.empty()) << BlockLayer::blocks.size() << " blockers"; }

    IcePop::DecorController* decor = nullptr;
    BaseGameViewController* view = nullptr;

    void PlayToTheMap();
};

TEST_F(DecoratePlay, FromTheCoatToTheMap) { PlayToTheMap(); }

// The same with the mouse, as in a window.
TEST_F(DecoratePlay, FromTheCoatToTheMapWithTheMouse) {
    ScriptedInput::SetUseMouse(true);
    PlayToTheMap();
    ScriptedInput::SetUseMouse(false);
}

void DecoratePlay::PlayToTheMap() {
    SceneManager::LoadSceneNow("icepopDecorTest");
    Wait(3.f);
    SceneObject& gameView = Find("GameView");
    decor = gameView.GetComponent<IcePop::DecorController>();
    view = gameView.GetComponent<BaseGameViewController>();
    auto* eat = gameView.GetComponent<eating::EatScene>();
    ASSERT_TRUE(decor && view && eat);
    ASSERT_TRUE(decor->decorating());
    EXPECT_EQ(view->bi, 0);
    ExpectWaiting();

    // The coat: a coat icon adds a layer, a finger paints it on the pop.
    TapIcon("Bar_Coat", 7);
    ASSERT_EQ(decor->coatLayerCount(), 1);
    Frames(2);
    RenderTexturePainter* layer = decor->renderP.get();
    ASSERT_TRUE(layer && layer->isInited());
    EXPECT_EQ(layer->sortingOrder(), 11);
    const Vec3 c = decor->coating->position();
    ScriptedInput::Drag(ScreenOf(c + Vec3{-0.6f, -0.9f, 0}), ScreenOf(c + Vec3{0.6f, 0.9f, 0}), 0.5f);
    ScriptedInput::RunUntilIdle();
    EXPECT_GT(layer->renderTexture()->Coverage(), 0.02f);
    EXPECT_EQ(decor->playawardvotime, 1);
    // The painting sound stops with the finger.
    EXPECT_FALSE(decor->coatingsound->isPlaying());
    ExpectWaiting();
    TapNext();
    Wait(2.f);
    EXPECT_EQ(view->bi, 1);
    ExpectWaiting();

    // Colour: a colour brings the crayon; rubbed over the pop it paints the coat on, and
    // the finished coat stays on the pop while the crayon goes home.
    TapIcon("Bar_Color", 4);
    Wait(1.f);
    ScribbleTool* pen = decor->saucepen.get();
    ASSERT_TRUE(pen);
    ASSERT_TRUE(decor->paintCanvas->gameObject().activeSelf());
    EXPECT_FALSE(decor->coating->gameObject().activeSelf());
    const Vec2 grip = ScreenOf(pen->transform());
    const Vec2 tip = ScreenOf(*pen->transform().Find("Tip")) - grip;
    const Vec3 body = decor->coating->position();
    ScriptedInput::Press(grip);
    ScriptedInput::RunUntilIdle();
    bool coated = false;
    for (int pass = 0; pass < 3 && !coated; ++pass)
        for (float y = -1.3f; y <= 1.31f && !coated; y += 0.2f)
            for (float x = -0.9f; x <= 0.91f && !coated; x += 0.3f) {
                ScriptedInput::Move(ScreenOf(body + Vec3{(static_cast<int>(y * 5) % 2 ? -x : x), y, 0}) - tip);
                ScriptedInput::RunUntilIdle();
                coated = decor->coating->gameObject().activeSelf();
            }
    ScriptedInput::Release();
    ScriptedInput::RunUntilIdle();
    EXPECT_TRUE(coated) << "the crayon's coat is complete";
    EXPECT_FALSE(decor->paintCanvas->gameObject().activeSelf());
    Wait(2.f);
    EXPECT_TRUE(decor->coating->gameObject().activeSelf()) << "the finished coat stays";
    EXPECT_GT(pen->transform().position().x, 5.f) << "the crayon has gone";
    ExpectWaiting();
    TapNext();
    Wait(2.f);
    EXPECT_EQ(view->bi, 2);

    // Candy: two kinds, two pieces on the pop.
    TapIcon("Bar_Candy", 7);
    TapIcon("Bar_Candy", 8);
    Wait(1.f);
    EXPECT_EQ(decor->candy->childCount(), 2);
    TapNext();
    Wait(2.f);
    EXPECT_EQ(view->bi, 3);

    TapIcon("Bar_Fruit", 6);
    Wait(1.f);
    EXPECT_EQ(decor->fruit->childCount(), 1);
    TapNext();
    Wait(2.f);
    EXPECT_EQ(view->bi, 4);

    // Sprinkles: the icon brings the sprinkler, a tap on the pop drops pieces.
    TapIcon("Bar_Sprinkle", 7);
    ASSERT_TRUE(decor->dropObj->gameObject().activeSelf());
    Frames(2);
    Tap(ScreenOf(c));
    Transform* fallen = decor->dropObj->transform().Find("AtDecParent");
    ASSERT_TRUE(fallen);
    EXPECT_GE(fallen->childCount(), 5);
    TapNext();
    Wait(2.f);
    EXPECT_EQ(view->bi, 5);

    // The stick flies in and replaces the pop's own.
    TapIcon("Bar_Stick", 7);
    Wait(2.5f);
    EXPECT_TRUE(decor->stick->gameObject().activeSelf());
    EXPECT_TRUE(decor->stick->gameObject().GetComponent<SpriteRenderer>()->sprite);
    ExpectWaiting();
    TapNext();

    // The eat scene opens.
    Wait(3.5f);
    EXPECT_EQ(view->bi, 6);
    EXPECT_EQ(PlayerPrefs::GetInt("myplaytime", 0), 1);
    SceneObject* button = eat->tapToEat.get();
    ASSERT_TRUE(button && button->activeSelf());
    ExpectWaiting();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Tap(ScreenOf(button->transform()));
        Wait(1.2f);
        SceneObject* pic = eat->eatPic.get();
        ASSERT_TRUE(pic && pic->activeSelf());
        auto* tool = pic->transform().GetChild(0)->gameObject().GetComponent<eating::EatCotton>();
        ASSERT_TRUE(tool && tool->gameObject().activeSelf());
        const Vec3 p = pic->transform().position();
        for (float y = -2.2f; y <= 2.3f && tool->gameObject().activeSelf(); y += 0.35f)
            for (float x = -1.45f; x <= 1.5f && tool->gameObject().activeSelf(); x += 0.35f)
                Tap(ScreenOf(p + Vec3{x, y, 0}));
        EXPECT_FALSE(tool->gameObject().activeSelf());
        EXPECT_TRUE(SceneObject::Find("NextBtn"));
        Wait(1.7f);
        // Whole again, and the button is back as the eat-again button.
        EXPECT_FLOAT_EQ(pic->GetComponent<PaintCompleteChecker>()->Progress(), 0.f);
        EXPECT_TRUE(button->activeSelf());
        EXPECT_EQ(button->GetComponent<DisplaySpriteFrames>()->displayIndex, 1);
        ExpectWaiting();
        // Eating again changes no counter.
        EXPECT_EQ(PlayerPrefs::GetInt("myplaytime", 0), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("play_lv_times", 0), 0);
    }

    TapNext();
    EXPECT_EQ(PlayerPrefs::GetInt("play_lv_times", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("lv_complete_count", 0), 1);
    bool onMap = false;
    for (float t = 0; t < 12.f && !onMap; t += 0.1f) {
        Wait(0.1f);
        onMap = SceneManager::GetActiveScene().name() == "MapPage";
    }
    EXPECT_TRUE(onMap);
    EXPECT_EQ(PlayerPrefs::GetInt("myplaytime", 0), 1);
}

}  // namespace
