// Physics costs. 500 colliders and 1,000 point queries per iteration (aim: under 1 ms).
// A pile of 200 boxes on a floor, stepped once per iteration, through our wrapper and
// the same pile in plain Box2D side by side: while it settles, at rest with sleeping
// off (every body awake) and at rest asleep. Aim: ours within 1.5 times plain Box2D,
// awake and asleep. Also ours asleep while the game moves an unrelated object.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;
constexpr int kBoxes = 200;
constexpr int kSettleSteps = 600;   // 12 s: the pile has come to rest
constexpr int kMaxSleepSteps = 3000;  // bound on waiting for every body to sleep

// Where box i starts: 20 columns of 10, one unit apart.
b2Vec2 BoxStart(int i) { return {-10.f + static_cast<float>(i % 20) * 1.0f, 0.5f + static_cast<float>(i / 20) * 1.0f}; }

enum class Phase { Settling, AwakeAtRest, AsleepAtRest, AsleepOtherMoving };

// --- our wrapper -------------------------------------------------------------------

void BuildOurPile() {
    Engine::Reset();
    auto& floor = SceneObject::Create("Floor");
    floor.transform().setPosition({0, -1, 0});
    floor.AddComponent<BoxCollider2D>().setSize({40, 1});
    for (int i = 0; i < kBoxes; ++i) {
        auto& o = SceneObject::Create(std::string("B").append(std::to_string(i)));
        b2Vec2 p = BoxStart(i);
        o.transform().setPosition({p.x, p.y, 0});
        o.AddComponent<BoxCollider2D>().setSize({0.5f, 0.5f});
        o.AddComponent<Rigidbody2D>();
    }
    Physics2D::setAutoSimulation(false);
    Physics2D::SyncTransforms();
}

int OurAwakeBodies() {
    int n = 0;
    for (b2Body* b = PhysicsWorld::Get().world->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->IsAwake()) ++n;
    return n;
}

void RunOurs(benchmark::State& state, Phase phase) {
    BuildOurPile();
    if (phase == Phase::AwakeAtRest) PhysicsWorld::Get().world->SetAllowSleeping(false);
    if (phase != Phase::Settling)
        for (int i = 0; i < kSettleSteps; ++i) Physics2D::Simulate(kDt);
    if (phase == Phase::AsleepAtRest || phase == Phase::AsleepOtherMoving)
        for (int i = 0; i < kMaxSleepSteps && OurAwakeBodies() > 0; ++i) Physics2D::Simulate(kDt);
    // An object without physics that the game moves every step (a tweened picture, say):
    // it is not watched by the physics world, so the sync has nothing to look at.
    Transform& other = SceneObject::Create("Other").transform();
    float x = 0;
    int steps = 0;
    for (auto _ : state) {
        if (phase == Phase::AsleepOtherMoving) other.setPosition({x += 0.01f, 0, 0});
        if (phase == Phase::Settling && ++steps > kSettleSteps) {
            state.PauseTiming();
            BuildOurPile();
            steps = 1;
            state.ResumeTiming();
        }
        Physics2D::Simulate(kDt);
    }
    state.counters["awake"] = OurAwakeBodies();
    Engine::Reset();
}

// --- plain Box2D, the same pile ------------------------------------------------------

std::unique_ptr<b2World> BuildPlainPile() {
    auto w = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    b2BodyDef fd;
    fd.position.Set(0, -1);
    b2PolygonShape floorShape;
    floorShape.SetAsBox(20, 0.5f);
    b2FixtureDef ffix;
    ffix.shape = &floorShape;
    ffix.friction = 0.4f;
    w->CreateBody(&fd)->CreateFixture(&ffix);
    b2PolygonShape box;
    box.SetAsBox(0.25f, 0.25f);
    b2FixtureDef bfix;
    bfix.shape = &box;
    bfix.friction = 0.4f;
    bfix.density = 4.f;  // a mass of 1, as our bodies have by default
    for (int i = 0; i < kBoxes; ++i) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = BoxStart(i);
        bd.angularDamping = 0.05f;
        w->CreateBody(&bd)->CreateFixture(&bfix);
    }
    return w;
}

int PlainAwakeBodies(b2World& w) {
    int n = 0;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->IsAwake()) ++n;
    return n;
}

void RunPlain(benchmark::State& state, Phase phase) {
    auto w = BuildPlainPile();
    if (phase == Phase::AwakeAtRest) w->SetAllowSleeping(false);
    if (phase != Phase::Settling)
        for (int i = 0; i < kSettleSteps; ++i) w->Step(kDt, 8, 3);
    if (phase == Phase::AsleepAtRest)
        for (int i = 0; i < kMaxSleepSteps && PlainAwakeBodies(*w) > 0; ++i) w->Step(kDt, 8, 3);
    int steps = 0;
    for (auto _ : state) {
        if (phase == Phase::Settling && ++steps > kSettleSteps) {
            state.PauseTiming();
            w = BuildPlainPile();
            steps = 1;
            state.ResumeTiming();
        }
        w->Step(kDt, 8, 3);
    }
    state.counters["awake"] = PlainAwakeBodies(*w);
}

void BM_Pile200_Settling_Ours(benchmark::State& s) { RunOurs(s, Phase::Settling); }
void BM_Pile200_Settling_Box2D(benchmark::State& s) { RunPlain(s, Phase::Settling); }
void BM_Pile200_AwakeAtRest_Ours(benchmark::State& s) { RunOurs(s, Phase::AwakeAtRest); }
void BM_Pile200_AwakeAtRest_Box2D(benchmark::State& s) { RunPlain(s, Phase::AwakeAtRest); }
void BM_Pile200_AsleepAtRest_Ours(benchmark::State& s) { RunOurs(s, Phase::AsleepAtRest); }
void BM_Pile200_AsleepAtRest_Box2D(benchmark::State& s) { RunPlain(s, Phase::AsleepAtRest); }
void BM_Pile200_AsleepOtherMoving_Ours(benchmark::State& s) { RunOurs(s, Phase::AsleepOtherMoving); }

void BM_PointQueries500Colliders(benchmark::State& state) {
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

}  // namespace

BENCHMARK(BM_PointQueries500Colliders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pile200_Settling_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pile200_Settling_Box2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pile200_AwakeAtRest_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pile200_AwakeAtRest_Box2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pile200_AsleepAtRest_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pile200_AsleepAtRest_Box2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pile200_AsleepOtherMoving_Ours)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
