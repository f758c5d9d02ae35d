// A popup covers the whole scene: the page's world sprites stand in front of the scene
// canvas, and an open popup with its mask must still draw over them.
#include "../screens/screens_helpers.h"
#include "content/screens_parts.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gpu_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "src/shell/popups/game_tip_pop_up_controller.h"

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

}  // namespace
