// Engine core overheads: frame step, messages by name, path lookups, instantiation.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"

using namespace engine;

namespace {

// The counter makes each call leave a trace. Messages ties the name "Poke" to the method, which is
// how SendMessage can reach it by string.
struct Ticker : Component {
    int n = 0;
    void Update() override { ++n; }
    static void Messages(MessageTable& t) { t.on("Poke", &Ticker::Poke); }
    void Poke(int v) { n += v; }
};

void BM_FrameStep1000Components(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < 100; ++i) {
        SceneObject& o = SceneObject::Create("o" + std::to_string(i));
        // 100 objects with 10 tickers each give the 1000 components, all of them with an Update to
        // call.
        for (int k = 0; k < 10; ++k) o.AddComponent<Ticker>();
    }
    // A first step outside the loop keeps the start-up work of new components out of the measure.
    Engine::Step(1.f / 60);
    for (auto _ : state) Engine::Step(1.f / 60);
    Engine::Reset();
}
BENCHMARK(BM_FrameStep1000Components);

// As a scene is made: most components (pictures, colliders, layout) have no per-frame
// call; one in ten updates, reading isActiveAndEnabled of its neighbours as game code does.
struct Still : Component {};
// Walks its own object's component list, itself included, and adds the results to n so that the
// reads are used.
struct Looker : Component {
    int n = 0;
    void Update() override {
        for (auto& c : gameObject().components()) n += c->isActiveAndEnabled();
    }
};

void BM_FrameStep1000MixedComponents(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < 100; ++i) {
        SceneObject& o = SceneObject::Create("o" + std::to_string(i));
        o.AddComponent<Looker>();
        // One Looker and nine Stills keep the total at 1000, so the result compares directly with
        // the benchmark where every component updates.
        for (int k = 0; k < 9; ++k) o.AddComponent<Still>();
    }
    Engine::Step(1.f / 60);
    for (auto _ : state) Engine::Step(1.f / 60);
    Engine::Reset();
}
BENCHMARK(BM_FrameStep1000MixedComponents);

void BM_SendMessageFiveComponents(benchmark::State& state) {
    Engine::Reset();
    SceneObject& o = SceneObject::Create("o");
    for (int k = 0; k < 5; ++k) o.AddComponent<Ticker>();
    // Built once, so wrapping the argument is not part of the measured send.
    Value v(1);
    for (auto _ : state) o.SendMessage("Poke", v);
    Engine::Reset();
}
BENCHMARK(BM_SendMessageFiveComponents);

void BM_FindByPath(benchmark::State& state) {
    Engine::Reset();
    SceneObject& root = SceneObject::Create("Canvas");
    for (int i = 0; i < 20; ++i) {
        SceneObject& a = SceneObject::Create("Panel" + std::to_string(i), &root.transform());
        for (int j = 0; j < 5; ++j) SceneObject::Create("Item" + std::to_string(j), &a.transform());
    }
    // Both names were created last at their level: a scan in creation order passes 20 panels, then
    // 5 items. Every panel has an Item4, so the panel part of the path decides which one is found.
    for (auto _ : state) benchmark::DoNotOptimize(root.transform().Find("Panel19/Item4"));
    Engine::Reset();
}
BENCHMARK(BM_FindByPath);

void BM_InstantiateTemplate50(benchmark::State& state) {
    Engine::Reset();
    Templates::Register("Bench50", [](Transform* parent) -> SceneObject& {
        SceneObject& root = SceneObject::Create("root", parent);
        // With the root, 49 children make 50 objects, and each child carries one component.
        for (int i = 0; i < 49; ++i) SceneObject::Create("c", &root.transform()).AddComponent<Ticker>();
        return root;
    });
    // Looked up once, which leaves the search by name out of the loop.
    auto t = Templates::Find("Bench50");
    for (auto _ : state) {
        SceneObject& o = Instantiate(t);
        DestroyImmediate(&o);
        // Destroying and collecting are timed along with the creation: the figure is for the full
        // life of a copy, and copies do not pile up between iterations.
        Engine::CollectGarbage();
    }
    Engine::Reset();
}
BENCHMARK(BM_InstantiateTemplate50);

}  // namespace

BENCHMARK_MAIN();
