/*
 * Tests of the particle system's timing, limits, playback states and drawing. Make builds a quiet
 * effect, a test sets its rates and bursts, and Frames advances time in fixed steps, mostly of
 * 0.02 s, so that expected counts follow from simple arithmetic. Emission by rate or burst needs
 * Play and passing frames, while Emit adds particles at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/particle_system.h"
#include "test_support.h"

using namespace engine;

namespace {

class ParticlesTest : public testing_support::EngineTest {
protected:
    // The object is inactive while the component is added, so the settings are in place before it
    // wakes. Otherwise the default of playing on awake would apply first. The rate is zero so that
    // a test counts only the particles it asks for.
    ParticleSystem& Make(bool playOnAwake = false) {
        auto& o = SceneObject::Create("Effect");
        o.SetActive(false);
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.main.playOnAwake = playOnAwake;
        ps.emission.rateOverTime = 0;
        o.SetActive(true);
        return ps;
    }
};

TEST_F(ParticlesTest, BurstsEmitTheirCountsOnTime) {
    auto& ps = Make();
    ps.main.startLifetime = 10;
    // The first burst gives 30 particles at the start. The second gives 5 at a time, three times,
    // at 0.5, 0.6 and 0.7 s, for a total of 30 + 3 * 5 = 45.
    ps.emission.bursts = {{0.f, 30, 1, 0.f}, {0.5f, 5, 3, 0.1f}};
    ps.Play();
    Frames(1, 0.02f);
    EXPECT_EQ(ps.particleCount(), 30);
    Frames(25, 0.02f);  // 0.52 s: first of the three late bursts
    EXPECT_EQ(ps.particleCount(), 35);
    Frames(10, 0.02f);  // 0.72 s: all three
    EXPECT_EQ(ps.particleCount(), 45);
    ps.main.maxParticles = 46;
    // With 45 alive and a limit of 46, only one of the ten fits.
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 46) << "max particles caps emission";
}

TEST_F(ParticlesTest, NonLoopingSystemStopsAfterDurationAndParticlesDie) {
    auto& ps = Make();
    ps.main.loop = false;
    ps.main.duration = 1;
    ps.main.startLifetime = 0.5f;
    ps.emission.rateOverTime = 20;
    ps.Play();
    Frames(25, 0.02f);
    EXPECT_TRUE(ps.isEmitting());
    // Half a second at 20 per second gives 10. The margin of one allows for how the steps fall.
    EXPECT_NEAR(ps.particleCount(), 10, 1);
    Frames(26, 0.02f);  // past 1 s
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "its particles still live";
    int left = ps.particleCount();
    EXPECT_GT(left, 0);
    // 0.6 s is longer than the lifetime of 0.5 s, so even the last particle emitted has died by
    // the end.
    Frames(30, 0.02f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
    // A finished system plays again from the start.
    ps.Play();
    Frames(5, 0.02f);
    EXPECT_GT(ps.particleCount(), 0);
}

// Huge or non-finite steps once looped for ever; each now returns at once.
TEST_F(ParticlesTest, AbsurdStepsAndSimulationsEnd) {
    auto& ps = Make();
    ps.main.duration = 0.001f;
    ps.main.startLifetime = 5;
    ps.main.maxParticles = 50;
    ps.emission.rateOverTime = 1e30f;
    // The second burst repeats 2147483647 times with no interval, so all its repeats fall due at
    // once and cannot be worked through one by one.
    ps.emission.bursts = {{0.f, 3, 1, 0.f}, {0.f, 1, 2147483647, 0.f}};
    ps.Play();
    LogCapture log;
    log.Quiet();
    for (float t : {1e6f, 1e30f, INFINITY, NAN, -1.f}) {
        SCOPED_TRACE(t);
        Frames(1, t);
        ps.Simulate(t);
        EXPECT_TRUE(ps.isEmitting());
        EXPECT_LE(ps.particleCount(), 50);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ParticleSystem: cannot simulate"));
    // The limit is reached exactly and still holds after the infinite, undefined and negative
    // steps.
    EXPECT_EQ(ps.particleCount(), 50);
    ps.emission.rateOverTime = NAN;  // an undefined rate emits nothing
    ps.Clear();
    // With the bursts gone, the undefined rate is the only source left.
    ps.emission.bursts.clear();
    Frames(3, 0.02f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticlesTest, StopPauseClearAndStartDelay) {
    auto& ps = Make();
    ps.main.startLifetime = 5;
    ps.main.startDelay = 0.2f;
    ps.emission.rateOverTime = 50;
    ps.Play();
    // Nine steps make 0.18 s, just short of the delay of 0.2 s. The eleven after them reach 0.4 s,
    // which leaves 0.2 s of emission at 50 per second, or about 10 particles.
    Frames(9, 0.02f);
    EXPECT_EQ(ps.particleCount(), 0) << "still in the start delay";
    Frames(11, 0.02f);
    int n = ps.particleCount();
    EXPECT_NEAR(n, 10, 1);
    ps.Pause();
    // These 0.2 s would add about ten more particles if the pause did not hold.
    Frames(10, 0.02f);
    EXPECT_EQ(ps.particleCount(), n);
    ps.Play();  // resumes
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    // The lifetime of 5 s is far from over, so an unchanged count means that nothing was emitted
    // and nothing removed.
    Frames(10, 0.02f);
    EXPECT_EQ(ps.particleCount(), n) << "stop keeps the living particles";
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticlesTest, PlayReachesChildrenAndPlayOnAwake) {
    auto& parent = Make();
    auto& child = SceneObject::Create("Child", &parent.transform()).AddComponent<ParticleSystem>();
    EXPECT_TRUE(child.isPlaying()) << "plays on awake by default";
    child.Stop();
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());
    child.gameObject().SetActive(false);
    EXPECT_EQ(child.particleCount(), 0);
}

TEST_F(ParticlesTest, SimulationSpaceDecidesWhetherParticlesFollowTheObject) {
    // One still particle born at the origin, then the object moves to x = 3: a local
    // particle moves with it (bounds from 3 to 3), a world one stays (bounds from 0 to 3).
    auto minX = [&](ParticleSystemSimulationSpace space) {
        // Clears the effect left by the previous call, so that both spaces are measured from the
        // same start.
        Engine::Reset();
        auto& ps = Make();
        ps.main.simulationSpace = space;
        ps.main.startSpeed = 0;
        ps.shape.enabled = false;
        ps.Emit(1);
        ps.transform().setPosition({3, 0, 0});
        return ps.bounds().min().x;
    };
    EXPECT_NEAR(minX(ParticleSystemSimulationSpace::Local), 3.f, 1e-4f);
    EXPECT_NEAR(minX(ParticleSystemSimulationSpace::World), 0.f, 1e-4f);
}

TEST_F(ParticlesTest, DrawsOneQuadPerParticle) {
    auto& ps = Make();
    ps.main.startLifetime = 5;
    ps.Emit(7);
    DrawList list;
    RenderView view;
    view.worldRect = Rect(-100, -100, 200, 200);
    RenderQueue::Collect(list, view);
    ASSERT_EQ(list.size(), 1u);
    // Seven quads share one draw item: 7 * 4 corners are 28 vertices, and 7 * 2 triangles of 3 are
    // 42 indices.
    EXPECT_EQ(list.items()[0].vertexCount, 28u);
    EXPECT_EQ(list.items()[0].indexCount, 42u);
    EXPECT_TRUE(list.items()[0].texture) << "a default dot texture";
}

}  // namespace
