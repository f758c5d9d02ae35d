// Drawing 2,000 sprites of 8 textures at 768 x 1136 off-screen: CPU time of one frame
// of the renderer (collect, sort, batch, submit) and its draw calls. Each texture's
// sprites share an order in layer, as a scene's layers of things usually do.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gpu_context.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

namespace {
void BuildScene() {
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({0, 0, -10});
    camObj.AddComponent<Camera>();
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int t = 0; t < 8; ++t) {
        auto tex = Texture2D::Create(64, 64);
        tex->Fill(Color32(static_cast<uint8_t>(30 * t), 128, static_cast<uint8_t>(255 - 30 * t), 255));
        sprites.push_back(Sprite::Create(tex));
    }
    Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        auto& o = SceneObject::Create("s");
        o.transform().setPosition({Random::Range(-3.8f, 3.8f), Random::Range(-5.6f, 5.6f), 0});
        o.transform().setLocalEulerAngles({0, 0, Random::Range(0.f, 360.f)});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = sprites[static_cast<size_t>(i % 8)];
        r.setSortingOrder(i % 8);
    }
}
}  // namespace

// A whole frame: engine work plus the driver's work on the calling thread.
static void BM_Draw2000Sprites(benchmark::State& state) {
    Engine::Reset();
    if (!GpuContext::Ensure()) {
        state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    BuildScene();
    FrameRenderer::RenderFrame();  // uploads
    glFinish();
    for (auto _ : state) {
        FrameRenderer::RenderFrame();
        state.PauseTiming();
        glFinish();  // the driver's rasterisation stays outside the measure
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = FrameRenderer::lastFrame().drawCalls;
    state.counters["sprites"] = FrameRenderer::lastFrame().items;
    Engine::Reset();
}
BENCHMARK(BM_Draw2000Sprites)->Unit(benchmark::kMillisecond);

// The engine's own share of a frame, without GL: collect, sort, stage and batch.
static void BM_Prepare2000Sprites(benchmark::State& state) {
    Engine::Reset();
    BuildScene();
    Camera* cam = Camera::main();
    RenderView view;
    view.camera = cam;
    view.worldRect = cam->worldRect();
    view.cameraZ = cam->transform().position().z;
    DrawList list;
    int batches = 0;
    for (auto _ : state) {
        list.Clear();
        RenderQueue::Collect(list, view);
        batches = FrameRenderer::Prepare(list, view.cameraZ);
        benchmark::DoNotOptimize(batches);
    }
    state.counters["draw_calls"] = batches;
    state.counters["sprites"] = static_cast<double>(list.size());
    Engine::Reset();
}
BENCHMARK(BM_Prepare2000Sprites)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
