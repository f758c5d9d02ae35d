// Common target reactions: the erase and comb steps on a slot of a skeletal picture,
// and the callback once the tool's last target is done.
#include "engine/anim/armature_animation.h"
#include "engine/physics/box_collider2d.h"
#include "framework_fixture.h"
#include "src/shell/framework/common_tool_logic_manager.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/ui/block_layer.h"

using namespace engine;
using framework_test::FrameworkTest;

namespace {

// Builds one skeletal picture with a target on its slot and a dragged tool already over that
// target, then calls the reactions of CommonToolLogicManager by hand. A reaction works on the
// tool's current collider; when the target is finished the collider leaves the tool, so a null
// currentCollider() marks the end of the steps. The tests count calls up to that point and then
// let frames pass for the flight home, the fades and the callback. Build() must run first in each
// test, since the pointers are null until then.
class Reactions : public FrameworkTest {
protected:
    // A puppet with a slot "Part"; the target is a child of the object "Part" under it.
    void Build() {
        Start();
        SceneObject& armObj = SceneObject::Create("Armature");
        SkeletonSlotInfo slot;
        slot.name = "Part";
        // Three displays give the indexes 0 to 2 that the comb test steps through.
        slot.displays = {"a", "b", "c"};
        armObj.AddComponent<ArmatureAnimation>().setSkeletonData(SkeletonData::Create("arm", {}, {slot}));
        puppet = armObj.GetComponent<ArmatureAnimation>();
        SceneObject& part = SceneObject::Create("Part", &armObj.transform());
        target = &SceneObject::Create("Target", &part.transform());
        auto& col = target->AddComponent<BoxCollider2D>();
        SceneObject& toolObj = Ui("EraserTool", canvas).gameObject();
        toolObj.AddComponent<PGUIDrag>();
        tool = &toolObj.AddComponent<CollisionTriggerTool>();
        Frames(1);
        tool->AddCollider(&col, nullptr);
        // The hover is reported by hand, with no physics contact, and makes the registered
        // collider the current one.
        tool->OnToolHover({&col});
    }
    SkeletonSlot& Slot() { return *puppet->FindSlot("Part"); }

    ArmatureAnimation* puppet = nullptr;
    SceneObject* target = nullptr;
    CollisionTriggerTool* tool = nullptr;
};

}  // namespace

// Each call takes 0.2 from an alpha of 1, giving 0.8, 0.6 and 0.4. The fourth call finishes the
// target instead of waiting for the sum to reach 0, and the slot is fully clear by the end.
TEST_F(Reactions, EraseFadesTheSlotAndFinishesOnTheFourthStep) {
    Build();
    int done = 0;
    std::vector<float> alphas;
    for (int i = 0; i < 4; ++i) {
        // A target finished too early would leave nothing to erase, so the loop stops at the step
        // where that happened.
        ASSERT_NE(tool->currentCollider(), nullptr) << i;
        CommonToolLogicManager::Instance().HandleEraseSlot(*tool, [&done] { ++done; }, 0.2f, false);
        alphas.push_back(Slot().color().a);
    }
    EXPECT_NEAR(alphas[0], 0.8f, 1e-4f);
    EXPECT_NEAR(alphas[1], 0.6f, 1e-4f);
    EXPECT_NEAR(alphas[2], 0.4f, 1e-4f);
    EXPECT_EQ(tool->currentCollider(), nullptr);  // the target is off the tool
    Frames(120);  // the tool flies home, then the callback runs once
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(Slot().color().a, 0.f, 1e-4f);
}

// The display changes on calls 51 and 151, so the index is read on both sides of each change, and
// call 201 takes the target off the tool. The callback is null here, which the reaction must
// accept even on the finishing call.
TEST_F(Reactions, CombStepsTheDisplayAndFinishesOnTheTwoHundredFirstCall) {
    Build();
    std::vector<int> at;
    int calls = 0;
    // The cap of 300 keeps a target that never finishes from looping forever; the count check then
    // fails with 300 instead of 201.
    while (tool->currentCollider() && calls < 300) {
        CommonToolLogicManager::Instance().HandleCombHair(*tool, nullptr);
        ++calls;
        if (calls == 50 || calls == 51 || calls == 150 || calls == 151) at.push_back(Slot().displayIndex());
    }
    EXPECT_EQ(at, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(calls, 201);
}

TEST_F(Reactions, MoveAndAnimateKeepsInputBlockedUntilTheAnimationEndsAndLeavesNoBlock) {
    Build();
    tool->gameObject().AddComponent<ArmatureAnimation>().setSkeletonData(
        SkeletonData::Create("toolArm", {{"use", 1.f}, {"idle", 1.f}}, {}));
    // With a foreign block in the list, a reaction that cleared all blocks would be caught as
    // surely as one that left its own behind.
    BlockLayer::Show("BlockLayer2");  // someone else's block, which must stay
    const size_t before = BlockLayer::blocks.size();
    ASSERT_EQ(before, 1u);
    int done = 0;
    CommonToolLogicManager::Instance().HandleMoveToTargetAndPlayAnimation(*tool, [&done] { ++done; }, "use", "idle");
    Frames(30);  // arrived (0.2 s), the animation is playing
    EXPECT_GT(BlockLayer::blocks.size(), before) << "blocked while the animation plays";
    Frames(240);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(BlockLayer::blocks.size(), before) << "every block it showed is gone, and no other";
}

TEST_F(Reactions, HookPullsOffACopyOfASkeletalFrameThatFadesToClear) {
    Build();
    Transform& part = *target->transform().parent();
    // The frame is a second object named "Part" inside the first, and its ArmatureAnimation is
    // what makes it a skeletal frame.
    SceneObject& frame = SceneObject::Create("Part", &part);  // the frame drawn for the slot
    frame.AddComponent<ArmatureAnimation>().setSkeletonData(SkeletonData::Create("frame", {}, {}));
    // Four pulls of 0.25 add up to 1; the target has to be still on the tool before each of them.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(tool->currentCollider(), nullptr) << i;
        CommonToolLogicManager::Instance().HandleHookTool(*tool, [] {}, 0.25f);
        Frames(3);
    }
    SceneObject* copy = nullptr;
    // The name tells the copy from the original frame, which stays under the same parent.
    for (int i = 0; i < part.childCount(); ++i)
        if (part.GetChild(i)->gameObject().name() == "Part(Clone)") copy = &part.GetChild(i)->gameObject();
    ASSERT_TRUE(copy) << "the hook pulls off a copy of the frame";
    // The raw pointer would dangle once the copy is destroyed; the Ref turns false instead and can
    // be tested at the end.
    Ref<SceneObject> copyRef(copy);
    // Hides the fixture's puppet: from here on the name means the copy's own animation.
    auto* puppet = copy->GetComponent<ArmatureAnimation>();
    Frames(24);  // 0.45 s after the pull
    ASSERT_TRUE(copyRef);
    EXPECT_LT(puppet->color.a, 1.f) << "fading";
    EXPECT_NEAR(copy->transform().localScale().x, frame.transform().localScale().x, 1e-3f) << "not shrinking";
    Frames(30);
    EXPECT_FALSE(copyRef);
}
