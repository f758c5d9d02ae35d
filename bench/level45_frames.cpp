// The busiest frames of the cupcake and the table levels, CPU per frame: the frame step
// with the renderer's collect, sort, batch and submit (bench/frame_meter.h: the engine's
// own share is the CPU time less `driver_ms`).
// The frame measured: the level with its first bar of pictures in, the bar's and the
// scene's animations running (what `--stats` samples on the scene; these levels have no
// physics, hover or painting frame heavier than it).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/frame_meter.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/io/player_prefs.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr const char* kBar = "/Canvas/Bottom_Anchor/SecondBar/ScrollBar/Viewport/Content";

// The level with its first bar of pictures in (the intro over).
bool Open(const char* scene, float settle) {
    Engine::Reset();
    PlayerPrefs::DeleteAll();
    Input::SetScreenSize({768, 1136});
    Random::InitState(7);
    SceneManager::LoadSceneNow(scene);
    Engine::StepSeconds(settle, kDt);
    return SceneObject::Find(kBar) != nullptr;
}

void Run(benchmark::State& state, const char* scene, float settle) {
    bench::FrameMeter meter;
    if (!Open(scene, settle)) {
        state.SkipWithError((std::string(scene) + " lacks its bar of pictures").c_str());
        return;
    }
    for (auto _ : state) meter.Frame(state, kDt);
    meter.Report(state);
    Engine::Reset();
}

void BM_Level4BarFrame(benchmark::State& state) { Run(state, "Level4", 8.5f); }
void BM_Level5BarFrame(benchmark::State& state) { Run(state, "Level5", 6.5f); }

}  // namespace

BENCHMARK(BM_Level4BarFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level5BarFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
