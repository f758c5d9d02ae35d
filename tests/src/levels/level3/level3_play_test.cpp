// Level 3 played with scripted touches at the objects' screen positions: one, two and
// three fruits, one layer per fruit poured from dispensers scrolled over the mould, the
// lid, the stick and the freezer, then decorating and eating to the map; once more with
// the mouse.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "src/levels/level23_play.h"
#include "src/levels/level3/level3_view.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/sprite/sprite_touch.h"

using engine::SceneObject;
using engine::Transform;
using engine::Vec2;

namespace {

struct Play {
    int fruits;
    bool mouse;  // the mouse in place of touches
};

class Level3Play : public level_play::PlayTest, public ::testing::WithParamInterface<Play> {
protected:
    Level3::GameViewController* view = nullptr;

    void Load() {
        engine::SceneManager::LoadSceneNow("Level3");
        SceneObject* go = SceneObject::Find("GameView");
        ASSERT_TRUE(go);
        view = go->GetComponent<Level3::GameViewController>();
        ASSERT_TRUE(view);
    }
    static bool TapOn(const std::string& path) {
        Transform* t = Obj(path);
        auto* s = t ? t->gameObject().GetComponent<SpriteTouch>() : nullptr;
        return s && s->enabled() && !engine::Tweens::IsTweening(*t);
    }
    static bool SpriteDragOn(Transform* t) {
        auto* d = t ? t->gameObject().GetComponent<SpriteDrag>() : nullptr;
        return d && d->enabled() && d->canDrag() && !engine::Tweens::IsTweening(*t);
    }
    static Transform* Dispenser(int n) { return Obj("/Canvas/LevelUI/Tools/Machine/ScrollView/Viewport/Tast/" + std::to_string(n)); }
    // The dispenser standing over the mould (strictly within half a unit), 0 when none.
    static int Centred() {
        for (int n = 1; n <= 6; ++n)
            if (Transform* d = Dispenser(n); d && d->position().x > -0.5f && d->position().x < 0.5f) return n;
        return 0;
    }
    // Scrolls the row one dispenser to the left, holding still before letting go.
    static void ScrollOne() {
        Transform* d = Dispenser(Centred() ? Centred() : 1);
        const Vec2 from = ScreenOf(*d) + Vec2{0, 40};
        engine::ScriptedInput::Press(from);
        engine::ScriptedInput::RunUntilIdle();
        for (int i = 1; i <= 20; ++i) {
            engine::ScriptedInput::Move(from - Vec2{170.f * i / 20, 0});
            engine::ScriptedInput::RunUntilIdle();
        }
        for (int i = 0; i < 10; ++i) {
            engine::ScriptedInput::Move(from - Vec2{170, 0});
            engine::ScriptedInput::RunUntilIdle();
        }
        engine::ScriptedInput::Release();
        engine::ScriptedInput::RunUntilIdle();
        Frames(60);
    }
    static Vec2 WorldScreen(engine::Vec3 p) {
        return engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), p);
    }
    float JuiceHeight() const {
        Transform* juice = Obj("/Container/Make/Cup/Juice");
        if (!juice || juice->childCount() == 0) return -10;
        auto* r = juice->GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
        return r && r->sharedMaterial() ? r->sharedMaterial()->GetVector("_Rect").w : -10;
    }
};

TEST_P(Level3Play, FromTheStartToTheMap) {
    const int fruits = GetParam().fruits;
    engine::ScriptedInput::SetUseMouse(GetParam().mouse);
    Load();
    ASSERT_TRUE(WaitUntil([] { return Obj("/Canvas/LevelUI/Tools/FruitShelf/1") != nullptr; }, 5));
    Frames(60);
    EXPECT_TRUE(NoBlocker());
    Shot("l3_01_shelf_" + std::to_string(fruits));
    for (int f = 1; f <= fruits; ++f) Tap(ScreenOf("/Canvas/LevelUI/Tools/FruitShelf/" + std::to_string(f * 2 - 1)));
    Frames(90);
    EXPECT_EQ(view->l.size(), static_cast<size_t>(fruits));
    Shot("l3_02_fruits_" + std::to_string(fruits));
    ASSERT_TRUE(PressNext());

    // Pour one layer per fruit; the last pour runs until the mould is full.
    ASSERT_TRUE(WaitUntil([] { return Centred() == 1 && !engine::Tweens::IsTweening(*Dispenser(1)->parent()); }, 6));
    Frames(30);
    Shot("l3_03_machine_" + std::to_string(fruits));
    for (int layer = 1; layer <= fruits; ++layer) {
        SCOPED_TRACE(layer);
        const int d = Centred();
        ASSERT_GT(d, 0) << "a dispenser stands over the mould";
        EXPECT_TRUE(NoBlocker());
        Tap(ScreenOf(*Dispenser(d)));
        ASSERT_TRUE(view->IsPress);
        if (layer < fruits) {
            Frames(90);
            Tap(ScreenOf(*Dispenser(d)));
            EXPECT_FALSE(view->IsPress) << "pressed again, the pour stops";
            ScrollOne();
        }
    }
    ASSERT_TRUE(WaitUntil([this] { return !view->IsPress; }, 12));
    EXPECT_NEAR(JuiceHeight(), Level3::GameViewController::kFullHeight, 0.05f);
    EXPECT_EQ(Obj("/Container/Make/Cup/Juice")->childCount(), fruits);
    Frames(30);
    Shot("l3_04_full_" + std::to_string(fruits));
    ASSERT_TRUE(PressNext());

    // Lid, stick.
    ASSERT_TRUE(WaitUntil([] { return TapOn("/Container/Make/Cup/Lid"); }, 6));
    Tap(ScreenOf("/Container/Make/Cup/Lid"));
    Transform* stick = Obj("/Container/Make/Cup/Stick");
    ASSERT_TRUE(WaitUntil([stick] { return SpriteDragOn(stick); }, 6));
    Shot("l3_05_stick_" + std::to_string(fruits));
    if (fruits == 2) {
        // The child lets go when the stick's tip, as it is drawn under the finger, touches
        // the top of the lid's slot, where the hint takes it.
        auto* slot = Obj("/Container/Make/Cup/Lid/Up")->gameObject().GetComponent<engine::SpriteRenderer>();
        auto* picture = stick->gameObject().GetComponent<engine::SpriteRenderer>();
        auto* drag = stick->gameObject().GetComponent<SpriteDrag>();
        ASSERT_TRUE(slot && picture && drag);
        // Let go, the stick's origin lies at the finger plus the drag offset.
        const engine::Vec3 tip{slot->bounds().center.x, slot->bounds().max().y, 0};
        const engine::Vec3 finger = tip + engine::Vec3{-drag->dragOffset.x, picture->bounds().extents.y - drag->dragOffset.y, 0};
        DragTo(ScreenOf(*stick), WorldScreen(finger));
        EXPECT_TRUE(WaitUntil([drag] { return !drag->enabled(); }, 1)) << "the stick was taken in the slot";
    } else {
        DragTo(ScreenOf(*stick), ScreenOf("/Container/Make/Cup") + Vec2{60, 0});
    }

    // Freezer: open, mould in, shut (5 s), open: the pop flips out.
    ASSERT_TRUE(WaitUntil([] { return TapOn("/Container/Make/IceMachine/Back"); }, 8));
    Shot("l3_06_freezer_" + std::to_string(fruits));
    Tap(ScreenOf("/Container/Make/IceMachine/Back") + Vec2{0, 120});
    Transform* cup = Obj("/Container/Make/Cup");
    ASSERT_TRUE(WaitUntil([cup] { return SpriteDragOn(cup); }, 6));
    DragTo(ScreenOf(*cup) + Vec2{70, -20}, ScreenOf("/Container/Make/IceMachine/Back") + Vec2{0, -60});
    ASSERT_TRUE(WaitUntil([] { return TapOn("/Container/Make/IceMachine/Back"); }, 6));
    Tap(ScreenOf("/Container/Make/IceMachine/Back") + Vec2{0, 120});
    Frames(120);
    EXPECT_FALSE(TapOn("/Container/Make/IceMachine/Back")) << "no tap while it freezes";
    Shot("l3_07_freezing_" + std::to_string(fruits));
    ASSERT_TRUE(WaitUntil([] { return TapOn("/Container/Make/IceMachine/Back"); }, 8));
    Tap(ScreenOf("/Container/Make/IceMachine/Back") + Vec2{0, 120});
    Frames(60);
    Shot("l3_08_pop_" + std::to_string(fruits));
    // Frozen: the newest layer shows whole, the older bands keep their heights.
    Transform* juice = Obj("/Container/Make/Cup/Juice");
    ASSERT_EQ(juice->childCount(), fruits);
    for (int i = 0; i < fruits; ++i) {
        const engine::Vec4 r =
            juice->GetChild(i)->gameObject().GetComponent<engine::SpriteRenderer>()->sharedMaterial()->GetVector("_Rect");
        EXPECT_EQ(r.x, -2.f);
        EXPECT_EQ(r.y, -3.f);
        if (i == 0)
            EXPECT_EQ(r.w, 3.f);
        else
            EXPECT_LT(r.w, Level3::GameViewController::kFullHeight);
    }
    ASSERT_TRUE(PressNext());

    EXPECT_TRUE(DecorateEatAndLeave({"Bar_Coat", "Bar_Sprinkle", "Bar_Stick"}, "l3_09_" + std::to_string(fruits)));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("myplaytime", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("play_lv_times", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lv_complete_count", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Fruits, Level3Play,
                         ::testing::Values(Play{1, false}, Play{2, false}, Play{3, false}, Play{3, true}),
                         [](const ::testing::TestParamInfo<Play>& i) {
                             return std::to_string(i.param.fruits) + (i.param.mouse ? "FruitsWithTheMouse" : "Fruits");
                         });

}  // namespace
