/*
 * Switches a collider, its object and then its body off and on, and after each round trip asks the
 * physics world which colliders cover a point. A count of exactly one catches both a collider that
 * stayed out and one that was put in twice.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "test_support.h"

namespace {

class ReenableTest : public testing_support::EngineTest {};

// Disabling a collider, body or its object and enabling it again puts it back in the world.
TEST_F(ReenableTest, ColliderIsFoundAgainAfterBeingEnabledAgain) {
    auto& o = engine::SceneObject::Create("Box");
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    Frames(1);
    ASSERT_EQ(engine::Physics2D::OverlapPointAll({0, 0}).size(), 1u);
    // The second round catches state left over from the first.
    for (int round = 0; round < 2; ++round) {
        box.setEnabled(false);
        EXPECT_TRUE(engine::Physics2D::OverlapPointAll({0, 0}).empty());
        box.setEnabled(true);
        EXPECT_EQ(engine::Physics2D::OverlapPointAll({0, 0}).size(), 1u) << "round " << round;
    }
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(engine::Physics2D::OverlapPointAll({0, 0}).size(), 1u);

    auto& body = o.AddComponent<engine::Rigidbody2D>();
    Frames(1);
    body.setEnabled(false);
    body.setEnabled(true);
    Frames(1);
    // The body can move its object during the frames, so the point is taken from the transform.
    EXPECT_EQ(engine::Physics2D::OverlapPointAll(engine::Vec2(o.transform().position())).size(), 1u);
}

}  // namespace
