// "BlockLayer2" swallows every touch while it is up, and only then.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/ui/block_layer.h"
#include "test_support.h"

namespace {

// Counts the clicks that reach it, which is how the tests see whether a touch got through.
struct ClickCounter : engine::Component, engine::IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
};

class BlockLayer2Test : public testing_support::EngineTest {
protected:
    engine::Ref<ClickCounter> button;
    void SetUp() override {
        EngineTest::SetUp();
        // The taps below rely on this size: (384, 568) is the centre, where the button sits, and
        // (763, 1131) lies 5 units inside the far corner.
        engine::Input::SetScreenSize({768, 1136});
        engine::SceneObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        // A page canvas with a button-sized image in the middle, and a popup canvas above it.
        auto& page = engine::SceneObject::Create("Canvas");
        page.AddComponent<engine::Canvas>().setSortingOrder(500);
        page.AddComponent<engine::GraphicRaycaster>();
        auto& b = engine::SceneObject::Create("Button", &page.transform());
        auto& rt = b.AddComponent<engine::RectTransform>();
        rt.setSizeDelta({200, 100});
        b.AddComponent<engine::UIImage>();
        button = engine::Ref<ClickCounter>(&b.AddComponent<ClickCounter>());
        Frames(1);
    }
    // Returns only the clicks added by this one tap, so a test can call it repeatedly without
    // resetting the counter. The four frames give the scripted tap time to be delivered.
    int TapButton() {
        int before = button->clicks;
        engine::ScriptedInput::Tap({384, 568});
        Frames(4);
        return button->clicks - before;
    }
};

}  // namespace

TEST_F(BlockLayer2Test, SwallowsTouchesUntilRemoved) {
    // Proves that the button works without the layer; otherwise the 0 further down would mean
    // nothing.
    ASSERT_EQ(TapButton(), 1);
    auto layer = BlockLayer::Show("BlockLayer2");
    ASSERT_TRUE(layer);
    EXPECT_EQ(BlockLayer::blocks.size(), 1u);
    Frames(1);
    EXPECT_EQ(TapButton(), 0);
    engine::ScriptedInput::Tap({5, 5});   // corners too: it covers the whole screen
    engine::ScriptedInput::Tap({763, 1131});
    Frames(6);
    // The total is still the one click of the first tap.
    EXPECT_EQ(button->clicks, 1);
    BlockLayer::Remove(0);
    Frames(1);
    // The reference turns empty once the layer is destroyed, and the next tap counts again.
    EXPECT_FALSE(layer);
    EXPECT_EQ(TapButton(), 1);
}

// Being unseen and catching touches are separate settings: alpha 0 hides the image, while
// raycastTarget has to stay on for it to block.
TEST_F(BlockLayer2Test, IsInvisible) {
    auto layer = BlockLayer::Show("BlockLayer2");
    ASSERT_TRUE(layer);
    auto* image = layer->transform().Find("Blocker")->gameObject().GetComponent<engine::UIImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color().a, 0.f);
    EXPECT_TRUE(image->raycastTarget());
}
