/*
 * Drives GameIndicatior through Messenger events and then inspects the objects it keeps for the
 * lean hint, the tap hint and the particle effects. The fixture holds one component per test, so a
 * second show event meets whatever the first one left behind; the lean, tap and eat tests depend
 * on that. Hints are reused and moved, while a running eat effect ignores new requests until it
 * has ended.
 */
#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "engine/particles/particle_system.h"
#include "src/core/messenger.h"
#include "src/tools/sprite/game_indicatior.h"
#include "test_support.h"

namespace {

class GameIndicatiorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& o = engine::SceneObject::Create("Indicators");
        gi = &o.AddComponent<GameIndicatior>();
    }
    GameIndicatior* gi = nullptr;
};

TEST_F(GameIndicatiorTest, LeanHintMirrorsAndSwingsFromItsSide) {
    struct Case {
        bool right;
        float startZ, scaleX;
    };
    // Both cases run on the same component, so the left case also proves that the mirror scale and
    // start angle of the right case are replaced.
    for (Case c : {Case{true, -10.f, -1.f}, Case{false, 10.f, 1.f}}) {
        Messenger::DispatchEvent(GameIndicatior::EVENT_SHOW_LEAN, engine::Vec3{1, 2, 0}, c.right);
        engine::Transform* t = gi->leanIndicator.get();
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->gameObject().activeSelf());
        EXPECT_EQ(t->position(), (engine::Vec3{1, 2, 0}));
        EXPECT_FLOAT_EQ(t->localScale().x, c.scaleX);
        // Angles read back in 0..360, so a start of -10 comes back as 350; taking off 360 gives
        // -10 again.
        float z = t->localEulerAngles().z;
        EXPECT_NEAR(z > 180 ? z - 360 : z, c.startZ, 1e-3);
        Frames(15);  // swinging toward start + 20
        float z2 = t->localEulerAngles().z;
        EXPECT_GT((z2 > 180 ? z2 - 360 : z2), c.startZ + 1.f);
        Messenger::DispatchEvent(GameIndicatior::EVENT_HIDE_LEAN);
        EXPECT_FALSE(t->gameObject().activeSelf());
        float held = t->localEulerAngles().z;
        Frames(5);
        EXPECT_FLOAT_EQ(t->localEulerAngles().z, held);  // the swing is killed
    }
}

TEST_F(GameIndicatiorTest, TapMadeOnceThenMovedAndHidden) {
    Messenger::DispatchEvent(GameIndicatior::EVENT_HIDE_TAP);  // before any show: nothing
    Messenger::DispatchEvent(GameIndicatior::EVENT_SHOW_TAP, engine::Vec3{1, 1, 0});
    engine::Transform* first = gi->tapIndicator.get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), &gi->transform());
    Messenger::DispatchEvent(GameIndicatior::EVENT_HIDE_TAP);
    EXPECT_FALSE(first->gameObject().activeSelf());
    Messenger::DispatchEvent(GameIndicatior::EVENT_SHOW_TAP, engine::Vec3{-2, 3, 0});
    EXPECT_EQ(gi->tapIndicator.get(), first);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(first->position(), (engine::Vec3{-2, 3, 0}));
    EXPECT_EQ(gi->transform().childCount(), 1);
}

TEST_F(GameIndicatiorTest, EatEffectIsNotRestartedWhilePlaying) {
    Messenger::DispatchEvent(GameIndicatior::EVENT_SHOW_EAT_PARTICLE, engine::Vec3{0, 0, 0});
    engine::ParticleSystem* ps = gi->eatParticle.get();
    ASSERT_TRUE(ps);
    Frames(2);
    ASSERT_TRUE(ps->isPlaying());  // the template plays by itself
    Messenger::DispatchEvent(GameIndicatior::EVENT_SHOW_EAT_PARTICLE, engine::Vec3{3, 3, 0});
    EXPECT_EQ(ps->transform().position(), (engine::Vec3{0, 0, 0}));
    // 150 frames are 2.5 seconds at 60 a second, long enough for the effect to run out; the
    // request for (3, 3, 0) that was ignored above is then honoured.
    Frames(150);
    ASSERT_FALSE(ps->isPlaying());
    Messenger::DispatchEvent(GameIndicatior::EVENT_SHOW_EAT_PARTICLE, engine::Vec3{3, 3, 0});
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->transform().position(), (engine::Vec3{3, 3, 0}));
}

TEST_F(GameIndicatiorTest, StarAndDisabledIndicator) {
    Messenger::DispatchEvent(GameIndicatior::EVENT_SHOW_STAR, engine::Vec3{0, 1, 0});
    ASSERT_TRUE(gi->starParticle);
    EXPECT_TRUE(gi->starParticle->isPlaying());
    // Disabling must cut off the events: the tap shown next would otherwise create tapIndicator,
    // which no earlier step of this test has made.
    gi->setEnabled(false);
    Messenger::DispatchEvent(GameIndicatior::EVENT_SHOW_TAP, engine::Vec3{0, 0, 0});
    EXPECT_FALSE(gi->tapIndicator);
}

}  // namespace
