// The busiest frames of the cupcake and the table levels, engine CPU per frame: the
// frame step with the renderer's collect, sort, batch and submit. The driver's
// rasterisation is waited for outside the measure; the counter `driver_ms` is the part
// of the measured time spent inside the GL calls of the submit (the driver's own work in
// our thread), so the engine's own share is the CPU time less `driver_ms`.
// The frame measured: the level with its first bar of pictures in, the bar's and the
// scene's animations running (what `--stats` samples on the scene; these levels have no
// physics, hover or painting frame heavier than it).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/io/player_prefs.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gpu_context.h"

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
    const bool gl = GpuContext::Ensure();  // without GL the frames are stepped, not drawn
    if (!Open(scene, settle)) {
        state.SkipWithError((std::string(scene) + " lacks its bar of pictures").c_str());
        return;
    }
    double driver = 0;
    int frames = 0;
    for (auto _ : state) {
        Engine::Step(kDt);
        driver += FrameRenderer::lastFrame().driverSeconds;
        ++frames;
        if (gl) {
            state.PauseTiming();
            glFinish();
            state.ResumeTiming();
        }
    }
    state.counters["driver_ms"] = benchmark::Counter(frames ? driver * 1e3 / frames : 0.0);
    state.counters["gpu"] = gl ? 1 : 0;
    Engine::Reset();
}

void BM_Level4BarFrame(benchmark::State& state) { Run(state, "Level4", 8.5f); }
void BM_Level5BarFrame(benchmark::State& state) { Run(state, "Level5", 6.5f); }

}  // namespace

BENCHMARK(BM_Level4BarFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level5BarFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
