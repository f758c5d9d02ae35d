// Tween costs: one frame of 10,000 running tweens, and making a tween.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/core.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

// Counts heap allocations, to show that stepping running tweens allocates nothing.
static std::atomic<long> g_allocs{0};
void* operator new(std::size_t n) {
    ++g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // malloc and free pair up here
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

void BM_Step10kTweens(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<engine::Transform*> objs;
    for (int i = 0; i < 100; ++i) objs.push_back(&engine::SceneObject::Create("o").transform());
    for (int i = 0; i < 10000; ++i) {
        engine::Transform& t = *objs[i % objs.size()];
        switch (i % 4) {
            case 0: engine::Tweens::LocalMoveX(t, 5.f, 1e6f).SetLoops(-1, engine::LoopType::Yoyo); break;
            case 1: engine::Tweens::Scale(t, 2.f, 1e6f); break;
            case 2: engine::Tweens::LocalRotate(t, {0, 0, 90}, 1e6f); break;
            default: engine::Tweens::Value(0.f, 1.f, 1e6f, [](float) {}); break;
        }
    }
    engine::Engine::Step(1.f / 60.f);  // first steps (start values)
    engine::Engine::Step(1.f / 60.f);
    long before = g_allocs.load();
    for (auto _ : state) engine::Tweens::StepAll();
    state.counters["tweens"] = static_cast<double>(engine::Tweens::ActiveCount());
    state.counters["allocs_per_step"] =
        static_cast<double>(g_allocs.load() - before) / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_Step10kTweens)->Unit(benchmark::kMicrosecond);

void BM_CreateAndKillTween(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Transform& t = engine::SceneObject::Create("o").transform();
    for (auto _ : state) {
        engine::Tween tw = engine::Tweens::LocalMoveX(t, 5.f, 1.f).SetEase(engine::Ease::OutBack);
        tw.Kill();
        engine::Tweens::StepAll();  // recycles the slot
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_CreateAndKillTween);

}  // namespace

BENCHMARK_MAIN();
