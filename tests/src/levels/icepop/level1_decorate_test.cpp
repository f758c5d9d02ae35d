// Level 1 from its node on the map to the map again, played with taps and drags only: the making
// chain (as the level's own play-through plays it, and with every tool dropped where a
// child drops it), then every decoration bar, a coat painted by a finger, the eat scene
// eaten by taps, and Next back to the map with the counters saved. Whenever the level
// waits for the child no input blocker is up.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/io/player_prefs.h"
#include "engine/render/paint_canvas.h"
#include "engine/render/sprite_renderer.h"
#include "src/levels/eating/eat_cotton.h"
#include "src/levels/eating/eat_scene.h"
#include "src/levels/icepop/decorate/decor_controller.h"
#include "src/levels/level1/level1_fixture.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/sprite/sprinkle_drap.h"
#include "src/ui/widgets/display_sprite_frames.h"
#include "memory_probe.h"

using namespace engine;

namespace level1_test {
namespace {

class Level1Decorate : public Level1Play {
protected:
    void TapIcon(int bar, int n) {
        Transform* icon = decor->bars[static_cast<size_t>(bar)]->Find(std::to_string(n));
        ASSERT_TRUE(icon);
        Tap(icon->position());
    }

    void DecorateEatAndGoToTheMap();

    IcePop::DecorController* decor = nullptr;
};

// Every bar, a coat painted by a finger, the eat scene eaten by taps twice, and Next
// back to the map with the counters saved.
void Level1Decorate::DecorateEatAndGoToTheMap() {
    decor = view->gameObject().GetComponent<IcePop::DecorController>();
    auto* eat = view->gameObject().GetComponent<eating::EatScene>();
    ASSERT_TRUE(decor && eat);
    Wait(3.f);
    ASSERT_TRUE(decor->decorating());
    EXPECT_EQ(decor->popid, view->popid);
    EXPECT_EQ(view->bi, 0);
    EXPECT_TRUE(Free());
    Shot("d01_coatbar");

    // The coat, painted by a finger over the pop.
    TapIcon(0, 7);
    ASSERT_EQ(decor->coatLayerCount(), 1);
    Wait(0.1f);
    RenderTexturePainter* layer = decor->renderP.get();
    ASSERT_TRUE(layer && layer->isInited());
    const Vec3 c = decor->coating->position();
    Drag(c + Vec3{-0.6f, -1.f, 0}, c + Vec3{0.6f, 1.f, 0}, 0.5f, 2);
    Drag(c + Vec3{0.6f, -1.f, 0}, c + Vec3{-0.6f, 1.f, 0}, 0.5f, 2);
    EXPECT_GT(layer->renderTexture()->Coverage(), 0.05f);
    Shot("d02_coat");
    Next();
    Wait(1.5f);
    ASSERT_EQ(view->bi, 1);

    TapIcon(1, 7);
    Wait(0.3f);
    TapIcon(1, 8);
    Wait(1.f);
    EXPECT_EQ(decor->candy->childCount(), 2);
    Next();
    Wait(1.5f);
    TapIcon(2, 7);
    Wait(1.f);
    EXPECT_EQ(decor->fruit->childCount(), 1);
    Next();
    Wait(1.5f);
    TapIcon(3, 7);
    Wait(0.2f);
    Tap(c);
    Tap(c + Vec3{0.3f, 0.4f, 0});
    EXPECT_GE(decor->dropObj->transform().Find("AtDecParent")->childCount(), 10);
    Shot("d03_sprinkles");
    Next();
    Wait(1.5f);
    TapIcon(4, 7);
    Wait(3.f);
    EXPECT_TRUE(decor->stick->gameObject().activeSelf());
    Shot("d04_stick");
    Next();
    Wait(3.5f);
    ASSERT_EQ(view->bi, 5);
    EXPECT_EQ(PlayerPrefs::GetInt("myplaytime", 0), 1);
    EXPECT_TRUE(Free());
    Shot("d05_taptoeat");

    // Eating by taps, twice; only the first eating offers Next, no counter changes.
    SceneObject* button = eat->tapToEat.get();
    ASSERT_TRUE(button && button->activeSelf());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Tap(button->transform().position());
        Wait(1.2f);
        SceneObject* pic = eat->eatPic.get();
        auto* tool = pic->transform().GetChild(0)->gameObject().GetComponent<eating::EatCotton>();
        ASSERT_TRUE(tool->gameObject().activeSelf());
        const Vec3 p = pic->transform().position();
        bool shot = round > 0;
        auto* checker = pic->GetComponent<PaintCompleteChecker>();
        for (float y = -2.6f; y <= 2.7f && tool->gameObject().activeSelf(); y += 0.35f)
            for (float x = -1.9f; x <= 2.f && tool->gameObject().activeSelf(); x += 0.35f) {
                Tap(p + Vec3{x, y, 0});
                if (!shot && checker->Progress() >= 0.45f) {
                    Shot("d06_halfeaten");
                    shot = true;
                }
            }
        EXPECT_FALSE(tool->gameObject().activeSelf());
        Wait(1.7f);
        EXPECT_EQ(button->GetComponent<DisplaySpriteFrames>()->displayIndex, 1);
        EXPECT_TRUE(Free());
        EXPECT_EQ(PlayerPrefs::GetInt("myplaytime", 0), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("play_lv_times", 0), 0);
    }
    Next();
    EXPECT_EQ(PlayerPrefs::GetInt("play_lv_times", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("lv_complete_count", 0), 1);
    bool onMap = false;
    for (float t = 0; t < 12.f && !onMap; t += 0.1f) {
        Wait(0.1f);
        onMap = SceneManager::GetActiveScene().name() == "MapPage";
    }
    EXPECT_TRUE(onMap);
}


// Also: back on the map the game holds about what it held on a fresh map (the level's
// pictures, sounds and render textures are gone with it).
TEST_F(Level1Decorate, FromTheMapToTheMap) {
    SceneManager::LoadSceneNow("MapPage");
    Wait(4.f);
    const size_t fresh = testing_support::HeldMemoryBytes();
    fromMap_ = true;
    MakePop("1", {1, 5}, "2");
    DecorateEatAndGoToTheMap();
    Wait(4.f);
    EXPECT_FALSE(Loading::current);
    const size_t back = testing_support::HeldMemoryBytes();
    const double mb = 1024.0 * 1024.0;
    std::printf("%s on a fresh map %.1f MB, back on the map %.1f MB\n", testing_support::HeldMemoryKind(),
                static_cast<double>(fresh) / mb, static_cast<double>(back) / mb);
    EXPECT_LT(static_cast<double>(back), static_cast<double>(fresh) + 15 * mb);
}

// Every tool dropped where a child drops it (the edge of the fruit, the top of the jug,
// a cup held still over the top of a cavity, a stick at the top of its cavity), each
// once first where it does nothing, and still the map.
TEST_F(Level1Decorate, ToolsDroppedWhereAChildDropsThemStillReachTheMap) {
    child_ = true;
    MakePop("2", {3, 6, 8}, "3");
    DecorateEatAndGoToTheMap();
}

}  // namespace
}  // namespace level1_test
