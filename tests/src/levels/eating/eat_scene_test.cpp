// The eat scene on the real ice-pop levels, read back from the screen: Level 2's pop is
// bitten away where the child bites (nothing of the real pop stays under the picture),
// Level 3's pop comes whole into its eat scene (cup, juice and fruit); and the counters
// of the eat scenes stop at the largest int.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "src/core/unlock_manager.h"
#include "src/levels/eating/eat_cotton.h"
#include "src/levels/eating/eat_scene.h"
#include "src/levels/icepop/decorate/decor_controller.h"
#include "src/levels/level23_play.h"
#include "src/levels/level2/level2_view.h"
#include "src/levels/level3/level3_view.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/ui/loading.h"

using engine::SceneObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

class EatSceneOnTheLevels : public level_play::PlayTest {
protected:
    // The level started on decorating (its making chain skipped), ready to eat.
    void LoadDecorating(const std::string& scene) {
        engine::SceneManager::LoadSceneNow(scene);
        gameView = SceneObject::Find("GameView");
        ASSERT_TRUE(gameView);
        decor = gameView->GetComponent<IcePop::DecorController>();
        eat = gameView->GetComponent<eating::EatScene>();
        ASSERT_TRUE(decor && eat);
    }
    void WaitForBar() {
        ASSERT_TRUE(WaitUntil([this] { return decor->decorating(); }, 6));
        ASSERT_TRUE(WaitUntil([] { return Obj("/Canvas/Bottom_Anchor/SecondBar/ScrollBar/Viewport/Content/Bar_Coat/1"); }, 8));
        Frames(30);
    }
    // As the last Next of decorating does: the bar goes, the eat scene opens.
    void OpenEatScene() {
        if (GamePageManager* page = GamePageManager::gamePageInstance.get())
            if (BaseGameUIController* ui = page->baseGameUIController.get()) ui->HideBottomSecondBar(false);
        Frames(30);
        gameView->SendMessage("EatingScence");
        ASSERT_TRUE(WaitUntil([] {
            SceneObject* b = SceneObject::Find("/Canvas/TapToEat");
            return b && b->activeInHierarchy() && NoBlocker();
        }, 8));
    }
    void TapToEat() {
        Tap(ScreenOf("/Canvas/TapToEat"));
        ASSERT_TRUE(WaitUntil([] { return Obj("EatTool") != nullptr; }, 4));
        Frames(2);
    }
    // The colour on screen at a world point (the frame drawn now).
    static engine::Color32 ColourAt(Vec3 world) {
        const Vec2 s = engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), world);
        engine::FrameRenderer::RenderFrame();
        return engine::ScreenTarget::get()->ReadPixels(static_cast<int>(s.x), static_cast<int>(s.y), 1, 1).pixels[0];
    }
    static int Distance(engine::Color32 a, engine::Color32 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    // The crumbs of a bite fly where it lands: off the screen before it is read.
    void ClearCrumbs() {
        SceneObject* o = SceneObject::Find("EatTool");
        auto* tool = o ? o->GetComponent<eating::EatCotton>() : nullptr;
        if (tool && tool->click) tool->click->Clear();
    }
    static std::shared_ptr<engine::Texture2D> Solid(engine::Color32 c) {
        auto t = engine::Texture2D::Create(160, 200, "solid");
        t->Fill(c);
        t->Apply();
        return t;
    }

    SceneObject* gameView = nullptr;
    IcePop::DecorController* decor = nullptr;
    eating::EatScene* eat = nullptr;
};

TEST_F(EatSceneOnTheLevels, Level2sPopIsBittenAwayWhereTheChildBites) {
    ASSERT_TRUE(engine::GpuContext::Ensure()) << "no GL context";
    LoadDecorating("Level2");
    // The pop the making chain leaves for decorating.
    Transform* pop = Obj("/Container/Dec")->Find("IcePop");
    ASSERT_TRUE(pop);
    pop->gameObject().SetActive(true);
    gameView->GetComponent<Level2::GameViewController>()->stage = Level2::Phase::dec;
    WaitForBar();
    // Two points of the chocolate, more than a bite apart: the lower one is bitten.
    const engine::Bounds shape = pop->gameObject().GetComponent<engine::SpriteRenderer>()->bounds();
    const float top = shape.max().y, h = shape.size().y;
    const Vec3 body{shape.center.x, top - 0.7f * h, 0}, crown{shape.center.x, top - 0.25f * h, 0};
    const engine::Color32 chocolate = ColourAt(body);
    const engine::Color32 crownSeen = ColourAt(crown);
    pop->gameObject().SetActive(false);
    const engine::Color32 behind = ColourAt(body), behindCrown = ColourAt(crown);
    pop->gameObject().SetActive(true);
    ASSERT_GT(Distance(chocolate, behind), 60) << "the pop shows before the scene behind it";
    ASSERT_GT(Distance(crownSeen, behindCrown), 60) << "both points lie on the pop";

    Shot("l2_eat_before");
    OpenEatScene();
    Shot("l2_eat_open");
    EXPECT_LT(Distance(ColourAt(body), chocolate), 40) << "the pop is whole when the eat scene opens";
    TapToEat();
    Tap(engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), body));
    ClearCrumbs();
    Shot("l2_eat_bite");
    EXPECT_LT(Distance(ColourAt(body), behind), 40) << "the bite shows what lies behind the pop";
    EXPECT_LT(Distance(ColourAt(crown), crownSeen), 40) << "the pop stays where it was not bitten";
}

TEST_F(EatSceneOnTheLevels, Level3sPopComesWholeIntoItsEatScene) {
    ASSERT_TRUE(engine::GpuContext::Ensure()) << "no GL context";
    LoadDecorating("Level3");
    gameView->GetComponent<Level3::GameViewController>()->stage = Level3::Phase::decra;
    WaitForBar();
    // What the pouring and the fruit choice leave in the cup: a green juice layer (its
    // "_Rect" in the layer's own units, as the pour keeps it) and a fruit in the mould.
    Transform* cup = Obj("/Container/Make/Cup");
    ASSERT_TRUE(cup);
    SceneObject& layer = SceneObject::Create("1", cup->Find("Juice"));
    layer.transform().setLocalPosition({0, 0, 0});
    auto& juice = layer.AddComponent<engine::SpriteRenderer>();
    juice.sprite = engine::Sprite::Create(Solid({60, 200, 70, 255}));
    juice.setSortingOrder(-2);
    auto mat = engine::Material::Copy(*engine::Material::DefaultSprite());
    mat->SetVector("_Rect", {-2, -3, 2.1f, 3});
    juice.setSharedMaterial(mat);
    Transform* fruit = cup->Find("Drop")->Find("1");
    fruit->gameObject().SetActive(true);
    fruit->gameObject().GetComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Static);
    Frames(2);
    const Vec3 inJuice = layer.transform().position() + Vec3{0.3f, -0.5f, 0};
    const Vec3 onFruit = fruit->position();
    const engine::Color32 juiceSeen = ColourAt(inJuice), fruitSeen = ColourAt(onFruit);
    ASSERT_GT(juiceSeen.g, juiceSeen.r + 30) << "the green juice shows through the cup";

    Shot("l3_eat_before");
    OpenEatScene();
    Shot("l3_eat_open");
    EXPECT_FALSE(cup->gameObject().activeInHierarchy()) << "the cup itself is put away";
    // (The picture blends the cup's glass on the processor: a shade off the screen's.)
    EXPECT_LT(Distance(ColourAt(inJuice), juiceSeen), 70) << "the juice is in the pop to eat";
    EXPECT_LT(Distance(ColourAt(onFruit), fruitSeen), 70) << "and so is the fruit";
}

TEST_F(EatSceneOnTheLevels, CountersStopAtTheLargestInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    LoadDecorating("Level1");
    for (const char* key : {"myplaytime", "play_lv_times", "lv_complete_count"}) engine::PlayerPrefs::SetInt(key, kMax);
    OpenEatScene();
    eat->Restart();
    for (const char* key : {"myplaytime", "play_lv_times", "lv_complete_count"})
        EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), kMax) << key;
    ASSERT_TRUE(Loading::current);
    EXPECT_EQ(Loading::current->nextScene, "MapPage");
}

}  // namespace
