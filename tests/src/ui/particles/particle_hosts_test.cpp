/*
 * Runs the mesh-based and the UI particle host for a counted number of frames and checks what
 * their emitter, renderer or UI mesh then hold. Tests set the host's fields between AddComponent
 * and the first Frames call, and look at the emitter only after frames have run. The timing checks
 * rest on 60 frames per second and on the fixture's effect: 20 particles living 0.5 s, about 40
 * births per second. A one-shot stops emitting at 0.5 s and its last particle dies near 1.0 s.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_fixture.h"
#include "src/ui/particles/particle_2d_system.h"

namespace {

class ParticleHostTest : public ui_test::UITest {
protected:
    std::shared_ptr<engine::Texture2D> tex = engine::Texture2D::Create(8, 8);

    // Builds a new config for each call, because a host writes its material's texture into the
    // config it is given.
    std::shared_ptr<Particle2DConfig> Config(bool loop = true) {
        auto c = std::make_shared<Particle2DConfig>();
        c->maxParticles = 20;
        c->lifespan = 0.5f;
        // Without variance each particle lives exactly 0.5 s, which makes the end of a one-shot
        // predictable.
        c->lifespanVariance = 0;
        c->isLooop = loop;
        c->defaultDuration = 0.5f;
        return c;
    }
    // The scene object owns the returned host, so the reference is valid only until that object is
    // destroyed. Passing false leaves m_Material unset.
    Particle2DSystem& Host(std::shared_ptr<Particle2DConfig> config, bool withMaterial = true) {
        auto& go = engine::SceneObject::Create("fx");
        auto& host = go.AddComponent<Particle2DSystem>();
        if (withMaterial) {
            host.m_Material = engine::Material::Create("Sprites/Default");
            host.m_Material->setMainTexture(tex);
        }
        host.configValues = std::move(config);
        return host;
    }
};

TEST_F(ParticleHostTest, MaterialTextureFeedsTheConfigAndPlaysAtStart) {
    auto& host = Host(Config());
    Frames(3);
    ASSERT_NE(host.Emitter(), nullptr);
    // Config() sets no texture, so this one can only have come from the host's material.
    EXPECT_EQ(host.configValues->texture, tex);
    EXPECT_GT(host.Emitter()->numParticles(), 0);
    // The filter shows the emitter's own mesh, not a copy, so emitter updates reach the screen
    // directly.
    EXPECT_EQ(host.meshFilter()->sharedMesh, host.Emitter()->mesh());
    EXPECT_EQ(host.meshRenderer()->material()->mainTexture(), tex);
}

TEST_F(ParticleHostTest, WithoutMaterialThereIsNoEmitterAndPlayIsHarmless) {
    auto& host = Host(Config(), false);
    Frames(2);
    EXPECT_EQ(host.Emitter(), nullptr);
    host.Play();
    host.Stop(true);
    Frames(2);
    EXPECT_EQ(host.Emitter(), nullptr);
}

TEST_F(ParticleHostTest, DelayedAndManualStarts) {
    auto& delayed = Host(Config());
    // 0.5 s is 30 frames: still waiting after 20 frames (0.33 s), playing after 40 (0.67 s).
    delayed.delayPlay = 0.5f;
    auto& manual = Host(Config());
    manual.playOnAwake = false;
    Frames(20);  // 1/3 s
    EXPECT_EQ(delayed.Emitter()->numParticles(), 0);
    EXPECT_FALSE(delayed.Emitter()->isPlaying());
    Frames(20);
    EXPECT_TRUE(delayed.Emitter()->isPlaying());
    EXPECT_GT(delayed.Emitter()->numParticles(), 0);
    EXPECT_EQ(manual.Emitter()->numParticles(), 0);
    manual.Play();
    Frames(2);
    EXPECT_GT(manual.Emitter()->numParticles(), 0);
}

TEST_F(ParticleHostTest, SpeedScaleZeroFreezes) {
    auto& host = Host(Config());
    host.speedScale = 0;
    // At normal speed ten frames, or 0.17 s, would already have produced about six particles.
    Frames(10);
    EXPECT_EQ(host.Emitter()->numParticles(), 0);
}

TEST_F(ParticleHostTest, AutoRemoveOnlyForAFinishedPlayedOneShot) {
    auto& oneShot = Host(Config(false));
    oneShot.autoRemove = true;
    // A Ref turns empty when its object is destroyed, so it can still be asked after the removal,
    // unlike the component reference.
    engine::Ref<engine::SceneObject> shot = &oneShot.gameObject();
    auto& looping = Host(Config(true));
    looping.autoRemove = true;
    engine::Ref<engine::SceneObject> loop = &looping.gameObject();
    auto& idle = Host(Config(false));
    idle.autoRemove = true;
    idle.playOnAwake = false;
    engine::Ref<engine::SceneObject> never = &idle.gameObject();
    // At 0.5 s births have just ended and particles are still alive, so removal now would be too
    // early. The next 60 frames reach 1.5 s, past the last death.
    Frames(30);
    EXPECT_TRUE(shot.get());
    Frames(60);
    EXPECT_FALSE(shot.get());
    EXPECT_TRUE(loop.get());
    // An effect that was never played has no particles either, but it must not count as finished.
    EXPECT_TRUE(never.get());
}

TEST_F(ParticleHostTest, FinishedEffectPlaysAgainAtTheNewPlace) {
    auto& host = Host(Config(false));
    host.simulationSpace = Particle2D::Space::Self;
    // 1.5 s, well past the end of the one-shot at about 1.0 s.
    Frames(90);
    ASSERT_TRUE(host.Emitter()->isOver());
    EXPECT_FALSE(host.meshRenderer()->enabled());
    host.transform().setPosition({40, 0, 0});
    host.Play();
    Frames(3);  // one particle per 1/40 s; the renderer follows a frame behind
    EXPECT_GT(host.Emitter()->numParticles(), 0);
    EXPECT_TRUE(host.meshRenderer()->enabled());
}

TEST_F(ParticleHostTest, UiHostDrawsTheLiveQuadsTintedAndTakesNoHits) {
    auto& canvas = MakeCanvas();
    auto& rt = MakeRect("stars", canvas.transform(), {0, 0}, {100, 100});
    auto& ui = rt.gameObject().AddComponent<Particle2DPGUI>();
    auto mat = engine::Material::Create("UI/Default");
    mat->setMainTexture(tex);
    ui.setMaterial(mat);
    ui.setColor({1, 0, 0, 1});
    ui.configValues = Config();
    // White at both ends of the life keeps the particles white, so the red tint alone decides the
    // vertex colour checked below.
    ui.configValues->startColor = ui.configValues->endColor = engine::Color::white();
    Frames(3);
    // Rebuilds the UI mesh now; without it the vertices could lag behind the emitter's particle
    // count.
    engine::Canvas::ForceUpdateCanvases();
    ASSERT_NE(ui.Emitter(), nullptr);
    EXPECT_FALSE(ui.raycastTarget());
    EXPECT_EQ(ui.mainTexture(), tex);
    // Each live particle is one quad of four vertices.
    ASSERT_EQ(ui.meshVertices().size(), static_cast<size_t>(ui.Emitter()->numParticles()) * 4);
    ASSERT_FALSE(ui.meshVertices().empty());
    EXPECT_EQ(ui.meshVertices()[0].color, (engine::Color32{255, 0, 0, 255}));
    // Passing true also drops the particles already alive, so the next rebuild has nothing to
    // draw.
    ui.Stop(true);
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(ui.meshVertices().empty());
}

TEST_F(ParticleHostTest, UiHostShowsNothingOnceAOneShotIsOver) {
    auto& canvas = MakeCanvas();
    auto& rt = MakeRect("burst", canvas.transform(), {0, 0}, {100, 100});
    auto& ui = rt.gameObject().AddComponent<Particle2DPGUI>();
    auto mat = engine::Material::Create("UI/Default");
    mat->setMainTexture(tex);
    ui.setMaterial(mat);
    // Keeps the component alive after the effect ends, since the test still reads it then.
    ui.autoRemove = false;
    ui.configValues = Config(false);  // 0.5 s of births, each living 0.5 s
    Frames(10);
    engine::Canvas::ForceUpdateCanvases();
    ASSERT_NE(ui.Emitter(), nullptr);
    ASSERT_FALSE(ui.meshVertices().empty());
    // Together with the first ten frames this is about 1.67 s, so both the births and the last
    // particle's life are over.
    Frames(90);
    ASSERT_TRUE(ui.Emitter()->isOver());
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(ui.meshVertices().empty()) << "the last quads stay on screen";
}

}  // namespace
