// The table level: a play from the map through the bars, the share popup and the eat
// scene (eaten twice) to the map again with taps only; the pieces sliding in and out,
// the bar voices, the type's background and sparkle, and the counters of the ending.
#include <functional>
#include <string>

#include "engine/core/core.h"
#include "engine/io/player_prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "src/levels/eating/eat_scene.h"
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
    static SceneObject* Descendant(SceneObject& root, const std::string& name) {
        for (int i = 0; i < root.transform().childCount(); ++i) {
            SceneObject& c = root.transform().GetChild(i)->gameObject();
            if (c.name() == name) return &c;
            if (SceneObject* d = Descendant(c, name)) return d;
        }
        return nullptr;
    }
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

TEST_F(Table, PlayedFromTheMapDecoratedSharedEatenTwiceAndBack) {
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
    Tap(*close);
    Wait(1.5f);
    EXPECT_FALSE(Obj("/Canvas/SharePopUp"));
    Wait(3.5f);  // the eat scene opens 1.5 s after the popup has gone

    // The eat scene: the old decoration goes, the button pulses; tap it and eat.
    EXPECT_FALSE(Obj("/Container/OldDec"));
    SceneObject* tap = Obj("/Canvas/TapToEat");
    ASSERT_TRUE(tap);
    EXPECT_GE(tap->transform().localScale().x, 89.f);
    Tap(*tap);
    Wait(1.3f);
    EXPECT_TRUE(Obj("/Container/EatPic/EatTool"));
    EatUp();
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
    Next();
    EXPECT_EQ(PlayerPrefs::GetInt("lockNum1", 0), 5);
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

}  // namespace
