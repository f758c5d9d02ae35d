// Level 1 driven as a child plays it: taps and drags at the screen positions of the
// scene's objects, waits in game time, and a recorder on "GameView" for the messages
// the making chain hands on to decorating.
#pragma once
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
#include "engine/ui/rect_transform_utility.h"
#include "src/levels/level1/game_view_controller.h"
#include "src/ui/block_layer.h"
#include "test_support.h"

namespace level1_test {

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
    // Press at `from`, move to `to` over `seconds`, stay there wiggling a pixel for
    // `hold` frames (every frame is a move, so a drag reports every frame), release.
    static void Drag(engine::Vec3 from, engine::Vec3 to, float seconds = 0.5f, int hold = 10) {
        const engine::Vec2 a = Screen(from), b = Screen(to);
        engine::ScriptedInput::Press(a);
        engine::ScriptedInput::WaitFrames(1);
        const int steps = std::max(2, static_cast<int>(seconds * 60.f));
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            engine::ScriptedInput::Move(a + (b - a) * t);
            engine::ScriptedInput::WaitFrames(1);
        }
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

}  // namespace level1_test
