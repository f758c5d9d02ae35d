// Level 1 driven as a child plays it: taps and drags at the screen positions of the
// scene's objects, waits in game time, and a recorder on "GameView" for the messages
// the making chain hands on to decorating.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/io/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/gpu_context.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform_utility.h"
#include "src/levels/level1/game_view_controller.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/ui/block_layer.h"
#include "src/ui/loading.h"
#include "src/ui/widgets/progress_indicator.h"
#include "test_support.h"

namespace level1_test {

using engine::SceneObject;
using engine::Vec3;

class Recorder : public engine::Component {
public:
    std::vector<std::string> got;
    void StartDecorate() { got.push_back("StartDecorate"); }
    void LoadBarTexture() { got.push_back("LoadBarTexture"); }
    void AddIconsFun() { got.push_back("AddIconsFun"); }
    void EatingScence() { got.push_back("EatingScence"); }
    static void Messages(engine::MessageTable& t) {
        t.on("StartDecorate", &Recorder::StartDecorate);
        t.on("LoadBarTexture", &Recorder::LoadBarTexture);
        t.on("AddIconsFun", &Recorder::AddIconsFun);
        t.on("EatingScence", &Recorder::EatingScence);
    }
};

class Level1Test : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        engine::Input::SetScreenSize({768, 1136});
        engine::Random::InitState(7);
    }
    void TearDown() override {
        engine::ScriptedInput::Clear();
        engine::PlayerPrefs::DeleteAll();
        EngineTest::TearDown();
    }
    // Loads the scene; the recorder joins the view before its start.
    Level1::GameViewController& Load() {
        engine::SceneManager::LoadSceneNow("Level1");
        engine::SceneObject* v = engine::SceneObject::Find("GameView");
        EXPECT_TRUE(v);
        rec = &v->AddComponent<Recorder>();
        view = v->GetComponent<Level1::GameViewController>();
        return *view;
    }
    static void Wait(float seconds) { engine::Engine::StepSeconds(seconds); }
    static engine::Vec2 Screen(engine::Vec3 world) {
        return engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), world);
    }
    static engine::SceneObject& Obj(const std::string& path) {
        engine::SceneObject* o = engine::SceneObject::Find(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        static engine::SceneObject* none = nullptr;
        if (!o) {
            if (!none) none = &engine::SceneObject::Create("missing");
            return *none;
        }
        return *o;
    }
    static engine::Vec3 At(const std::string& path) { return Obj(path).transform().position(); }
    static void Tap(engine::Vec3 world) {
        engine::ScriptedInput::Tap(Screen(world));
        engine::ScriptedInput::RunUntilIdle();
    }
    static void Tap(const std::string& path) { Tap(At(path)); }
    // Presses at `from` and moves to `to` in `steps` frames; returns the screen point of `to`.
    static engine::Vec2 PressAndMove(engine::Vec3 from, engine::Vec3 to, int steps) {
        const engine::Vec2 a = Screen(from), b = Screen(to);
        engine::ScriptedInput::Press(a);
        engine::ScriptedInput::WaitFrames(1);
        for (int i = 1; i <= steps; ++i) {
            engine::ScriptedInput::Move(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
            engine::ScriptedInput::WaitFrames(1);
        }
        return b;
    }
    // Press at `from`, move to `to` over `seconds`, stay there wiggling a pixel for
    // `hold` frames (every frame is a move, so a drag reports every frame), release.
    static void Drag(engine::Vec3 from, engine::Vec3 to, float seconds = 0.5f, int hold = 10) {
        const engine::Vec2 b = PressAndMove(from, to, std::max(2, static_cast<int>(seconds * 60.f)));
        for (int h = 0; h < hold; ++h) {
            engine::ScriptedInput::Move(b + engine::Vec2{h % 2 ? 1.f : -1.f, 0});
            engine::ScriptedInput::WaitFrames(1);
        }
        engine::ScriptedInput::Release();
        engine::ScriptedInput::RunUntilIdle(4000);
    }
    // With GLACIMO_LEVEL1_SHOTS set to a folder, writes what the camera sees there.
    static void Shot(const std::string& name) {
        const char* dir = std::getenv("GLACIMO_LEVEL1_SHOTS");
        if (!dir || !engine::GpuContext::Ensure() || !engine::Camera::main()) return;
        engine::Graphics::WriteCameraPicture(*engine::Camera::main(), std::string(dir) + "/" + name + ".png");
    }
    // Whether the child is free to act: no blocker is up.
    static bool Free() { return BlockLayer::blocks.empty(); }

    Level1::GameViewController* view = nullptr;
    Recorder* rec = nullptr;
};

inline const std::string kTools = "/Canvas/LevelUI/Tools/";

// The making chain from the scene's start to the chosen pop handed on to decorating,
// played with taps and drags only. Whenever the level waits for the child no input
// blocker is up. With `child_` the tools are dropped where a child drops them: at the
// edge of the fruit and of the bowl, over the top of the jug, each cup held still over
// the top of a cavity, each stick at the top of its cavity; and before that, once per
// kind of tool, somewhere it does nothing (it goes home and its hint shows again).
class Level1Play : public Level1Test {
protected:
    std::string tag_;
    bool child_ = false;
    float blenderY_ = 0.f;
    // The child first drops the tool on the empty counter: it flies home and the hint
    // from it shows again.
    void Miss(const std::string& what, engine::SceneObject& tool, Vec3 nowhere = {3.f, -4.f, 0}) {
        if (!child_) return;
        SCOPED_TRACE("missed " + what);
        const Vec3 home = tool.transform().position();
        Drag(home, nowhere, 0.4f, 4);
        Wait(0.8f);
        const Vec3 back = tool.transform().position();
        EXPECT_NEAR(back.x, home.x, 0.05f);
        EXPECT_NEAR(back.y, home.y, 0.05f);
        BaseGameUIController* ui = view->levelUI();
        ASSERT_TRUE(ui && ui->handTip);
        EXPECT_TRUE(ui->handTip->gameObject().activeSelf());
        EXPECT_TRUE(Free());
    }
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
            Miss("knife", Obj(kTools + "Knife"));
            for (int cut = 0; cut < 3; ++cut) {
                Shot(tag_ + "05_cut" + std::to_string(cut));
                EXPECT_TRUE(Free());
                Drag(At(kTools + "Knife"), At(fruit) + (child_ ? Vec3{1.05f, 0.6f, 0} : Vec3{}), 0.4f, 4);
                Wait(1.3f);
            }
            EXPECT_EQ(view->cuttimes, 4);
            Wait(1.2f);
            Shot(tag_ + "06_tobowl");
            EXPECT_TRUE(Free());
            Miss("fruit", Obj(fruit));
            Drag(At(fruit), At("/Container/Make/Bowl") + (child_ ? Vec3{-1.2f, 0.7f, 0} : Vec3{}), 0.6f, 10);
            Wait(2.6f);
        } else if (id <= 6) {
            Wait(2.2f);
            Miss("spoon", Obj(kTools + "Spoon"));
            for (int scoop = 0; scoop < 3; ++scoop) {
                Shot(tag_ + "07_scoop" + std::to_string(scoop));
                EXPECT_TRUE(Free());
                Drag(At(kTools + "Spoon"), At(fruit) + (child_ ? Vec3{1.3f, 0.1f, 0} : Vec3{}), 0.4f, 4);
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
        // The blender stands on the counter for every fruit.
        const float y = At("/Container/Make/Mixer").y;
        if (view->lnum == 0) blenderY_ = y;
        EXPECT_FLOAT_EQ(y, blenderY_) << "fruit " << view->lnum;
        Shot(tag_ + "09_lid" + std::to_string(view->lnum));
        EXPECT_TRUE(Free());
        Tap("/Container/Make/Mixer/Gaizi");
        Wait(1.2f);
        Shot(tag_ + "10_bowl" + std::to_string(view->lnum));
        ExpectSlicesInsideTheBowl();
        EXPECT_TRUE(Free());
        if (view->lnum == 0) Miss("bowl", Obj("/Container/Make/Bowl"));
        // Over the top of the jug (above its lid's place), or into its middle.
        const Vec3 jug = child_ ? At("/Container/Make/Mixer/Front") + Vec3{0.4f, 2.6f, 0} : At("/Container/Make/Mixer/Target");
        Drag(At("/Container/Make/Bowl"), jug, 0.5f, 6);
        Wait(4.6f);
        Shot(tag_ + "11_button" + std::to_string(view->lnum));
        EXPECT_TRUE(Free());
        Tap("/Container/Make/Mixer/Button");
        Wait(4.f);
        Shot(tag_ + "12_blending" + std::to_string(view->lnum));
        Wait(4.6f);
    }

    // Cut slices lie inside the bowl: no picture of one reaches above the top of the
    // bowl's picture (its rim).
    void ExpectSlicesInsideTheBowl() {
        if (view->currentId() > 4) return;  // a spoon or tap fruit: no slices
        SceneObject* bowl = view->bowl.get();
        SceneObject* holder = view->bowlChild();
        ASSERT_TRUE(bowl && holder);
        auto* bowlSr = bowl->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(bowlSr && bowlSr->sprite && bowlSr->sprite->texture());
        const engine::Image im = bowlSr->sprite->texture()->ToImage();
        int top = -1;  // the highest row with a solid pixel (rows bottom first)
        for (int y = im.height - 1; y >= 0 && top < 0; --y)
            for (int x = 0; x < im.width && top < 0; ++x)
                if (im.pixels[static_cast<size_t>(y * im.width + x)].a > 128) top = y;
        ASSERT_GE(top, 0);
        const engine::Bounds b = bowlSr->bounds();
        const float rim = b.min().y + b.size().y * static_cast<float>(top + 1) / static_cast<float>(im.height);
        int pieces = 0;
        for (auto* sr : holder->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
            if (&sr->gameObject() == holder) continue;
            ++pieces;
            EXPECT_LE(sr->bounds().max().y, rim) << "fruit " << view->currentId() << ": " << sr->gameObject().name();
        }
        EXPECT_GT(pieces, 0) << "fruit " << view->currentId();
    }

    void Pour(int cup, int pop, int reports) {
        const std::string cav = "/Container/Make/Mould/" + view->mouldname + "/" + std::to_string(pop);
        Shot(tag_ + "13_pour" + std::to_string(view->Cupcount));
        EXPECT_TRUE(Free());
        SceneObject& c = *view->cups[static_cast<size_t>(cup)];
        if (view->Cupcount == 0) Miss("cup", c);
        // Held still over the top of the cavity, or wiggled over its middle.
        const Vec3 over = At(cav) + (child_ ? Vec3{0.1f, 1.9f, 0} : Vec3{0, 0.3f, 0});
        if (child_) {
            // A shot while it pours: the cup tilted, its stream falling into the cavity.
            PressAndMove(c.transform().position(), over, 24);
            engine::ScriptedInput::WaitFrames(30);
            engine::ScriptedInput::RunUntilIdle(4000);
            Shot(tag_ + "13_pouring" + std::to_string(view->Cupcount));
            EXPECT_TRUE(Child(c, "Flow")->activeSelf());
            engine::ScriptedInput::WaitFrames(reports);
            engine::ScriptedInput::Release();
            engine::ScriptedInput::RunUntilIdle(4000);
        } else {
            Drag(c.transform().position(), over, 0.4f, reports);
        }
        Wait(1.2f);
    }
    // Whether two UI rectangles overlap on the screen.
    static bool Overlap(engine::RectTransform& a, engine::RectTransform& b) {
        auto ca = a.GetWorldCorners(), cb = b.GetWorldCorners();
        return ca[0].x < cb[2].x && cb[0].x < ca[2].x && ca[0].y < cb[2].y && cb[0].y < ca[2].y;
    }
    static SceneObject* Child(SceneObject& o, const std::string& name) {
        engine::Transform* t = o.transform().Find(name);
        return t ? &t->gameObject() : &o;
    }

    // Steps until the active scene is `name` (at most `seconds`).
    static bool WaitForScene(const std::string& name, float seconds) {
        for (float t = 0; t < seconds && engine::SceneManager::GetActiveScene().name() != name; t += 1.f / 60.f)
            Wait(1.f / 60.f);
        return engine::SceneManager::GetActiveScene().name() == name;
    }
    // The level started as a child starts it: its node on the map, through the loading
    // overlay; the recorder joins the view before its start.
    void LoadFromMap() {
        Tap("/Canvas/1");
        ASSERT_TRUE(WaitForScene("Level1", 15.f));
        engine::SceneObject* v = engine::SceneObject::Find("GameView");
        ASSERT_TRUE(v);
        rec = &v->AddComponent<Recorder>();
        view = v->GetComponent<Level1::GameViewController>();
        for (float t = 0; t < 5.f && Loading::current; t += 0.1f) Wait(0.1f);
        EXPECT_FALSE(Loading::current);
    }
    bool fromMap_ = false;  // MakePop starts from the map's node instead of loading the level

    void MakePop(const std::string& mould, std::vector<int> fruits, const std::string& pick) {
        tag_ = "m" + mould + "_";
        if (fromMap_) LoadFromMap();
        else Load();
        ASSERT_TRUE(view);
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
            SceneObject& st = Obj(std::string("/Container/Make/Sticks/") + s);
            if (*s == '1') Miss("stick", st, Vec3{3.2f, 4.6f, 0});
            const Vec3 from = st.transform().position();
            // Its tip just in the top of its cavity, or pushed down to the middle of the
            // pop (the stick hangs a little up and left of the finger).
            Drag(from, Vec3{from.x, child_ ? 1.95f : 0.2f, 0}, 0.5f, 6);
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
        Miss("mould", Obj("/Container/Make/Mould"), Vec3{-3.f, 3.5f, 0});
        Drag(At("/Container/Make/Mould"), child_ ? Vec3{-0.4f, -0.6f, 0} : Vec3{0.3f, -0.9f, 0}, 0.6f, 10);
        Wait(1.f);
        EXPECT_TRUE(Free());
        Tap("/Container/Make/IceMachine");  // closes and freezes
        // The bar's snowflake runs along the bar and never over the top buttons.
        BaseGameUIController* ui = view->levelUI();
        for (float t = 0; t < 6.6f; t += 0.3f) {
            if (t > 2.9f && t < 3.2f) Shot(tag_ + "18_freezing");
            SceneObject* mark = view->iceIndicator->mark.get();
            for (engine::RectTransform* top : {ui->btnMoregame.get(), ui->btnHome.get()})
                EXPECT_FALSE(Overlap(*dynamic_cast<engine::RectTransform*>(&mark->transform()), *top)) << t;
            Wait(0.3f);
        }
        EXPECT_TRUE(Free());
        Tap("/Container/Make/IceMachine");  // opens and unmoulds
        Wait(2.5f);
        Shot(tag_ + "19_pops");
        // The pops stand apart; the round lolly's side pops stand 0.6 higher.
        for (const char* n : {"1", "2", "3"}) ASSERT_TRUE(view->dec->transform().Find(n)) << n;
        EXPECT_NEAR(view->dec->transform().Find("1")->position().y, 2.6f, 1e-3f);
        EXPECT_NEAR(view->dec->transform().Find("2")->position().y, mould == "3" ? 0.6f : 0.f, 1e-3f);
        SceneObject* buttons = view->tools ? view->tools->transform().Find("IcePopButtons") ? &view->tools->transform().Find("IcePopButtons")->gameObject() : nullptr : nullptr;
        ASSERT_TRUE(buttons && buttons->activeSelf());
        EXPECT_TRUE(Free());
        Tap(kTools + "IcePopButtons/" + pick);
        Wait(1.6f);
        Shot(tag_ + "20_chosen");
        Next();
        Wait(0.5f);
        EXPECT_EQ(view->popid, pick);
        for (const char* n : {"1", "2", "3"})
            EXPECT_EQ(view->dec->transform().Find(n)->gameObject().activeSelf(), pick == n) << n;
        EXPECT_EQ(rec->got.back(), "StartDecorate");
        EXPECT_TRUE(Free());
    }
};

}  // namespace level1_test
