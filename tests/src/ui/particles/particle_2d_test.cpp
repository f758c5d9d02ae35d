/*
 * Steps a 2D particle emitter by hand and checks its pool, emission, life cycle and quad geometry.
 * A test calls Init with a host transform or none, passes in a config, which sizes the pool and
 * sets the rate, and then calls AdvanceTime, which emits, ages and draws the particles. Every pool
 * slot owns four vertices whether its particle is alive or not. Settings changed directly on the
 * emitter, such as the rate or the simulation space, take effect on the next step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "src/ui/particles/particle_2d.h"
#include "test_support.h"

namespace {

class Particle2DTest : public testing_support::EngineTest {
protected:
    std::shared_ptr<Particle2DConfig> Config() {
        auto c = std::make_shared<Particle2DConfig>();
        return c;
    }
};

TEST_F(Particle2DTest, PoolSizeIsClampedAndSetsTheRate) {
    struct Case { int max; int capacity; float rate; };
    // The rate is capacity divided by lifespan, which is 2 s by default: 500 / 2 = 250. The
    // largest pool, 16383 quads, needs 65532 vertices, and a negative size counts as 0.
    const Case cases[] = {{20000, 16383, 16383 / 2.f}, {-5, 0, 0.f}, {500, 500, 250.f}};
    for (const auto& c : cases) {
        Particle2D e;
        e.Init(nullptr);
        auto cfg = Config();
        cfg->maxParticles = c.max;
        e.SetParticle2DConfigVO(cfg);
        EXPECT_EQ(e.capacity(), c.capacity) << c.max;
        EXPECT_FLOAT_EQ(e.emissionRate, c.rate) << c.max;
        EXPECT_EQ(e.vertices().size(), static_cast<size_t>(c.capacity) * 4);
    }
}

TEST_F(Particle2DTest, ZeroPoolNeverEmitsAndPlayLeavesEmissionAlone) {
    Particle2D e;
    e.Init(nullptr, false);
    auto cfg = Config();
    cfg->maxParticles = 0;
    e.SetParticle2DConfigVO(cfg);
    e.emissionTime = 0;
    // With an empty pool Play sets the playing flag but does not refill the emission time, as it
    // does for a finished emitter.
    e.Play();
    EXPECT_EQ(e.emissionTime, 0.f);
    EXPECT_TRUE(e.isPlaying());
    e.AdvanceTime(0.1f);
    EXPECT_EQ(e.numParticles(), 0);
}

// Long or non-finite steps and odd rates once looped for ever; each returns at once.
TEST_F(Particle2DTest, AbsurdStepsAndRatesEnd) {
    engine::LogCapture log;
    log.Quiet();
    Particle2D e;
    e.Init(nullptr);
    auto cfg = Config();
    cfg->maxParticles = 50;
    e.SetParticle2DConfigVO(cfg);
    for (float rate : {1e12f, -3.f, INFINITY, NAN}) {
        // Every bad rate meets every bad step, and the pool size must hold as the upper limit
        // throughout.
        e.emissionRate = rate;
        for (float t : {1e6f, 1e30f, INFINITY, NAN, -1.f, 1.f / 60.f}) e.AdvanceTime(t);
        EXPECT_LE(e.numParticles(), 50) << rate;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Particle2D: ignored a step of inf seconds"));
    e.emissionRate = 100;
    // Bad input must leave no lasting damage: at 100 per second, 0.05 s owes about five particles.
    e.Clear();
    e.AdvanceTime(0.05f);
    EXPECT_GT(e.numParticles(), 0) << "emits again with a sound rate";
}

TEST_F(Particle2DTest, OneFrameEmitsByOwedTimeEachAdvancedLessThanTheLast) {
    // A fixed seed makes the random spread of the particles the same on each run.
    engine::Random::InitState(7);
    Particle2D e;
    e.Init(nullptr);
    auto cfg = Config();
    cfg->lifespanVariance = 0;  // every particle lives 2 s
    e.SetParticle2DConfigVO(cfg);
    e.AdvanceTime(1.f / 60.f);
    ASSERT_GE(e.numParticles(), 4);
    ASSERT_LE(e.numParticles(), 5);
    // Particles are born at different moments within the frame, so a later one has less of the
    // frame left to age.
    for (int i = 1; i < e.numParticles(); ++i) EXPECT_LT(e.particle(i).currentTime, e.particle(i - 1).currentTime);
    EXPECT_FALSE(e.isOver());
}

TEST_F(Particle2DTest, LoopingNeverCompletesStopDrainsThenCompletesOnce) {
    Particle2D e;
    e.Init(nullptr);
    auto cfg = Config();
    cfg->maxParticles = 20;
    cfg->lifespan = 0.5f;
    cfg->lifespanVariance = 0;
    e.SetParticle2DConfigVO(cfg);
    int completes = 0;
    e.OnComplete = [&] { ++completes; };
    // Two seconds are four lifetimes of 0.5 s, so many particles die without completing a looping
    // emitter.
    for (int i = 0; i < 120; ++i) e.AdvanceTime(1.f / 60.f);
    EXPECT_EQ(e.emissionTime, Particle2D::kForever);
    EXPECT_EQ(completes, 0);
    e.Stop();
    // One second is twice the lifespan, so the pool empties early and the remaining steps show
    // that completion is not raised again.
    for (int i = 0; i < 60; ++i) e.AdvanceTime(1.f / 60.f);
    EXPECT_EQ(e.numParticles(), 0);
    EXPECT_TRUE(e.isOver());
    EXPECT_EQ(completes, 1);
}

TEST_F(Particle2DTest, StopWithClearCollapsesEveryQuadAndRaisesNothing) {
    Particle2D e;
    e.Init(nullptr);
    auto cfg = Config();
    cfg->maxParticles = 30;
    e.SetParticle2DConfigVO(cfg);
    int completes = 0;
    e.OnComplete = [&] { ++completes; };
    for (int i = 0; i < 10; ++i) e.AdvanceTime(1.f / 60.f);
    ASSERT_GT(e.numParticles(), 0);
    auto colorsBefore = e.mesh()->colors;
    // Clearing drops the living particles at once instead of letting them run out, and so raises
    // no completion, now or on the next step.
    e.Stop(true);
    EXPECT_EQ(e.numParticles(), 0);
    for (size_t i = 0; i < e.vertices().size(); ++i) {
        EXPECT_EQ(e.vertices()[i].x, 0.f);
        EXPECT_EQ(e.vertices()[i].y, 0.f);
        // The depth depends on the slot, i / 4, and is kept even when the quad collapses to a
        // point.
        EXPECT_FLOAT_EQ(e.vertices()[i].z, Particle2D::kDepthStep * static_cast<float>(i / 4));
    }
    // The emitter counts as over only after the next step has found it stopped and empty.
    EXPECT_FALSE(e.isOver());
    e.AdvanceTime(1.f / 60.f);
    EXPECT_TRUE(e.isOver());
    EXPECT_EQ(e.mesh()->colors, colorsBefore);  // not rewritten
    EXPECT_EQ(completes, 0);
}

TEST_F(Particle2DTest, SpriteLimitsTexCoordsAndSizesQuads) {
    auto tex = engine::Texture2D::Create(64, 32);
    auto sprite = engine::Sprite::Create(tex, engine::Rect(16, 8, 32, 16), engine::Vec2{0.5f, 0.5f});
    Particle2D e;
    e.Init(nullptr);
    auto cfg = Config();
    cfg->maxParticles = 2;
    cfg->texture = tex;
    cfg->sprite = sprite;
    e.SetParticle2DConfigVO(cfg);
    EXPECT_EQ(e.textureWidth(), 32);
    EXPECT_EQ(e.textureHeight(), 16);
    // From the sprite rectangle in the 64 x 32 texture: u runs from 16 / 64 to 48 / 64 and v from
    // 8 / 32 to 24 / 32. Corners go top left, bottom left, bottom right, top right.
    const engine::Vec2 want[4] = {{0.25f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(e.uvs()[k].x, want[k].x);
        EXPECT_FLOAT_EQ(e.uvs()[k].y, want[k].y);
    }
    const auto& t = e.mesh()->triangles;
    ASSERT_EQ(t.size(), 12u);
    // The second quad repeats the index pattern 2, 1, 0, 0, 3, 2 with 4 added.
    EXPECT_EQ(std::vector<int>(t.begin() + 6, t.end()), (std::vector<int>{6, 5, 4, 4, 7, 6}));
}

TEST_F(Particle2DTest, QuadsWithoutTextureAreTwoUnitSquares) {
    Particle2D e;
    e.Init(nullptr);
    auto cfg = Config();
    cfg->maxParticles = 4;
    cfg->startRotation = 0;
    cfg->enableEndRotation = false;
    // Without speed or rotation the quad stays upright on the origin, so its corners can be
    // compared exactly.
    cfg->speed = cfg->speedVariance = 0;
    e.SetParticle2DConfigVO(cfg);
    e.AdvanceTime(0.01f);
    ASSERT_GT(e.numParticles(), 0);
    const auto& v = e.vertices();
    EXPECT_FLOAT_EQ(v[0].x, -1);
    EXPECT_FLOAT_EQ(v[0].y, 1);
    EXPECT_FLOAT_EQ(v[2].x, 1);
    EXPECT_FLOAT_EQ(v[2].y, -1);
}

TEST_F(Particle2DTest, RadialEmitterSpiralsIntoTheHostOrigin) {
    auto& host = engine::SceneObject::Create("host");
    host.transform().setPosition({300, 200, 0});
    Particle2D e;
    e.Init(&host.transform());
    auto cfg = Config();
    cfg->emitterType = Particle2DConfig::EmitterType::RADIAL;
    cfg->maxParticles = 1;
    cfg->lifespan = 1;
    cfg->lifespanVariance = 0;
    cfg->maxRadius = 100;
    e.SetParticle2DConfigVO(cfg);
    // The first particle is born at once: a rate of one per second would otherwise owe nothing
    // after 0.001 s.
    e.AdvanceTime(0.001f);
    ASSERT_EQ(e.numParticles(), 1);
    auto radius = [&] { return std::hypot(e.particle(0).x, e.particle(0).y); };
    EXPECT_NEAR(radius(), 100, 0.5f);
    e.AdvanceTime(0.5f);
    EXPECT_NEAR(radius(), 50, 0.5f);  // world space ignored: circles the local origin
    // The age is now 0.991 of a 1 s life, which leaves a radius of 100 * 0.009 = 0.9.
    e.AdvanceTime(0.49f);
    EXPECT_NEAR(radius(), 1, 0.5f);
}

TEST_F(Particle2DTest, WorldSpaceGravityParticlesStayWhereBornWhileHostMoves) {
    auto& host = engine::SceneObject::Create("host");
    Particle2D e;
    e.Init(&host.transform());
    auto cfg = Config();
    cfg->maxParticles = 1;
    // A long life in a pool of one keeps the same particle through all three steps.
    cfg->lifespan = 10;
    cfg->lifespanVariance = 0;
    cfg->speed = cfg->speedVariance = 0;
    cfg->enableEndRotation = false;
    e.SetParticle2DConfigVO(cfg);
    e.AdvanceTime(0.01f);
    host.transform().setPosition({50, 0, 0});
    e.AdvanceTime(0.01f);
    // The quad centre, in host space, sits 50 units left of the host: still at world 0.
    const auto& v = e.vertices();
    // Corners 0 and 2 are opposite each other, so their mean is the centre whatever the size.
    EXPECT_NEAR((v[0].x + v[2].x) / 2, -50, 1e-3);
    // In Self space the host's offset is no longer taken off, so the same particle returns to the
    // host's origin.
    e.simulationSpace = Particle2D::Space::Self;
    e.AdvanceTime(0.01f);
    EXPECT_NEAR((e.vertices()[0].x + e.vertices()[2].x) / 2, 0, 1e-3);
}

TEST_F(Particle2DTest, NonLoopingEmitsForItsDurationAndLastDeathCompletes) {
    Particle2D e;
    e.Init(nullptr);
    auto cfg = Config();
    cfg->isLooop = false;
    cfg->defaultDuration = 0.5f;
    cfg->maxParticles = 10;
    cfg->lifespan = 0.25f;
    cfg->lifespanVariance = 0;
    e.SetParticle2DConfigVO(cfg);
    int completes = 0;
    e.OnComplete = [&] { ++completes; };
    // Thirty frames use up the 0.5 s duration; the next thirty outlast the 0.25 s life of the last
    // particle.
    for (int i = 0; i < 30; ++i) e.AdvanceTime(1.f / 60.f);
    EXPECT_EQ(e.emissionTime, 0.f);
    for (int i = 0; i < 30; ++i) e.AdvanceTime(1.f / 60.f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(e.isOver());
    e.Play();  // again, for its duration
    EXPECT_FLOAT_EQ(e.emissionTime, 0.5f);
}

}  // namespace
