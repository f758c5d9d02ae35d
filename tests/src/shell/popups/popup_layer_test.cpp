// A popup covers the whole scene: the page's world sprites stand in front of the scene
// canvas or sort on a higher layer, and an open popup with its mask must still draw over
// them and take every tap under it; the loading overlay covers all of it.
#include "../screens/screens_helpers.h"
#include "content/screens_parts.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gpu_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "src/shell/popups/game_tip_pop_up_controller.h"
#include "src/ui/loading.h"

using namespace engine;

namespace {

class PopupOverWorld : public screens_test::ScreensTest {};

TEST_F(PopupOverWorld, ATipBoxCoversAWorldSpriteInFrontOfTheSceneCanvas) {
    ASSERT_TRUE(GpuContext::Ensure()) << "no GL context";
    screens_parts::CameraAndCanvas(Color{0, 0, 0, 1});
    auto tex = Texture2D::Create(8, 8);
    tex->Fill(Color32{255, 0, 0, 255});
    SceneObject& star = SceneObject::Create("star");
    star.transform().setPosition({0, 0, 0});
    star.transform().setLocalScale({80, 80, 1});  // a red square over the middle of the screen
    star.AddComponent<SpriteRenderer>().sprite = Sprite::Create(tex);

    auto colourAt = [](int x, int y) {
        FrameRenderer::RenderFrame();
        return ScreenTarget::get()->ReadPixels(x, y, 1, 1);
    };
    // A point of the tip box's panel, clear of its text and button (bottom-left origin).
    const int x = 384 - 245, y = 568 - 100;
    Wait(0.2f);
    Image before = colourAt(x, y);
    EXPECT_EQ(before.pixels[0].r, 255);

    GameTipPopUpController* tip = GameTipPopUpController::CreateAlert();
    ASSERT_TRUE(tip);
    tip->Show("A tip", nullptr);
    Wait(2.5f);
    Image after = colourAt(x, y);
    const Color32 p = after.pixels[0];
    EXPECT_GT(p.g, 200) << "the panel, not the red sprite, is on top: " << int(p.r) << "," << int(p.g) << "," << int(p.b);
}

// A red square over the middle of the screen, on the top sorting layer ("UI", where
// Level 1 draws its cut lines).
SceneObject& RedOnTheTopLayer() {
    if (!SortingLayer::Exists("UI")) SortingLayer::SetLayers({"Default", "UI"});
    auto tex = Texture2D::Create(8, 8);
    tex->Fill(Color32{255, 0, 0, 255});
    SceneObject& star = SceneObject::Create("cutline");
    star.transform().setLocalScale({80, 80, 1});
    auto& sr = star.AddComponent<SpriteRenderer>();
    sr.sprite = Sprite::Create(tex);
    sr.setSortingLayerName("UI");
    sr.setSortingOrder(50);
    return star;
}

Color32 ColourAt(int x, int y) {
    FrameRenderer::RenderFrame();
    return ScreenTarget::get()->ReadPixels(x, y, 1, 1).pixels[0];
}

TEST_F(PopupOverWorld, APopupCoversTheTopSortingLayerAndTakesTheTapsUnderItsMask) {
    ASSERT_TRUE(GpuContext::Ensure()) << "no GL context";
    SceneObject& canvas = screens_parts::CameraAndCanvas(Color{0, 0, 0, 1});
    RedOnTheTopLayer();
    // A button on the scene canvas, under where the mask will lie.
    SceneObject& b = SceneObject::Create("button", &canvas.transform());
    auto& rt = b.AddComponent<RectTransform>();
    rt.setSizeDelta({120, 120});
    rt.setAnchoredPosition({0, -450});
    b.AddComponent<Graphic>();
    int clicks = 0;
    b.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    const Vec2 buttonAt{384, 568 - 450};
    auto tap = [&] {
        ScriptedInput::Tap(buttonAt);
        ScriptedInput::RunUntilIdle();
        Wait(0.1f);
    };
    tap();
    ASSERT_EQ(clicks, 1);

    GameTipPopUpController* tip = GameTipPopUpController::CreateAlert();
    ASSERT_TRUE(tip);
    tip->Show("A tip", nullptr);
    Wait(2.5f);
    const Color32 panel = ColourAt(384 - 245, 568 - 100);
    EXPECT_GT(panel.g, 200) << "the panel, not the cut line, is on top: " << int(panel.r) << "," << int(panel.g);
    const Color32 masked = ColourAt(384 + 200, 568 + 300);
    EXPECT_LT(masked.r, 200) << "the mask darkens the cut line";
    tap();
    EXPECT_EQ(clicks, 1) << "nothing under the mask takes a tap";

    tip->OnClickClose();
    Wait(1.f);
    EXPECT_FALSE(GameTipPopUpController::instance);
    tap();
    EXPECT_EQ(clicks, 2) << "usable again once the popup is gone";
}

const engine::SceneRegistrar kWithTopLayer("PopupLayerTopLayerScene", [] {
    screens_parts::CameraAndCanvas(Color{0, 0, 0, 1});
    RedOnTheTopLayer();
});

TEST_F(PopupOverWorld, TheLoadingOverlayCoversTheTopSortingLayer) {
    ASSERT_TRUE(GpuContext::Ensure()) << "no GL context";
    screens_parts::CameraAndCanvas(Color{0, 0, 0, 1});
    Loading* l = Loading::Create("PopupLayerTopLayerScene", 0.f);
    ASSERT_TRUE(l);
    bool ended = false;
    l->OnLoadEnd.AddListener([&ended](Loading&) { ended = true; });
    for (float t = 0; t < 12.f && !ended; t += 0.1f) Wait(0.1f);
    ASSERT_TRUE(ended);
    ASSERT_TRUE(SceneObject::Find("cutline"));
    const Color32 c = ColourAt(384, 568);
    EXPECT_FALSE(c.r > 200 && c.g < 80) << "the overlay, not the cut line, is on top";
}

}  // namespace
