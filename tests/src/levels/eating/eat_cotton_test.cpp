// The eating tool: bites by taps, the coverage square of a bite, completion and its
// hand-over to the level's eat scene, the frenzy counter, the taste words, and the
// handle that reads empty when the level's page is gone.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/io/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "src/core/input_util.h"
#include "src/levels/eating/eat_cotton.h"
#include "src/levels/eating/eating_receiver.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_check_data.h"
#include "test_support.h"

using namespace engine;
using eating::EatCotton;

namespace {

class Page : public GamePageManager {
public:
    int level = 1;
    int GetLevelIndex() override { return level; }

protected:
    void Init() override {}
};

class View : public BaseGameViewController, public eating::EatingReceiver {
public:
    std::vector<RenderTexturePainter*> eaten;
    void OnAllToolsDone() override {}
    void Eating(RenderTexturePainter& c) override { eaten.push_back(&c); }
};

int Played(const std::string& clip) {
    int n = 0;
    for (const auto& p : AudioSystem::played()) n += p.clip == clip;
    return n;
}

class EatCottonTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();
        Input::SetScreenSize({768, 1136});
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.AddComponent<Camera>();
    }

    // A page of `level` with its view, and an edible 200 x 200 picture at the origin
    // with its tool (inactive, as the scene leaves it).
    void Build(int level, int canvases = 1) {
        painters.clear();
        SceneObject& viewObj = SceneObject::Create("GameView");
        view = &viewObj.AddComponent<View>();
        SceneObject& pageObj = SceneObject::Create("Page");
        auto& p = pageObj.AddComponent<Page>();
        p.level = level;
        page = &p;
        // The page's creation step ran in AddComponent before `level` was set.
        p.currentLevelIndex = level;
        auto picture = Texture2D::Create(200, 200, "treat");
        picture->SetPixels32(std::vector<Color32>(200 * 200, Color32{255, 120, 160, 255}));
        picture->Apply();
        auto pen = Texture2D::Create(64, 64, "bite");
        pen->SetPixels32(std::vector<Color32>(64 * 64, Color32{255, 255, 255, 255}));
        pen->Apply();
        SceneObject* first = nullptr;
        for (int i = 0; i < canvases; ++i) {
            SceneObject& pic = SceneObject::Create("EatPic" + std::to_string(i));
            pic.transform().setPosition({i * 3.f, 0, 0});
            auto& painter = pic.AddComponent<RenderTexturePainter>();
            painter.paintType = RenderTexturePainter::PaintType::Scribble;
            painter.m_isEraser = true;
            painter.setSourceTexture(picture);
            painter.penTex = pen;
            painter.isAutoInit = true;
            auto& checker = pic.AddComponent<PaintCompleteChecker>();
            checker.checkData = ScribbleCheckData::Grid(200, 200, 20);
            checker.canResetData = true;
            painters.push_back(&painter);
            if (!first) first = &pic;
        }
        SceneObject& toolObj = SceneObject::Create("EatTool", &first->transform());
        tool = &toolObj.AddComponent<EatCotton>();
        tool->policy = eating::EatToolPolicy::ForLevel(level);
        for (auto* p2 : painters) tool->painterCanvas.emplace_back(p2);
        SceneObject& sparkle = SceneObject::Create("lizi");
        sparkle.SetActive(false);
        tool->lizi = &sparkle;
        toolObj.SetActive(false);
        Frames(2);
        toolObj.SetActive(true);
        Frames(1);
    }

    static Vec2 Screen(Vec3 world) {
        Vec3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static void TapAt(Vec2 screen) {
        ScriptedInput::Tap(screen);
        ScriptedInput::RunUntilIdle();
    }
    static void Wait(float s) { Engine::StepSeconds(s); }
    float Progress(int i = 0) const { return painters[i]->GetComponent<PaintCompleteChecker>()->Progress(); }

    View* view = nullptr;
    Page* page = nullptr;
    EatCotton* tool = nullptr;
    std::vector<RenderTexturePainter*> painters;
};

TEST_F(EatCottonTest, SetUpGivesEveryCanvasThePenScale) {
    Build(1);
    EXPECT_FLOAT_EQ(painters[0]->brushScale, 0.3f);
    // The checker's footprint follows the new scale: 0.3 x 64 px x 0.005 per half side.
    EXPECT_NEAR(painters[0]->GetComponent<PaintCompleteChecker>()->lerpSize().x, 0.3f * 64 * 0.005f, 1e-5f);
}

TEST_F(EatCottonTest, ABiteTicksTheSquareAboveAndRightOfThePointer) {
    Build(1);
    auto* checker = painters[0]->GetComponent<PaintCompleteChecker>();
    const Vec2 at = Screen({-0.5f, -0.5f, 0});
    TapAt(at);
    ASSERT_GT(Progress(), 0.f);
    // Every ticked point lies within the footprint of the 28 x 28 pixel square whose
    // lower left corner is the pointer; the square's far corner is ticked, the mirror
    // corner below-left of the pointer is not.
    const float r = checker->tickRadius();
    const Vec3 p0 = Camera::main()->ScreenToWorldPoint({at.x, at.y, 0});
    const Vec3 p1 = Camera::main()->ScreenToWorldPoint({at.x + 27, at.y + 27, 0});
    for (Vec2 q : checker->removePoints()) {
        EXPECT_GT(q.x, p0.x - r - 1e-4f);
        EXPECT_GT(q.y, p0.y - r - 1e-4f);
        EXPECT_LT(q.x, p1.x + r + 1e-4f);
        EXPECT_LT(q.y, p1.y + r + 1e-4f);
    }
    const Vec3 mirror = Camera::main()->ScreenToWorldPoint({at.x - 27, at.y - 27, 0});
    for (Vec2 q : checker->removePoints()) EXPECT_GT(Vec2::Distance(q, {mirror.x, mirror.y}), r);
    // The pen took the picture away under the pointer.
    EXPECT_EQ(Played("often/eat"), 1);
}

TEST_F(EatCottonTest, EatenAtNineTenthsHandsTheCanvasToTheLevelAndSwitchesOff) {
    Build(1);
    int taps = 0;
    for (float y = -0.9f; y <= 1.0f && tool->gameObject().activeSelf(); y += 0.3f)
        for (float x = -0.95f; x <= 1.0f && tool->gameObject().activeSelf(); x += 0.3f) {
            TapAt(Screen({x, y, 0}));
            ++taps;
        }
    EXPECT_FALSE(tool->gameObject().activeSelf());
    ASSERT_EQ(view->eaten.size(), 1u);
    EXPECT_EQ(view->eaten[0], painters[0]);
    EXPECT_GE(Progress(), 0.9f);
    // Taps go on counting: every tenth bite speaks one of the first three taste words.
    const int words = Played("kid/yummy") + Played("kid/tasty") + Played("kid/sweet");
    EXPECT_EQ(words, taps / 10);
    EXPECT_EQ(Played("kid/delicious"), 0);
}

TEST_F(EatCottonTest, APressOnTheUINeitherBitesNorCounts) {
    Build(1);
    InputUtil::isOnUI = true;
    TapAt(Screen({0, 0, 0}));
    InputUtil::isOnUI = false;
    EXPECT_FLOAT_EQ(Progress(), 0.f);
    EXPECT_EQ(tool->num, 0);
    EXPECT_EQ(tool->nums, 0);
    EXPECT_EQ(Played("often/eat"), 0);
}

// Which canvases are handed over when the bite that eats the first canvas lands: the
// first-canvas rule hands over every canvas of the list, the bitten-canvas rule only
// those that are themselves eaten.
TEST_F(EatCottonTest, TwoCanvasesByThePolicysCompletionRule) {
    struct Case { int level; size_t handedOver; };
    for (Case c : {Case{1, 2}, Case{3, 2}, Case{2, 1}}) {
        SCOPED_TRACE(c.level);
        Engine::Reset();
        SetUp();
        Build(c.level, 2);
        for (float y = -0.9f; y <= 1.0f && tool->gameObject().activeSelf(); y += 0.3f)
            for (float x = -0.95f; x <= 1.0f && tool->gameObject().activeSelf(); x += 0.3f) TapAt(Screen({x, y, 0}));
        EXPECT_EQ(view->eaten.size(), c.handedOver);
        EXPECT_FALSE(tool->gameObject().activeSelf());
    }
}

TEST_F(EatCottonTest, TheFrenzySparkleAndItsCheerOncePerFrenzy) {
    Build(1);
    const Vec2 away = Screen({0, 4, 0});  // off the picture: counts, bites nothing
    auto burst = [&](int taps) {
        for (int i = 0; i < taps; ++i) {
            ScriptedInput::Tap(away);
            ScriptedInput::RunUntilIdle();
        }
    };
    burst(24);
    Frames(13);  // one more tick
    EXPECT_TRUE(tool->lizi->activeSelf());
    EXPECT_EQ(tool->num, EatCotton::kFrenzyCount);
    EXPECT_EQ(Played("Vo/17"), 1);
    // Still fast: the sparkle stays, the cheer does not come again.
    burst(6);
    Frames(13);
    EXPECT_EQ(Played("Vo/17"), 1);
    // Slowing down: 14 -> 13 hides the sparkle; falling through 8 to 10 re-arms.
    Wait(0.25f);
    EXPECT_FALSE(tool->lizi->activeSelf());
    Wait(3.5f);
    EXPECT_EQ(tool->num, 0);
    EXPECT_TRUE(tool->_isPlay17);
    burst(24);
    Frames(13);
    EXPECT_EQ(Played("Vo/17"), 2);
}

TEST_F(EatCottonTest, TheLevelHandleReadsEmptyWhenThePageIsGoneOrOfAnotherLevel) {
    Build(1);
    EXPECT_EQ(eating::LevelEatReceiver(1), view);
    EXPECT_EQ(eating::LevelEatReceiver(5), nullptr);
    Destroy(page->gameObject());
    Frames(1);
    EXPECT_EQ(eating::LevelEatReceiver(1), nullptr);
    // A tool whose page is gone eats on and finds nobody to tell: no crash, a log line.
    for (float y = -0.9f; y <= 1.0f && tool->gameObject().activeSelf(); y += 0.3f)
        for (float x = -0.95f; x <= 1.0f && tool->gameObject().activeSelf(); x += 0.3f) TapAt(Screen({x, y, 0}));
    EXPECT_TRUE(view->eaten.empty());
    EXPECT_FALSE(tool->gameObject().activeSelf());
}

// A spoon bite stops the spoon's dragging (by the policy's way), shows the spoonful,
// brings the spoon to its place and gives both back; it counts like a tap.
TEST_F(EatCottonTest, TheSpoonBitesAndComesBack) {
    struct Case { int level; bool byCanDrag; Vec3 target; };
    for (Case c : {Case{1, false, {0, -0.4f, 0}}, Case{2, true, {0, -1.5f, 0}}, Case{3, false, {0, -0.4f, 0}}}) {
        SCOPED_TRACE(c.level);
        Engine::Reset();
        SetUp();
        Build(c.level);
        SceneObject& spoon = SceneObject::Create("Spoon");
        spoon.transform().setPosition({0.5f, 0.5f, 0});
        SceneObject& spoonful = SceneObject::Create("Spoonful", &spoon.transform());
        spoonful.SetActive(false);
        auto& drag = spoon.AddComponent<SpriteDrag>();
        auto& listener = spoon.AddComponent<SpriteDragHoverListener>();
        listener.dragger = &drag;
        Frames(1);
        tool->OnSpoonEnter(listener);
        EXPECT_TRUE(spoonful.activeSelf());
        EXPECT_EQ(drag.enabled(), c.byCanDrag);
        EXPECT_EQ(drag.canDrag(), !c.byCanDrag);
        EXPECT_EQ(tool->num, 1);
        EXPECT_EQ(tool->nums, 1);
        Wait(0.7f);
        EXPECT_FALSE(spoonful.activeSelf());
        EXPECT_TRUE(drag.enabled());
        EXPECT_TRUE(drag.canDrag());
        EXPECT_LT(Vec3::Distance(spoon.transform().localPosition(), c.target), 1e-4f);
    }
}

}  // namespace
