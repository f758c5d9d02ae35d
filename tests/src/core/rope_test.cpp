/*
 * Checks how a line of N points becomes a chain of N physics bodies, one child object per point
 * and N - 1 hinges. Each pass builds the line and a control object, lets one frame count the
 * points, then raises setupRope and steps again. Afterwards it reads the children and, two frames
 * later, the positions written back into the line.
 */
#include "src/core/line_renderer_test.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "test_support.h"

namespace {

class RopeTest : public testing_support::EngineTest {};

TEST_F(RopeTest, OneBodyPerPointHingedToThePrevious) {
    // One point is the smallest rope, a single body with nothing to hinge to, so joints must be 0;
    // three points give 2.
    for (int points : {1, 3}) {
        auto& obj = engine::SceneObject::Create("rope");
        auto& line = obj.AddComponent<engine::LineRenderer>();
        for (int i = 0; i < points; ++i) line.positions.push_back({static_cast<float>(i), 0, 0});
        auto& rope = obj.AddComponent<LineRendererTest>();
        auto& control = engine::SceneObject::Create("control");
        control.transform().setPosition({0, 2, 0});
        rope.control = &control;
        Frames(1);
        EXPECT_EQ(rope.renderPointCount, points);
        // The flag is a one-shot request: the frame that builds the rope also clears it.
        rope.setupRope = true;
        Frames(1);
        EXPECT_FALSE(rope.setupRope);
        ASSERT_EQ(obj.transform().childCount(), points);
        EXPECT_EQ(obj.transform().GetChild(points - 1)->gameObject().name(), std::to_string(points - 1));
        int joints = 0;
        for (int i = 0; i < points; ++i) {
            auto& child = obj.transform().GetChild(i)->gameObject();
            EXPECT_NE(child.GetComponent<engine::Rigidbody2D>(), nullptr);
            if (auto* h = child.GetComponent<engine::HingeJoint2D>()) {
                ++joints;
                EXPECT_FALSE(h->autoConfigureConnectedAnchor);
            }
        }
        EXPECT_EQ(joints, points - 1);
        Frames(2);
        // The first body follows the control and the line follows the bodies.
        EXPECT_NEAR(line.positions[0].y, obj.transform().GetChild(0)->position().y, 1e-4f);
        EXPECT_NEAR(line.positions[0].x, 0.f, 0.1f);
        engine::DestroyImmediate(&obj);
        engine::DestroyImmediate(&control);
    }
}

}  // namespace
