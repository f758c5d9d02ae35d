// Helpers of the cupcake and table level tests: a fresh engine with the design screen
// size and preferences in memory, waits in game time, taps and drags at objects, and
// (with GLACIMO_LEVEL_SHOTS=DIR) pictures of the steps.
#pragma once
#include <cstdlib>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/io/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/gpu_context.h"
#include "engine/render/graphics.h"
#include "engine/ui/rect_transform_utility.h"
#include "test_support.h"

namespace level_test {

class LevelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        engine::Input::SetScreenSize({768, 1136});
        engine::Random::InitState(7);
        log.Quiet();
    }
    void TearDown() override {
        engine::ScriptedInput::SetUseMouse(false);
        engine::PlayerPrefs::DeleteAll();
        EngineTest::TearDown();
    }
    // Game time in 50 ms frames: the levels' waits and tweens are seconds long, and a
    // coarser step keeps the long plays quick on a busy machine. Taps and drags still
    // run at 60 frames a second.
    static void Wait(float seconds) { engine::Engine::StepSeconds(seconds, 1.f / 20.f); }
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
    static engine::SceneObject* Obj(const std::string& path) { return engine::SceneObject::Find(path); }
    static engine::Vec2 ScreenOf(const engine::SceneObject& o) {
        return engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), o.transform().position());
    }
    static void TapAt(engine::Vec2 p) {
        engine::ScriptedInput::Tap(p);
        engine::ScriptedInput::RunUntilIdle();
    }
    static void Tap(const engine::SceneObject& o) { TapAt(ScreenOf(o)); }
    static void Drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.6f) {
        engine::ScriptedInput::Drag(from, to, seconds);
        engine::ScriptedInput::RunUntilIdle();
    }
    // Steps until the active scene is `name` (at most `seconds`).
    static bool WaitForScene(const std::string& name, float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            if (Scene() == name) return true;
            Wait(0.1f);
        }
        return Scene() == name;
    }
    // How often a sound of that path was played so far.
    static int Played(const std::string& path) {
        int n = 0;
        for (const auto& p : engine::AudioSystem::played())
            if (p.clip == path) ++n;
        return n;
    }
    // A picture of the screen when GLACIMO_LEVEL_SHOTS names a folder.
    static void Shot(const std::string& name) {
        const char* dir = std::getenv("GLACIMO_LEVEL_SHOTS");
        if (!dir || !*dir || !engine::GpuContext::Ensure()) return;
        if (engine::Camera* cam = engine::Camera::main())
            engine::Graphics::WriteCameraPicture(*cam, std::string(dir) + "/" + name + ".png");
    }
    engine::LogCapture log;
};

}  // namespace level_test
