// Level 3's fruit choice and pouring on the real scene: the choice keeps the last three
// fruits, and the dispensers start, ignore and stop pours as the layers stack up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/io/resources.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/scroll_rect.h"
#include "src/levels/level23_play.h"
#include "src/levels/level3/level3_view.h"
#include "engine/input/input.h"
#include "src/tools/base/tool_icon_button.h"

using engine::SceneObject;
using engine::Transform;

namespace {

class Level3Steps : public level_play::PlayTest {
protected:
    Level3::GameViewController* view = nullptr;

    void Load() {
        engine::SceneManager::LoadSceneNow("Level3");
        SceneObject* go = SceneObject::Find("GameView");
        ASSERT_TRUE(go);
        view = go->GetComponent<Level3::GameViewController>();
        ASSERT_TRUE(view);
        ASSERT_TRUE(WaitUntil([] { return Obj("/Canvas/LevelUI/Tools/FruitShelf/1") != nullptr; }, 5));
        Frames(60);
    }
    static void TapFruit(int f) { Tap(ScreenOf("/Canvas/LevelUI/Tools/FruitShelf/" + std::to_string(f))); }
    static Transform* Dispenser(int n) {
        return Obj("/Canvas/LevelUI/Tools/Machine/ScrollView/Viewport/Tast/" + std::to_string(n));
    }
    static Transform* Juice() { return Obj("/Container/Make/Cup/Juice"); }
    static float Height(Transform* layer) {
        auto* r = layer->gameObject().GetComponent<engine::SpriteRenderer>();
        return r->sharedMaterial()->GetVector("_Rect").w;
    }
    static bool Scrolls() {
        return Obj("/Canvas/LevelUI/Tools/Machine/ScrollView")->gameObject().GetComponent<engine::ScrollRect>()->horizontal;
    }
};

TEST_F(Level3Steps, AFourthFruitPushesOutTheOldestAndUnchoosingTheLastClearsNext) {
    Load();
    for (int f = 1; f <= 4; ++f) TapFruit(f);
    ASSERT_EQ(view->l.size(), 3u);
    EXPECT_EQ(view->l.front()->gameObject().name(), "2");
    Frames(90);  // the flights land
    EXPECT_FALSE(Obj("/Canvas/LevelUI/Tools/FruitShelf/1/chose")) << "the oldest is unticked";
    EXPECT_FALSE(Obj("/Container/Make/Cup/Drop/1")) << "and its piece hidden";
    for (int f = 2; f <= 4; ++f) EXPECT_TRUE(Obj("/Container/Make/Cup/Drop/" + std::to_string(f))) << f;
    EXPECT_TRUE(Obj("/Canvas/NextBtn"));

    for (int f = 2; f <= 4; ++f) TapFruit(f);
    EXPECT_TRUE(view->l.empty());
    Frames(2);
    EXPECT_FALSE(Obj("/Canvas/NextBtn")) << "no fruit, no Next";
    // A fruit unchosen during its flight shows no piece and offers no Next when it lands.
    TapFruit(5);
    TapFruit(5);
    Frames(90);
    EXPECT_FALSE(Obj("/Container/Make/Cup/Drop/5"));
    EXPECT_FALSE(Obj("/Canvas/NextBtn"));
}

TEST_F(Level3Steps, DispensersStartIgnoreAndStopPoursAndTheFullMouldStopsEverything) {
    Load();
    TapFruit(1);
    ASSERT_TRUE(PressNext());
    ASSERT_TRUE(WaitUntil([] { return Dispenser(1) && std::abs(Dispenser(1)->position().x) < 0.5f && Scrolls(); }, 6));

    // Off the mould: nothing.
    ASSERT_GE(Dispenser(2)->position().x, 0.5f);
    Tap(ScreenOf(*Dispenser(2)));
    EXPECT_FALSE(view->IsPress);
    EXPECT_EQ(Juice()->childCount(), 0);

    // Over it: a pour and its layer; the row is locked while it pours.
    Tap(ScreenOf(*Dispenser(1)));
    ASSERT_TRUE(view->IsPress);
    ASSERT_EQ(Juice()->childCount(), 1);
    EXPECT_FALSE(Scrolls());
    const float start = Height(Juice()->GetChild(0));
    Frames(60);
    EXPECT_NEAR(Height(Juice()->GetChild(0)) - start, 0.5f, 0.01f) << "0.5 a second";

    // Another dispenser meanwhile: nothing; the pouring one again: the pour stops.
    view->OnTastTouchDown(*Dispenser(2));
    EXPECT_TRUE(view->IsPress);
    EXPECT_EQ(view->pressid, "1");
    Tap(ScreenOf(*Dispenser(1)));
    EXPECT_FALSE(view->IsPress);
    EXPECT_TRUE(Scrolls());
    const float stopped = Height(Juice()->GetChild(0));

    // Again: a new layer that goes on from where the juice stands, drawn behind.
    Tap(ScreenOf(*Dispenser(1)));
    ASSERT_EQ(Juice()->childCount(), 2);
    EXPECT_NEAR(Height(Juice()->GetChild(0)), stopped, 0.04f) << "two frames of pouring at most";
    EXPECT_LT(Juice()->GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder(),
              Juice()->GetChild(1)->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder());

    // Another dispenser pressed during the pour, then the mould fills: the pour still ends.
    view->OnTastTouchDown(*Dispenser(3));
    ASSERT_TRUE(WaitUntil([this] { return !view->IsPress; }, 8));
    EXPECT_NEAR(Height(Juice()->GetChild(0)), Level3::GameViewController::kFullHeight, 0.02f);
    EXPECT_NEAR(Height(Juice()->GetChild(1)), stopped, 0.02f) << "the older band keeps its height";
    auto* stream = Dispenser(1)->Find("Part")->gameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(stream->isPlaying());
    EXPECT_FALSE(Scrolls());
    for (int d = 1; d <= 6; ++d) EXPECT_FALSE(Dispenser(d)->gameObject().GetComponent<ToolIconButton>()->enabled()) << d;
    Frames(40);
    EXPECT_GT(Obj("/Container/Make/Cup/Mouth")->gameObject().GetComponent<engine::SpriteRenderer>()->color.a, 0.99f);

    // Full: presses do nothing.
    Tap(ScreenOf(*Dispenser(1)));
    EXPECT_FALSE(view->IsPress);
    EXPECT_EQ(Juice()->childCount(), 2);
}

// Hears where the view hands over.
class HandOverProbe : public engine::Component {
public:
    int decorate = 0, eat = 0;
    void StartDecorate() { ++decorate; }
    void EatingScence() { ++eat; }
    static void Messages(engine::MessageTable& t) {
        t.on("StartDecorate", &HandOverProbe::StartDecorate);
        t.on("EatingScence", &HandOverProbe::EatingScence);
    }
};

// The hue (degrees) most of a picture's strongly coloured pixels have: what a child
// sees as its colour, whatever its white or dark details.
float MainHue(const std::string& picture) {
    auto tex = engine::Resources::Load<engine::Texture2D>(picture);
    EXPECT_TRUE(tex) << picture;
    if (!tex) return -1;
    int bins[36] = {};
    for (const engine::Color32& c : tex->GetPixels32()) {
        const float r = c.r / 255.f, g = c.g / 255.f, b = c.b / 255.f;
        const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
        if (c.a < 128 || mx < 0.3f || mx - mn < 0.4f * mx) continue;
        float h = mx == r ? 60 * std::fmod((g - b) / (mx - mn) + 6, 6.f)
                          : mx == g ? 60 * ((b - r) / (mx - mn) + 2) : 60 * ((r - g) / (mx - mn) + 4);
        ++bins[static_cast<int>(h / 10) % 36];
    }
    return 10.f * static_cast<float>(std::max_element(bins, bins + 36) - bins) + 5;
}

TEST_F(Level3Steps, TheMachineSitsWholeOverTheMouldAndEachFruitHasTheJuiceOfItsColour) {
    Load();
    TapFruit(1);
    ASSERT_TRUE(PressNext());
    ASSERT_TRUE(WaitUntil([] { return Dispenser(1) && std::abs(Dispenser(1)->position().x) < 0.5f && Scrolls(); }, 6));
    Frames(30);
    Shot("l3_machine_steps");
    // The freezer waits off screen at the counter's height.
    const auto freezer = Obj("/Container/Make/IceMachine/Back")->gameObject().GetComponent<engine::SpriteRenderer>()->bounds();
    EXPECT_NEAR(freezer.min().y, level_play::kCounterTop, 0.15f);
    // The panel and its window lie on screen, centred on the mould below them.
    for (const char* part : {"Machine", "Machine/ScrollView/Viewport"}) {
        SCOPED_TRACE(part);
        auto* rt = dynamic_cast<engine::RectTransform*>(Obj(std::string("/Canvas/LevelUI/Tools/") + part));
        ASSERT_TRUE(rt);
        const auto corners = rt->GetWorldCorners();
        const engine::Vec2 lo = engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), corners[0]);
        const engine::Vec2 hi = engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), corners[2]);
        EXPECT_GE(lo.x, 0);
        EXPECT_LE(hi.x, 768);
        EXPECT_NEAR((lo.x + hi.x) / 2, ScreenOf("/Container/Make/Cup").x, 2);
    }
    // A fruit's nearest juice (by its main hue) is the one of the dispenser of its number.
    for (int f = 1; f <= 6; ++f) {
        const float fruit = MainHue("level3/fruit_" + std::to_string(f));
        int nearest = 0;
        float best = 1e9f;
        for (int d = 1; d <= 6; ++d) {
            const float off = std::abs(fruit - MainHue("level3/liquid/mix_" + std::to_string(d) + "_1"));
            const float dist = std::min(off, 360 - off);
            if (dist < best) best = dist, nearest = d;
        }
        EXPECT_EQ(nearest, f) << "fruit " << f;
    }
}

TEST_F(Level3Steps, TheStageSetInTheSceneStartsDecoratingOrEatingWithoutMaking) {
    struct Case {
        Level3::Phase stage;
        int decorate, eat;
    };
    for (Case c : {Case{Level3::Phase::decra, 1, 0}, Case{Level3::Phase::eat, 0, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        engine::SceneManager::LoadSceneNow("Level3");
        SceneObject* go = SceneObject::Find("GameView");
        ASSERT_TRUE(go);
        auto* probe = &go->AddComponent<HandOverProbe>();
        go->GetComponent<Level3::GameViewController>()->stage = c.stage;
        ASSERT_TRUE(WaitUntil([probe] { return probe->decorate + probe->eat > 0; }, 5));
        Frames(60);
        EXPECT_EQ(probe->decorate, c.decorate);
        EXPECT_EQ(probe->eat, c.eat);
        EXPECT_FALSE(Obj("/Canvas/LevelUI/Tools/FruitShelf/1")) << "the shelf never came";
        engine::Engine::Reset();
        engine::Input::SetScreenSize({768, 1136});
    }
}

}  // namespace
