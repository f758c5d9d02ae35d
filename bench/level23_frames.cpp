// The busiest frames of the chocolate and the layered-juice levels, CPU per frame with
// drawing (bench/frame_meter.h: the engine's own share is the CPU time less
// `driver_ms`): a frame of stirring the pot (one hover report of the stirring spoon and
// the pot's pictures following it) and a frame of pouring a juice layer (the layer rising
// and cut again at its new height, the stream and the machine's scroll view). Aim: at
// most 1.0 ms of engine CPU each.
#include <benchmark/benchmark.h>

#include "bench/frame_meter.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "src/levels/level2/level2_view.h"
#include "src/levels/level3/level3_view.h"
#include "src/tools/drag/collision_trigger_tool.h"

namespace {

void Open(const char* scene) {
    engine::Engine::Reset();
    engine::Input::SetScreenSize({768, 1136});
    engine::SceneManager::LoadSceneNow(scene);
    engine::Engine::StepFrames(30, 1.f / 60);
}

void BM_Level2StirringFrame(benchmark::State& state) {
    bench::FrameMeter meter;
    Open("Level2");
    auto* view = engine::SceneObject::Find("GameView")->GetComponent<Level2::GameViewController>();
    auto* spoon = engine::SceneObject::Find("/Canvas/LevelUI/Tools/Spoon2")->GetComponent<CollisionTriggerTool>();
    auto* pot = engine::SceneObject::Find("/Container/Make/Pot/PotTarget")->GetComponent<engine::Collider2D>();
    for (auto _ : state) {
        view->hovertime = 1.f;  // always mid-stirring
        spoon->OnToolHover(ColliderList{pot});
        meter.Frame(state, 1.f / 60);
    }
    meter.Report(state);
    engine::Engine::Reset();
}
BENCHMARK(BM_Level2StirringFrame)->Unit(benchmark::kMillisecond);

void BM_Level3PouringFrame(benchmark::State& state) {
    bench::FrameMeter meter;
    Open("Level3");
    auto* view = engine::SceneObject::Find("GameView")->GetComponent<Level3::GameViewController>();
    engine::Transform* tast = view->tast.get();
    tast->setLocalPosition({459, 0, 0});  // the first dispenser over the mould
    view->OnTastTouchDown(*tast->GetChild(0));
    for (auto _ : state) {
        if (engine::Transform* layer = view->tishen.get()) {
            auto m = layer->gameObject().GetComponent<engine::SpriteRenderer>()->sharedMaterial();
            engine::Vec4 r = m->GetVector("_Rect");
            if (r.w > 1.f) m->SetVector("_Rect", {r.x, r.y, r.z, -1.f});  // keep it pouring
        }
        meter.Frame(state, 1.f / 60);
    }
    meter.Report(state);
    engine::Engine::Reset();
}
BENCHMARK(BM_Level3PouringFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
