// Level 1 from its start to the map again, played with taps and drags only: the making
// chain (as the level's own play-through plays it), then every decoration bar, a coat
// painted by a finger, the eat scene eaten by taps, and Next back to the map with the
// counters saved. Whenever the level waits for the child no input blocker is up.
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

using namespace engine;

namespace level1_test {
namespace {

const std::string kTools = "/Canvas/LevelUI/Tools/";

// The making chain, as the level's own play-through (tests/src/levels/level1) plays it.
class Level1Decorate : public Level1Test {
protected:
    std::string tag_;
    void Next() {
        Wait(0.7f);  // Next grows in and then takes taps
        EXPECT_TRUE(Free());
        BaseGameUIController* ui = view->levelUI();
        ASSERT_TRUE(ui && ui->btnNext);
        ASSERT_TRUE(ui->btnNext->gameObject().activeSelf());
        Tap(ui->btnNext->position());
        Wait(0.6f);
    }

    void PrepareFruit(int id) {
        ASSERT_TRUE(view->fruitObject());
        EXPECT_EQ(view->currentId(), id);
        const std::string fruit = "/Container/Make/FruitPiece/" + std::to_string(id);
        if (id <= 4) {
            if (id == 4) {
                Wait(2.f);
                Shot(tag_ + "04_banana");
                EXPECT_TRUE(Free());
                Tap(kTools + "BananaButton");
                Wait(0.8f);
            }
            Wait(2.5f);
            for (int cut = 0; cut < 3; ++cut) {
                Shot(tag_ + "05_cut" + std::to_string(cut));
                EXPECT_TRUE(Free());
                Drag(At(kTools + "Knife"), At(fruit), 0.4f, 4);
                Wait(1.3f);
            }
            EXPECT_EQ(view->cuttimes, 4);
            Wait(1.2f);
            Shot(tag_ + "06_tobowl");
            EXPECT_TRUE(Free());
            Drag(At(fruit), At("/Container/Make/Bowl"), 0.6f, 10);
            Wait(2.6f);
        } else if (id <= 6) {
            Wait(2.2f);
            for (int scoop = 0; scoop < 3; ++scoop) {
                Shot(tag_ + "07_scoop" + std::to_string(scoop));
                EXPECT_TRUE(Free());
                Drag(At(kTools + "Spoon"), At(fruit), 0.4f, 4);
                Wait(2.5f);
            }
            Wait(1.6f);
        } else {
            Wait(1.2f);
            for (int tap = 0; tap < 2; ++tap) {
                Shot(tag_ + "08_shake" + std::to_string(tap));
                EXPECT_TRUE(Free());
                Tap(fruit);
                Wait(0.9f);
            }
            Wait(2.4f);
        }
    }

    void Blend() {
        Wait(1.0f);
        Shot(tag_ + "09_lid" + std::to_string(view->lnum));
        EXPECT_TRUE(Free());
        Tap("/Container/Make/Mixer/Gaizi");
        Wait(1.2f);
        Shot(tag_ + "10_bowl" + std::to_string(view->lnum));
        EXPECT_TRUE(Free());
        Drag(At("/Container/Make/Bowl"), At("/Container/Make/Mixer/Target"), 0.5f, 6);
        Wait(4.6f);
        Shot(tag_ + "11_button" + std::to_string(view->lnum));
        EXPECT_TRUE(Free());
        Tap("/Container/Make/Mixer/Button");
        Wait(4.f);
        Shot(tag_ + "12_blending" + std::to_string(view->lnum));
        Wait(4.6f);
    }

    void Pour(int cup, int pop, int reports) {
        const std::string cav = "/Container/Make/Mould/" + view->mouldname + "/" + std::to_string(pop);
        Shot(tag_ + "13_pour" + std::to_string(view->Cupcount));
        EXPECT_TRUE(Free());
        Drag(view->cups[static_cast<size_t>(cup)]->transform().position(), At(cav) + Vec3{0, 0.3f, 0}, 0.4f, reports);
        Wait(1.2f);
    }

    void Play(const std::string& mould, std::vector<int> fruits, const std::string& pick) {
        tag_ = "m" + mould + "_";
        Load();
        Wait(3.6f);
        Shot(tag_ + "01_moulds");
        EXPECT_TRUE(Free());
        Tap(kTools + "Moulds/" + mould);
        Wait(2.6f);
        Shot(tag_ + "02_shelf");
        EXPECT_EQ(view->mouldname, mould);
        for (int id : fruits) {
            EXPECT_TRUE(Free());
            Tap(kTools + "FruitShelf/1/" + std::to_string(id));
            Wait(0.6f);
        }
        Shot(tag_ + "03_chosen");
        ASSERT_EQ(view->l.size(), fruits.size());
        Wait(0.5f);
        Next();
        Wait(1.f);
        for (int id : fruits) PrepareFruit(id);
        Next();  // to the blender
        EXPECT_EQ(view->adsAsked, 1);
        for (size_t i = 0; i < fruits.size(); ++i) {
            Blend();
            Next();
        }
        EXPECT_EQ(view->adsAsked, 1);
        Wait(2.f);
        const int per = mould == "1" ? 110 : mould == "2" ? 125 : 100;
        Pour(0, 2, per);
        Pour(1 % static_cast<int>(fruits.size()), 1, per);
        Pour(0, 3, per);
        EXPECT_EQ(view->Cupcount, 3);
        Wait(2.f);
        Shot(tag_ + "14_lid");
        EXPECT_TRUE(Free());
        Tap("/Container/Make/Mould/Lid");
        Wait(2.2f);
        Shot(tag_ + "15_sticks");
        for (const char* s : {"1", "2", "3"}) {
            EXPECT_TRUE(Free());
            const Vec3 from = At(std::string("/Container/Make/Sticks/") + s);
            Drag(from, Vec3{from.x, 0.2f, 0}, 0.5f, 6);
            Wait(1.f);
        }
        EXPECT_EQ(view->StickCounter, 3);
        Next();
        Wait(1.6f);
        Shot(tag_ + "16_freezer");
        EXPECT_TRUE(Free());
        Tap("/Container/Make/IceMachine");  // opens
        Wait(1.f);
        Shot(tag_ + "17_mouldin");
        Drag(At("/Container/Make/Mould"), Vec3{0.3f, -0.9f, 0}, 0.6f, 10);
        Wait(1.f);
        EXPECT_TRUE(Free());
        Tap("/Container/Make/IceMachine");  // closes and freezes
        Wait(3.f);
        Shot(tag_ + "18_freezing");
        Wait(3.6f);
        EXPECT_TRUE(Free());
        Tap("/Container/Make/IceMachine");  // opens and unmoulds
        Wait(2.5f);
        Shot(tag_ + "19_pops");
        SceneObject* buttons = view->tools ? view->tools->transform().Find("IcePopButtons") ? &view->tools->transform().Find("IcePopButtons")->gameObject() : nullptr : nullptr;
        ASSERT_TRUE(buttons && buttons->activeSelf());
        EXPECT_TRUE(Free());
        Tap(kTools + "IcePopButtons/" + pick);
        Wait(1.6f);
        Shot(tag_ + "20_chosen");
        Next();
        Wait(0.5f);
        EXPECT_EQ(view->popid, pick);
        EXPECT_EQ(rec->got.back(), "StartDecorate");
        EXPECT_TRUE(Free());
    }
    void TapIcon(int bar, int n) {
        Transform* icon = decor->bars[static_cast<size_t>(bar)]->Find(std::to_string(n));
        ASSERT_TRUE(icon);
        Tap(icon->position());
    }

    IcePop::DecorController* decor = nullptr;
};

TEST_F(Level1Decorate, FromTheMouldToTheMap) {
    Play("1", {1, 5}, "2");
    decor = view->gameObject().GetComponent<IcePop::DecorController>();
    auto* eat = view->gameObject().GetComponent<eating::EatScene>();
    ASSERT_TRUE(decor && eat);
    Wait(3.f);
    ASSERT_TRUE(decor->decorating());
    EXPECT_EQ(decor->popid, "2");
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

}  // namespace
}  // namespace level1_test
