// Transforms, lookups and activation down the tree.
#include "test_support.h"

using namespace engine;

namespace {

// Builds small trees and checks how poses, lookups, sibling order and activation pass between
// parent and child. Toggle counts OnEnable upward and OnDisable downward, so a disables value of
// -1 means one OnDisable call.
struct Toggle : Component {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { --disables; }
};

using Hierarchy = testing_support::EngineTest;

TEST_F(Hierarchy, WorldPoseComposesAndSetParentKeepsWorldPosition) {
    SceneObject& a = SceneObject::Create("a");
    a.transform().setLocalPosition({1, 0, 0});
    a.transform().setLocalEulerAngles({0, 0, 90});
    a.transform().setLocalScale({2, 2, 1});
    SceneObject& b = SceneObject::Create("b", &a.transform());
    b.transform().setLocalPosition({1, 0, 0});
    // The local point (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0, 2,
    // 0), then moved by a's position to (1, 2, 0).
    Vec3 p = b.transform().position();
    EXPECT_NEAR(p.x, 1.f, 1e-4);
    EXPECT_NEAR(p.y, 2.f, 1e-4);
    EXPECT_NEAR(b.transform().eulerAngles().z, 90.f, 1e-3);
    // Passing true keeps the world pose. Without a parent, local and world values are the same, so
    // local y becomes 2 and the scale of 2 moves onto b itself.
    b.transform().SetParent(nullptr, true);
    EXPECT_NEAR(b.transform().localPosition().y, 2.f, 1e-4);
    EXPECT_NEAR(b.transform().lossyScale().x, 2.f, 1e-4);
    // The same steps backwards: minus the position gives (0, 2, 0), turned back (2, 0, 0), divided
    // by the scale (1, 0, 0).
    Vec3 local = a.transform().InverseTransformPoint({1, 2, 0});
    EXPECT_NEAR(local.x, 1.f, 1e-4);
    EXPECT_NEAR(local.y, 0.f, 1e-4);
}

TEST_F(Hierarchy, FindByPathNameAndTag) {
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.setTag("Canvas");
    SceneObject& mask = SceneObject::Create("Mask", &canvas.transform());
    SceneObject& content = SceneObject::Create("Content", &mask.transform());
    EXPECT_EQ(SceneObject::Find("/Canvas"), &canvas);
    EXPECT_EQ(SceneObject::Find("Canvas/Mask/Content"), &content);
    EXPECT_EQ(canvas.transform().Find("Mask/Content"), &content.transform());
    EXPECT_EQ(canvas.transform().Find("Mask/Nope"), nullptr);
    // A bare name is found at any depth, while a name with slashes is followed as a path.
    EXPECT_EQ(SceneObject::Find("Content"), &content);
    EXPECT_EQ(SceneObject::FindWithTag("Canvas"), &canvas);
    mask.SetActive(false);
    EXPECT_EQ(SceneObject::Find("Content"), nullptr);  // inactive objects are not found
    EXPECT_EQ(canvas.transform().Find("Mask/Content"), &content.transform());  // child lookup still is
}

TEST_F(Hierarchy, SiblingOrder) {
    SceneObject& p = SceneObject::Create("p");
    SceneObject& a = SceneObject::Create("a", &p.transform());
    SceneObject& b = SceneObject::Create("b", &p.transform());
    SceneObject& c = SceneObject::Create("c", &p.transform());
    // The order a, b, c becomes b, c, a, so a ends at index 2. Moving c to index 0 then gives c,
    // b, a.
    a.transform().SetAsLastSibling();
    EXPECT_EQ(p.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 2);
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(p.transform().GetChild(0), &c.transform());
}

TEST_F(Hierarchy, SetActiveRunsOnEnableAndOnDisableDownTheTree) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& kid = SceneObject::Create("kid", &root.transform());
    auto& t = kid.AddComponent<Toggle>();
    EXPECT_EQ(t.enables, 1);
    root.SetActive(false);
    EXPECT_EQ(t.disables, -1);
    EXPECT_FALSE(kid.activeInHierarchy());
    EXPECT_TRUE(kid.activeSelf());
    // The kid is already inactive through its root, so this changes only its own flag. That flag
    // keeps it off when the root comes back, and OnEnable waits until the kid itself is activated.
    kid.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(t.enables, 1);  // still inactive itself
    kid.SetActive(true);
    EXPECT_EQ(t.enables, 2);
    // Disabling the component alone also runs OnDisable. The type lookup still finds it, because
    // its object stays active.
    t.setEnabled(false);
    EXPECT_EQ(t.disables, -2);
    EXPECT_EQ(FindObjectOfType<Toggle>(), &t);
}

TEST_F(Hierarchy, SetParentRefusesCycles) {
    LogCapture cap;
    cap.Quiet();
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b", &a.transform());
    // b is a's child, so this would close a loop. The call logs an error and leaves a without a
    // parent.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "descendant"));
}

}  // namespace
