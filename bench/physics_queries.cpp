// 500 colliders and 1,000 point queries per iteration (aim: under 1 ms); 200 dynamic
// bodies stepped once per iteration (aim: under 1 ms per step).
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

using namespace engine;

static void BM_PointQueries500Colliders(benchmark::State& state) {
    Engine::Reset();
    Random::InitState(7);
    for (int i = 0; i < 500; ++i) {
        auto& o = SceneObject::Create(std::string("C").append(std::to_string(i)));
        o.transform().setPosition({Random::Range(-10.f, 10.f), Random::Range(-10.f, 10.f), Random::Range(-1.f, 1.f)});
        if (i % 2) o.AddComponent<BoxCollider2D>().setSize({0.8f, 0.8f});
        else o.AddComponent<CircleCollider2D>().setRadius(0.4f);
    }
    std::vector<Vec2> points;
    for (int i = 0; i < 1000; ++i) points.push_back({Random::Range(-10.f, 10.f), Random::Range(-10.f, 10.f)});
    Physics2D::SyncTransforms();
    size_t found = 0;
    for (auto _ : state) {
        for (Vec2 p : points) found += Physics2D::OverlapPointAll(p).size();
        benchmark::DoNotOptimize(found);
    }
    Engine::Reset();
}
BENCHMARK(BM_PointQueries500Colliders)->Unit(benchmark::kMillisecond);

static void BM_Step200Bodies(benchmark::State& state) {
    Engine::Reset();
    auto& floor = SceneObject::Create("Floor");
    floor.transform().setPosition({0, -1, 0});
    floor.AddComponent<BoxCollider2D>().setSize({40, 1});
    for (int i = 0; i < 200; ++i) {
        auto& o = SceneObject::Create(std::string("B").append(std::to_string(i)));
        o.transform().setPosition({-10.f + (i % 20) * 1.0f, 0.5f + (i / 20) * 1.0f, 0});
        o.AddComponent<BoxCollider2D>().setSize({0.5f, 0.5f});
        o.AddComponent<Rigidbody2D>();
    }
    Physics2D::setAutoSimulation(false);
    for (auto _ : state) Physics2D::Simulate(0.02f);
    Engine::Reset();
}
BENCHMARK(BM_Step200Bodies)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
