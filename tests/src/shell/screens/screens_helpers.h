// Helpers of the screens' tests: a fresh engine with the design screen size, taps on
// objects by path, waits in game time.
#pragma once
#include <string>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/io/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform_utility.h"
#include "test_support.h"

namespace screens_test {

class ScreensTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        engine::Input::SetScreenSize({768, 1136});
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        EngineTest::TearDown();
    }
    static void Wait(float seconds) { engine::Engine::StepSeconds(seconds); }
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
    static void TapAt(const std::string& path) {
        engine::SceneObject* o = engine::SceneObject::Find(path);
        ASSERT_TRUE(o) << path;
        engine::Vec2 p = engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), o->transform().position());
        engine::ScriptedInput::Tap(p);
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
};

}  // namespace screens_test
