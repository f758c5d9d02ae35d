// The table level: a play from the map through the bars, the share popup and the eat
// scene (eaten twice) to the map again with taps only; the pieces sliding in and out,
// the bar voices, the type's background and sparkle, and the counters of the ending.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/io/player_prefs.h"
#include "engine/io/streaming_assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "src/core/res_manager.h"
#include "src/levels/eating/eat_scene.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/levels/level4/level_fixture.h"
#include "src/levels/level5/game_view_controller.h"
#include "src/levels/level5/scene_starter.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/ui/block_layer.h"
#include "src/ui/loading.h"
#include "src/ui/widgets/display_sprite_frames.h"

using namespace engine;

namespace {

class Table : public level_test::LevelTest {
protected:
    static constexpr const char* kContent = "/Canvas/Bottom_Anchor/SecondBar/ScrollBar/Viewport/Content/";

    Level5::GameViewController* View() {
        auto* page = Level5::LevelPageManager::Instance.get();
        return page ? page->gameViewController.get() : nullptr;
    }
    void Start() {
        SceneManager::LoadSceneNow("Level5");
        Wait(2.5f);
    }
    void Pick(const std::string& category, int n) {
        SceneObject* icon = Obj(std::string(kContent) + category + "_Icons/" + category + "_" + std::to_string(n));
        ASSERT_TRUE(icon) << category << " " << n;
        Tap(*icon);
        Wait(1.2f);
    }
    void Delete(const std::string& category) {
        SceneObject* icon = Obj(std::string(kContent) + category + "_Icons/delete");
        ASSERT_TRUE(icon) << category;
        Tap(*icon);
        Wait(1.2f);
    }
    void Next() {
        Wait(0.6f);
        SceneObject* next = Obj("/Canvas/NextBtn");
        ASSERT_TRUE(next);
        Tap(*next);
        Wait(1.6f);
    }
    SceneObject* Piece(const std::string& category) { return Obj("/Container/OnTable/" + category); }
    static SceneObject* IconOf(const std::string& category, const std::string& name) {
        return Obj(std::string(kContent) + category + "_Icons/" + name);
    }
    static SceneObject* Descendant(SceneObject& root, const std::string& name) {
        for (int i = 0; i < root.transform().childCount(); ++i) {
            SceneObject& c = root.transform().GetChild(i)->gameObject();
            if (c.name() == name) return &c;
            if (SceneObject* d = Descendant(c, name)) return d;
        }
        return nullptr;
    }
    // The first bites, in pictures, then the rest of the treat.
    void EatUpShowingBites() {
        SceneObject* pic = Obj("/Container/EatPic");
        ASSERT_TRUE(pic);
        const Vec2 c = ScreenOf(*pic);
        for (int i = 0; i < 3; ++i) {
            TapAt(c + Vec2{-60.f + 60.f * i, 20.f * i});
            Wait(0.3f);
            Shot("l5_bite_" + std::to_string(i + 1));
        }
        EatUp();
    }
    // From the map through every bar, the share popup and the eat scene (eaten twice) to
    // the map again.
    void PlayFromTheMap();
    // Taps over the treat, row by row, until it is eaten (or every spot was tapped).
    void EatUp() {
        SceneObject* pic = Obj("/Container/EatPic");
        ASSERT_TRUE(pic);
        auto* checker = pic->GetComponent<PaintCompleteChecker>();
        const Vec2 c = ScreenOf(*pic);
        for (float y = -140; y <= 140 && Obj("/Container/EatPic/EatTool"); y += 22)
            for (float x = -140; x <= 140 && Obj("/Container/EatPic/EatTool"); x += 22) TapAt(c + Vec2{x, y});
        EXPECT_GE(checker->Progress(), 0.f);
        EXPECT_FALSE(Obj("/Container/EatPic/EatTool"));  // the tool switched itself off
    }
};

TEST_F(Table, PlayedFromTheMapDecoratedSharedEatenTwiceAndBack) { PlayFromTheMap(); }

// The same with the mouse, as in a window.
TEST_F(Table, PlayedFromTheMapWithTheMouse) {
    ScriptedInput::SetUseMouse(true);
    PlayFromTheMap();
}

void Table::PlayFromTheMap() {
    SceneManager::LoadSceneNow("MapPage");
    Wait(3.f);
    SceneObject* node = Obj("/Canvas/5");
    ASSERT_TRUE(node);
    Tap(*node);
    ASSERT_TRUE(WaitForScene("Level5", 12.f));
    Wait(4.f);
    ASSERT_TRUE(View());
    EXPECT_TRUE(BlockLayer::blocks.empty());
    EXPECT_GE(Played("29"), 1);  // the tablecloth bar speaks

    const char* bars[] = {"cloth", "plate", "cake", "cup", "flower"};
    for (const char* bar : bars) {
        Pick(bar, 2);
        EXPECT_EQ(Piece(bar)->GetComponent<SpriteRenderer>()->sprite->texture()->name(), std::string(bar) + "_2.png");
        Shot(std::string("l5_bar_") + bar);
        Next();
    }
    // After the last bar: the share button, then the share popup.
    SceneObject* share = Obj("/Canvas/ShareBtn");
    ASSERT_TRUE(share);
    EXPECT_TRUE(share->activeSelf());
    SceneObject* popup = Obj("/Canvas/SharePopUp");
    ASSERT_TRUE(popup);
    SceneObject* close = Descendant(*popup, "btnClose");
    ASSERT_TRUE(close);
    Wait(1.f);
    ASSERT_TRUE(Obj("/Canvas/NextBtn"));
    const Vec2 nextAt = ScreenOf(*Obj("/Canvas/NextBtn"));
    // Next lies under the popup's mask: a tap there while it is open does nothing.
    TapAt(nextAt);
    Wait(0.3f);
    EXPECT_FALSE(Loading::current);
    EXPECT_TRUE(Obj("/Canvas/SharePopUp"));
    Tap(*close);
    Wait(1.5f);
    EXPECT_FALSE(Obj("/Canvas/SharePopUp"));
    // The eat scene opens as the popup goes and takes Next over: the decorating's last
    // Next is gone at once, and a tap where it stood leaves the child in the level.
    Wait(0.1f);
    EXPECT_FALSE(Obj("/Canvas/NextBtn"));
    TapAt(nextAt);
    EXPECT_FALSE(Loading::current);
    Wait(3.5f);

    // The eat scene: the old decoration goes, the button pulses; tap it and eat.
    Shot("l5_eat_open");
    EXPECT_FALSE(Obj("/Container/OldDec"));
    SceneObject* tap = Obj("/Canvas/TapToEat");
    ASSERT_TRUE(tap);
    EXPECT_GE(tap->transform().localScale().x, 89.f);
    Tap(*tap);
    Wait(1.3f);
    EXPECT_TRUE(Obj("/Container/EatPic/EatTool"));
    EatUpShowingBites();
    Wait(1.05f);  // the button is back as "eat again" 1 s later
    tap = Obj("/Canvas/TapToEat");
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->GetComponent<DisplaySpriteFrames>()->displayIndex, 1);
    Wait(0.6f);  // and the treat is whole again at 1.5 s
    EXPECT_FLOAT_EQ(Obj("/Container/EatPic")->GetComponent<PaintCompleteChecker>()->Progress(), 0.f);
    Wait(1.f);
    Tap(*tap);
    Wait(1.3f);
    EatUp();
    Wait(1.5f);

    EXPECT_EQ(PlayerPrefs::GetInt("play_lv_times", 0), 0);
    Next();  // the eat scene's own Next
    EXPECT_EQ(PlayerPrefs::GetInt("lockNum", 0), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("play_lv_times", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("lv_complete_count", 0), 1);
    ASSERT_TRUE(WaitForScene("MapPage", 12.f));
}

TEST_F(Table, PiecesSlideInSwapInPlaceAndSlideOut) {
    Start();
    ASSERT_TRUE(View());
    SceneObject* cloth = Piece("cloth");
    ASSERT_TRUE(cloth);
    const float waiting = cloth->transform().localPosition().x;
    Pick("cloth", 1);
    EXPECT_NEAR(cloth->transform().localPosition().x, waiting - 7.f, 1e-3f);
    Pick("cloth", 3);  // only the picture changes
    EXPECT_NEAR(cloth->transform().localPosition().x, waiting - 7.f, 1e-3f);
    EXPECT_EQ(cloth->GetComponent<SpriteRenderer>()->sprite->texture()->name(), "cloth_3.png");
    Delete("cloth");
    EXPECT_NEAR(cloth->transform().localPosition().x, waiting, 1e-3f);
    EXPECT_FALSE(cloth->GetComponent<SpriteRenderer>()->sprite);
    EXPECT_FALSE(Obj("/Canvas/NextBtn"));
    Delete("cloth");  // an empty piece never slides off twice
    EXPECT_NEAR(cloth->transform().localPosition().x, waiting, 1e-3f);
    EXPECT_TRUE(BlockLayer::blocks.empty());
}

TEST_F(Table, BarsSpeakTheirVoicesAndGoingBackSpeaksAgain) {
    Start();
    Level5::GameViewController* view = View();
    ASSERT_TRUE(view);
    const char* bars[] = {"cloth", "plate", "cake", "cup"};
    const char* voices[] = {"29", "28", "31", "30"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Played(voices[i]), 1) << voices[i];
        Pick(bars[i], 1);
        Next();
    }
    const size_t before = AudioSystem::played().size();
    Pick("flower", 1);
    for (size_t i = before; i < AudioSystem::played().size(); ++i)
        for (const char* v : voices) EXPECT_NE(AudioSystem::played()[i].clip, v);  // the fifth bar is silent
    SceneObject* back = Obj("/Canvas/ForwardButton");
    ASSERT_TRUE(back);
    Tap(*back);
    Wait(1.6f);
    EXPECT_EQ(Played("30"), 2);
    EXPECT_EQ(view->nextIndex, 4);
}

TEST_F(Table, TheTypePicksBackgroundSparkleAndLockKey) {
    const struct {
        const char* stored;
        int type;
    } cases[] = {{"2", 2}, {"../1", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("ChooseType", c.stored);
        Start();
        Level5::GameViewController* view = View();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->bg->GetComponent<DisplaySpriteFrames>()->displayIndex, c.type - 1);
        // Straight to the end of the last bar.
        view->nextIndex = static_cast<int>(view->secondIconNameList.size());
        view->OnNext();
        Wait(0.7f);
        EXPECT_TRUE(Obj("/Canvas/SharePopUp"));
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(Obj("/Container/Partical/Type" + std::to_string(i + 1)) != nullptr, i == c.type - 1) << i;
        view->OnFinalNext();
        EXPECT_EQ(PlayerPrefs::GetInt("lockNum" + std::to_string(c.type), 0), 5);
        ASSERT_TRUE(Loading::current);
        EXPECT_EQ(Loading::current->nextScene, "MapPage");
    }
}

// A child picks and deletes while the pieces still slide and before their pictures
// have loaded: every slide ends at the piece's place (or 7 units right of it), wherever
// the slide before it had left the piece.
TEST_F(Table, QuickPicksAndDeletesEndEverySlideAtItsPlace) {
    Start();
    Level5::GameViewController* view = View();
    ASSERT_TRUE(view);
    SceneObject* cloth = Piece("cloth");
    const float out = cloth->transform().localPosition().x, place = out - Level5::GameViewController::kSlide;
    struct Step {
        const char* icon;  // "delete" or an item of the cloth bar
        float then;        // seconds before the next step
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
        bool laid;
    } cases[] = {
        {"two picks in one frame", {{"cloth_1", 0}, {"cloth_2", 1.2f}}, true},
        {"delete during the slide in", {{"cloth_1", 0.3f}, {"delete", 1.2f}}, false},
        {"pick during the slide out", {{"cloth_1", 1.2f}, {"delete", 0.4f}, {"cloth_3", 1.2f}}, true},
        {"round after round", {{"cloth_1", 0.2f}, {"delete", 0.3f}, {"cloth_2", 0.1f}, {"cloth_4", 0.3f},
                               {"delete", 0.5f}, {"cloth_5", 0.2f}, {"delete", 1.2f}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Step& step : c.steps) {
            SceneObject* icon = IconOf("cloth", step.icon);
            ASSERT_TRUE(icon) << step.icon;
            view->ChangeSomeThing(*icon);
            if (step.then > 0) Wait(step.then);
        }
        EXPECT_NEAR(cloth->transform().localPosition().x, c.laid ? place : out, 1e-4f);
        EXPECT_EQ(cloth->GetComponent<SpriteRenderer>()->sprite != nullptr, c.laid);
        if (c.laid) {
            view->ChangeSomeThing(*IconOf("cloth", "delete"));  // back off the table for the next case
            Wait(1.2f);
        }
        ASSERT_NEAR(cloth->transform().localPosition().x, out, 1e-4f);
    }
}

// The eat scene brings the cake the child laid on the table (the piece leaves the table
// for it), and its button pictures a cake and stays on screen as it pulses.
TEST_F(Table, TheEatSceneServesTheCakeTheChildChose) {
    Start();
    Level5::GameViewController* view = View();
    ASSERT_TRUE(view);
    for (int bar = 0; bar < 2; ++bar) {
        Pick(bar == 0 ? "cloth" : "plate", 1);
        Next();
    }
    Pick("cake", 3);
    SpriteRenderer* cake = Piece("cake")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(cake->sprite);
    // The chosen picture as the asset folder holds it (what the piece shows).
    auto bytes = StreamingAssets::ReadNow(ResManager::streamingAssetPath() + "table/cake/1/cake_3.png");
    ASSERT_TRUE(bytes);
    auto chosen = Texture2D::FromBytes(*bytes, "cake_3");
    ASSERT_TRUE(chosen);
    view->nextIndex = static_cast<int>(view->secondIconNameList.size());
    view->OnNext();
    Wait(0.7f);
    view->gameObject().SendMessage("EatingScence");
    Wait(2.5f);
    Shot("l5_cake_served");

    SceneObject* pic = Obj("/Container/EatPic");
    ASSERT_TRUE(pic);
    auto source = pic->GetComponent<RenderTexturePainter>()->sourceTexture();
    ASSERT_TRUE(source);
    // The middle of the edible picture is the middle of the chosen cake's picture.
    const Color32 mid = source->GetPixel32(source->width() / 2, source->height() / 2);
    const Color32 want = chosen->GetPixel32(chosen->width() / 2, chosen->height() / 2);
    EXPECT_LT(std::abs(mid.r - want.r) + std::abs(mid.g - want.g) + std::abs(mid.b - want.b), 24);
    EXPECT_GT(mid.a, 200);
    EXPECT_FALSE(cake->enabled()) << "the cake left the table for the eat scene";

    SceneObject* tap = Obj("/Canvas/TapToEat");
    ASSERT_TRUE(tap);
    auto* frames = tap->GetComponent<DisplaySpriteFrames>();
    ASSERT_EQ(frames->displaySpriteList.size(), 2u);
    EXPECT_EQ(frames->displaySpriteList[0]->texture()->name(), "tap_to_eat_cake");
    EXPECT_EQ(frames->displaySpriteList[1]->texture()->name(), "eat_again_cake");
    tap->transform().setLocalScale({110, 110, 110});  // the pulse at its largest
    for (Vec3 corner : dynamic_cast<RectTransform&>(tap->transform()).GetWorldCorners()) {
        const Vec2 p = RectTransformUtility::WorldToScreenPoint(Camera::main(), corner);
        EXPECT_TRUE(p.x >= 0 && p.x <= 768 && p.y >= 0 && p.y <= 1136) << p.x << ", " << p.y;
    }
}

// The counters of both ends stop at the largest int (a store may hold anything).
TEST_F(Table, CountersStopAtTheLargestInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Start();
    Level5::GameViewController* view = View();
    ASSERT_TRUE(view);
    auto* eat = view->GetComponent<eating::EatScene>();
    ASSERT_TRUE(eat);
    for (const char* key : {"play_lv_times", "lv_complete_count"}) PlayerPrefs::SetInt(key, kMax);
    view->OnFinalNext();
    eat->Restart();
    for (const char* key : {"play_lv_times", "lv_complete_count"}) EXPECT_EQ(PlayerPrefs::GetInt(key, 0), kMax) << key;
}

}  // namespace
