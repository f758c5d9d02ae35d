/*
 * Loads the scene registered as "PhysicsTest", runs it for 300 frames, and checks where its pieces
 * ended up and that its effect still plays.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "test_support.h"

using namespace engine;

namespace {

class PhysicsSceneTest : public testing_support::EngineTest {};

// The demo scene: every piece ends up resting inside the bowl.
TEST_F(PhysicsSceneTest, PiecesSettleInTheBowl) {
    SceneManager::LoadSceneNow("PhysicsTest");
    Frames(300);
    int pieces = 0;
    // The loop ends at the first missing number. Without the count check after it, a scene with no
    // pieces would pass with no position tested.
    for (int i = 0; auto* p = SceneObject::Find("Piece" + std::to_string(i)); ++i) {
        ++pieces;
        Vec3 at = p->transform().position();
        EXPECT_GT(at.x, -1.9f) << p->name();
        EXPECT_LT(at.x, 3.1f) << p->name();
        EXPECT_GT(at.y, -3.2f) << p->name();
        EXPECT_LT(at.y, -1.2f) << p->name();
    }
    EXPECT_EQ(pieces, 14);
    auto* fx = SceneObject::Find("Sparkles");
    ASSERT_TRUE(fx);
    EXPECT_TRUE(fx->GetComponent<ParticleSystem>()->isPlaying());
}

}  // namespace
