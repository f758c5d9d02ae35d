// Tween costs: one frame of 10,000 running tweens, and making a tween. Beside ours, the
// same work in tweeny (a header-only tween library, used here only as a yardstick):
// 10,000 float value tweens over the same eases, stepped by one frame and their values
// stored. Aim: ours within 1.5 times tweeny on that like-for-like case.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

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

constexpr int kTweens = 10000;
constexpr int kFrameMs = 16;
constexpr float kFrame = kFrameMs / 1000.f;
constexpr float kLongSeconds = 1e6f;  // long enough that no tween ends while measured

// The eases of the like-for-like case, ours and tweeny's in the same order.
const engine::Ease kOurEases[] = {engine::Ease::Linear,    engine::Ease::OutQuad,    engine::Ease::InOutCubic,
                                  engine::Ease::OutBack,   engine::Ease::InOutSine,  engine::Ease::OutElastic,
                                  engine::Ease::OutBounce, engine::Ease::InOutQuart};
constexpr int kEaseCount = sizeof(kOurEases) / sizeof(kOurEases[0]);

tweeny::tween<float> MakePeer(int i) {
    auto t = tweeny::from(0.f).to(1.f).during(static_cast<uint32_t>(kLongSeconds * 1000.f));
    switch (i % kEaseCount) {
        case 0: t.via(tweeny::easing::linear); break;
        case 1: t.via(tweeny::easing::quadraticOut); break;
        case 2: t.via(tweeny::easing::cubicInOut); break;
        case 3: t.via(tweeny::easing::backOut); break;
        case 4: t.via(tweeny::easing::sinusoidalInOut); break;
        case 5: t.via(tweeny::easing::elasticOut); break;
        case 6: t.via(tweeny::easing::bounceOut); break;
        default: t.via(tweeny::easing::quarticInOut); break;
    }
    return t;
}

void MeasureAllocs(benchmark::State& state, long before) {
    state.counters["allocs_per_step"] =
        static_cast<double>(g_allocs.load() - before) / static_cast<double>(state.iterations());
}

// Mixed transform tweens (moves with yoyo loops, scales, rotations) and value tweens.
void BM_Step10kTweens(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<engine::Transform*> objs;
    for (int i = 0; i < 100; ++i) objs.push_back(&engine::SceneObject::Create("o").transform());
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform& t = *objs[i % objs.size()];
        switch (i % 4) {
            case 0: engine::Tweens::LocalMoveX(t, 5.f, kLongSeconds).SetLoops(-1, engine::LoopType::Yoyo); break;
            case 1: engine::Tweens::Scale(t, 2.f, kLongSeconds); break;
            case 2: engine::Tweens::LocalRotate(t, {0, 0, 90}, kLongSeconds); break;
            default: engine::Tweens::Value(0.f, 1.f, kLongSeconds, [](float) {}); break;
        }
    }
    engine::Engine::Step(1.f / 60.f);  // first steps (start values)
    engine::Engine::Step(1.f / 60.f);
    long before = g_allocs.load();
    for (auto _ : state) engine::Tweens::StepAll();
    state.counters["tweens"] = static_cast<double>(engine::Tweens::ActiveCount());
    MeasureAllocs(state, before);
    engine::Engine::Reset();
}
BENCHMARK(BM_Step10kTweens)->Unit(benchmark::kMicrosecond);

// Like for like, ours: 10,000 float value tweens, each value stored on every step.
void BM_Step10kFloatTweens_Ours(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<float> values(kTweens, 0.f);
    for (int i = 0; i < kTweens; ++i) {
        float* out = &values[static_cast<size_t>(i)];
        engine::Tweens::Value(0.f, 1.f, kLongSeconds, [out](float v) { *out = v; })
            .SetEase(kOurEases[i % kEaseCount]);
    }
    engine::Engine::Step(kFrame);  // first steps (start values)
    engine::Engine::Step(kFrame);
    long before = g_allocs.load();
    for (auto _ : state) {
        engine::Tweens::StepAll();
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(engine::Tweens::ActiveCount());
    MeasureAllocs(state, before);
    engine::Engine::Reset();
}
BENCHMARK(BM_Step10kFloatTweens_Ours)->Unit(benchmark::kMicrosecond);

// Like for like, tweeny: the same eases and values, stepped by the same frame time.
void BM_Step10kFloatTweens_Tweeny(benchmark::State& state) {
    std::vector<float> values(kTweens, 0.f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) tweens.push_back(MakePeer(i));
    for (auto& t : tweens) t.step(kFrameMs);
    long before = g_allocs.load();
    for (auto _ : state) {
        for (size_t i = 0; i < tweens.size(); ++i) values[i] = tweens[i].step(kFrameMs);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(tweens.size());
    MeasureAllocs(state, before);
}
BENCHMARK(BM_Step10kFloatTweens_Tweeny)->Unit(benchmark::kMicrosecond);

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
