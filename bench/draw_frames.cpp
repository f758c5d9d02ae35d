// The draw phase alone on each level's opening screens: one RenderFrame (collect, sort,
// batch, submit) as main-thread CPU, with the scene's animations stepped between the
// measured frames (outside the measure, as is the wait for the driver's rasterisation).
// Counters: `driver_ms`, the part of the measured time spent inside the GL calls of the
// submit (the engine's own share is the CPU time less it), `calls` the draw calls and
// `items` the items drawn per frame.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/io/player_prefs.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gpu_context.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

void Run(benchmark::State& state, const char* scene, float settle) {
    Engine::Reset();
    if (!GpuContext::Ensure()) {
        state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    PlayerPrefs::DeleteAll();
    Input::SetScreenSize({768, 1136});
    Random::InitState(7);
    SceneManager::LoadSceneNow(scene);
    Engine::StepSeconds(settle, kDt);
    double driver = 0, calls = 0, items = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Step(kDt);
        glFinish();
        state.ResumeTiming();
        FrameRenderer::RenderFrame();
        state.PauseTiming();
        const auto& last = FrameRenderer::lastFrame();
        driver += last.driverSeconds;
        calls += last.drawCalls;
        items += last.items;
        ++frames;
        glFinish();
        state.ResumeTiming();
    }
    const double n = frames ? frames : 1;
    state.counters["driver_ms"] = benchmark::Counter(driver * 1e3 / n);
    state.counters["calls"] = benchmark::Counter(calls / n);
    state.counters["items"] = benchmark::Counter(items / n);
    Engine::Reset();
}

void BM_DrawLevel1(benchmark::State& state) { Run(state, "Level1", 3.6f); }
void BM_DrawLevel2(benchmark::State& state) { Run(state, "Level2", 3.6f); }
void BM_DrawLevel3(benchmark::State& state) { Run(state, "Level3", 3.6f); }
void BM_DrawLevel4(benchmark::State& state) { Run(state, "Level4", 8.5f); }
void BM_DrawLevel5(benchmark::State& state) { Run(state, "Level5", 6.5f); }

}  // namespace

BENCHMARK(BM_DrawLevel1)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_DrawLevel2)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_DrawLevel3)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_DrawLevel4)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_DrawLevel5)->Unit(benchmark::kMicrosecond)->Iterations(300);

BENCHMARK_MAIN();
