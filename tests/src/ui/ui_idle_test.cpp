// What keeps the game busy for `wait-idle`: a block layer, a popup opening or closing.
#include "engine/app/idle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/ui/base_popup.h"
#include "src/ui/block_layer.h"
#include "test_support.h"

using namespace engine;

namespace {

// Checks that the idle query reports busy while a block layer is up and while a popup slides in or
// out, and idle again once each has gone. Two templates, registered by name, supply a bare block
// layer and a minimal popup, so no real asset is needed. The test then walks one sequence on a
// single canvas: layer shown and removed, popup opened, settled, closed and destroyed.
const TemplateRegistrar kBlock("IdleTestBlockLayer", [](Transform* parent) -> SceneObject& {
    SceneObject& o = SceneObject::Create("IdleTestBlockLayer", parent);
    o.AddComponent<BlockLayer>();
    return o;
});

const TemplateRegistrar kPopup("IdleTestPopUp", [](Transform* parent) -> SceneObject& {
    SceneObject& root = SceneObject::Create("IdleTestPopUp", parent);
    root.AddComponent<RectTransform>();
    SceneObject& maskObj = SceneObject::Create("mask", &root.transform());
    maskObj.AddComponent<RectTransform>();
    UIImage& mask = maskObj.AddComponent<UIImage>();
    SceneObject& box = SceneObject::Create("container", &root.transform());
    RectTransform& rt = box.AddComponent<RectTransform>();
    BasePopUp& p = root.AddComponent<BasePopUp>();
    p.mask = &mask;
    p.container = &rt;
    return root;
});

using UiIdle = testing_support::EngineTest;

TEST_F(UiIdle, BlockLayersAndSlidingPopupsKeepTheGameBusy) {
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.setTag("Canvas");
    canvas.AddComponent<RectTransform>();
    std::string why;
    EXPECT_TRUE(Idle::IsIdle(&why));

    BlockLayer::Show("IdleTestBlockLayer");
    EXPECT_FALSE(Idle::IsIdle(&why));
    EXPECT_EQ(why, "an input blocker is up");
    BlockLayer::Remove(0.f);
    Frames(1);
    EXPECT_TRUE(Idle::IsIdle());

    Ref<BasePopUp> p = BasePopUp::Show<BasePopUp>("IdleTestPopUp");
    ASSERT_TRUE(p);
    Frames(1);
    EXPECT_FALSE(Idle::IsIdle(&why));
    // Three seconds at 60 frames a second, ample for the slide to finish.
    Frames(180);  // open
    EXPECT_TRUE(p->isShown());
    EXPECT_TRUE(Idle::IsIdle(&why)) << why;
    p->Close();
    Frames(1);
    EXPECT_FALSE(Idle::IsIdle());
    Frames(180);
    // The Ref was valid above and is not reassigned, so false here means that closing destroyed
    // the popup.
    EXPECT_FALSE(p);
    EXPECT_TRUE(Idle::IsIdle(&why)) << why;
}

}  // namespace
