// The overlay's own failure paths: a template without a transition, a scene without a
// canvas to put the input blocker in.
#include "src/ui/loading.h"
#include "src/ui/ui_services.h"
#include "test_support.h"

using namespace engine;

namespace {

const SceneRegistrar kBare("UiFwBare", [] { SceneObject::Create("nothing"); });

using OverlayEdges = testing_support::EngineTest;

TEST_F(OverlayEdges, WithoutATransitionItRunsInLaunchModeAndASceneWithoutCanvasIsLogged) {
    SceneManager::LoadSceneNow("UiFwBare");
    std::vector<std::string> sounds;
    UiServices::soundRequested().AddListener([&](const std::string& s) { sounds.push_back(s); });
    LogCapture log;
    log.Quiet();
    Loading* l = Loading::Create("UiFwBare", 0);
    ASSERT_TRUE(l);
    DestroyImmediate(l->transitionAnim.get());
    float started = -1;
    l->OnLoadStart.AddListener([&](Loading&) { started = Time::time(); });
    float t0 = Time::time();
    Engine::StepSeconds(0.2f);
    EXPECT_NEAR(started - t0, 0.f, 0.05f);  // no 1.5 s transition
    EXPECT_EQ(sounds, (std::vector<std::string>{"UI/loading"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Canvas"));
    Engine::StepSeconds(6.f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "UiFwBare");
    l->Remove();
    Engine::StepSeconds(0.5f);
    EXPECT_FALSE(Loading::current);
}

}  // namespace
