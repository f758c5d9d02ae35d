/*
 * Checks a dot-to-dot game in which touching numbered dots in order switches on line segments one
 * by one. The trigger handlers are called directly with each dot's collider, so no physics has to
 * run. The pen keeps the number of the dot it expects next, and any other dot is ignored.
 */
#include "src/tools/paint/point_checker.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.h"
#include "test_support.h"

namespace {

class PointCheckerTest : public testing_support::EngineTest {};

TEST_F(PointCheckerTest, DotsLightTheirSegmentsOnlyInOrder) {
    auto& lines = engine::SceneObject::Create("Lines");
    for (int i = 0; i < 6; ++i) {
        auto& seg = engine::SceneObject::Create("seg" + std::to_string(i), &lines.transform());
        seg.SetActive(false);
    }
    std::vector<engine::Collider2D*> dots;
    for (int i = 1; i <= 6; ++i) {
        auto& dot = engine::SceneObject::Create(std::to_string(i));
        // The colliders sit on children with the same name; the number is in the parent's name.
        auto& hit = engine::SceneObject::Create("hit", &dot.transform());
        dots.push_back(&hit.AddComponent<engine::BoxCollider2D>());
    }
    auto& pen = engine::SceneObject::Create("Pen").AddComponent<PointChecker>();
    pen.lines = engine::Ref<engine::SceneObject>(&lines);
    // One character per segment in child order, so "111000" means the first three are lit.
    auto lit = [&] {
        std::string s;
        for (int i = 0; i < 6; ++i) s += lines.transform().GetChild(i)->gameObject().activeSelf() ? '1' : '0';
        return s;
    };

    pen.OnTriggerEnter2D(*dots[1]);  // "2" first: nothing
    EXPECT_EQ(lit(), "000000");
    pen.OnTriggerEnter2D(*dots[0]);
    pen.OnTriggerStay2D(*dots[0]);  // staying on "1" does not count twice
    pen.OnTriggerEnter2D(*dots[1]);
    pen.OnTriggerEnter2D(*dots[2]);
    EXPECT_EQ(lit(), "111000");
    // Dots 1 to 3 are done, so 4 is expected next.
    EXPECT_EQ(pen.num, 4);
    for (int i = 3; i < 6; ++i) pen.OnTriggerEnter2D(*dots[i]);
    EXPECT_EQ(lit(), "111111");
    pen.OnTriggerEnter2D(*dots[0]);
    EXPECT_EQ(pen.num, 7) << "nothing after the sixth dot";
}

}  // namespace
