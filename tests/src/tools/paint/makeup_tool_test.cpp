/*
 * Checks how a make-up stroke reaches the face. While the tool is dragged, an overlay canvas on
 * top of the target reveals the make-up picture under the pen. Letting go merges the stroke into
 * the target's own canvas and removes the overlay. The tests play whole strokes through the begin,
 * drag and end handlers, then compare pixels in the target canvas, in its displayed picture and in
 * a GPU rendering.
 */
#include "src/tools/paint/makeup_tool.h"

#include <gtest/gtest.h>

#include "engine/render/frame_renderer.h"
#include "engine/render/gpu_context.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "paint_fixture.h"
#include "src/tools/drag/pgui_drag.h"

using engine::Color32;
using PaintType = RenderTexturePainter::PaintType;

namespace paint_test {
namespace {

class MakeupToolTest : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        target = &MakePainter(64, 64, PaintType::Scribble, "Face");
        tip = &engine::SceneObject::Create("Tip").transform();
        auto& obj = engine::SceneObject::Create("Makeup");
        obj.AddComponent<PGUIDrag>().triggerPos = engine::Ref<engine::Transform>(tip);
        tool = &obj.AddComponent<MakeupTool>();
        tool->painterCanvas = engine::Ref<RenderTexturePainter>(target);
        tool->penTex = Solid(8, 8);
        // One frame lets the components start after their references are set and before the first
        // stroke.
        Frames(1);
    }

    // One stroke along canvas row y (upper-left pixels) from x0 to x1.
    void Stroke(const std::shared_ptr<engine::Texture2D>& picture, float x0, float x1, float y) {
        tool->sourceTex = picture;
        auto& drag = *tool->gameObject().GetComponent<PGUIDrag>();
        tool->OnDragToolBegin(drag, nullptr);
        for (float x : {x0, x1}) {
            // Canvas pixels become world units at 100 to a unit around the centre (32, 32), with y
            // turned over. Pixel (10, 20) gives (-0.22, 0.12).
            tip->setPosition({(x - 32) / 100.f, (32 - y) / 100.f, 0});
            tool->OnDragTool(drag, nullptr);
        }
        // Has to be read before the drag ends, because the end handler removes the overlay.
        overlayDuringDrag = tool->tempPainterCanvas() != nullptr;
        tool->OnDragToolEnd(drag, nullptr);
    }

    RenderTexturePainter* target = nullptr;
    MakeupTool* tool = nullptr;
    engine::Transform* tip = nullptr;
    bool overlayDuringDrag = false;
};

// The pen is 8 pixels wide, so a stroke reaches about 4 pixels to each side of its path. The red
// band covers roughly rows 16 to 24, and the blue one along row 22 overlaps it between about x =
// 16 and 44.
TEST_F(MakeupToolTest, StrokesLandInTheTargetAndANewStrokeReplacesTheOldOneUnderIt) {
    auto red = Solid(64, 64, {255, 0, 0, 255});
    auto blue = Solid(64, 64, {0, 0, 255, 255});
    int starts = 0, ends = 0;
    tool->onToolStart().AddListener([&] { ++starts; });
    tool->onToolEnd().AddListener([&] { ++ends; });

    Stroke(red, 10, 54, 20);  // a horizontal band through row 20
    EXPECT_TRUE(overlayDuringDrag);
    EXPECT_EQ(tool->tempPainterCanvas(), nullptr) << "the overlay is gone after the drag";
    EXPECT_EQ(engine::SceneObject::Find("temp paint canvas"), nullptr);
    ASSERT_TRUE(target->isInited());
    EXPECT_EQ(target->sourceTexture()->width(), 64) << "a blank picture of the make-up size";
    EXPECT_EQ(target->sourceTexture()->GetPixel32(5, 5).a, 0);
    EXPECT_FALSE(target->isErase());
    EXPECT_FLOAT_EQ(target->brushScale, 0.9f);
    // Held by reference through the later strokes, so they must keep drawing into this same canvas
    // object.
    const auto& c = *target->renderTexture();
    EXPECT_EQ(At(c, 30, 20), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(c, 30, 40).a, 0);
    // One drag raises the start and the end event twice each.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);

    // Both steps fall on the same pixel, so there is no path to draw and the red below must
    // survive the merge.
    Stroke(blue, 30, 30, 20);  // a resting pen draws nothing new
    EXPECT_EQ(At(c, 30, 20), (Color32{255, 0, 0, 255}));

    Stroke(blue, 20, 40, 22);  // crosses the red band
    EXPECT_EQ(At(c, 30, 22), (Color32{0, 0, 255, 255})) << "replaced under the new stroke";
    // x = 12 lies left of the blue stroke, which starts at 20 and reaches back only to about 16.
    EXPECT_EQ(At(c, 12, 20), (Color32{255, 0, 0, 255})) << "untouched where the new stroke did not go";
}

// What the face shows, not only what its canvas holds: the merged strokes stay visible
// after release, in the CPU picture and when the face is drawn by the GPU.
TEST_F(MakeupToolTest, ReleasedStrokesStayVisibleOnTheTarget) {
    Stroke(Solid(64, 64, {255, 0, 0, 255}), 10, 54, 20);
    Stroke(Solid(64, 64, {0, 0, 255, 255}), 20, 40, 22);
    const auto shown = target->DisplayedPicture();
    EXPECT_EQ(At(shown, 12, 20), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(shown, 30, 22), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(shown, 30, 40).a, 0);

    ASSERT_TRUE(engine::GpuContext::Ensure()) << "no GL context";
    auto* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto rt = engine::RenderTexture::Create(64, 64, 24, "face view");
    cam->targetTexture = rt;
    // The orthographic size is half the view height: 64 pixels are 0.64 units, and half of that is
    // 0.32.
    cam->orthographicSize = 0.32f;  // the 64 px face fills the view
    // A fully transparent background lets the alpha check below tell bare face from painted face.
    cam->backgroundColor = engine::Color(0, 0, 0, 0);
    engine::FrameRenderer::RenderFrame();
    const auto img = rt->ReadPixels(0, 0, 64, 64);
    // ReadPixels returns rows from the bottom up, while the tests count from the top. Pixel (12,
    // 20) is therefore read from row 43, at index 43 * 64 + 12 = 2764.
    auto gpu = [&](int px, int py) { return img.pixels[static_cast<size_t>(63 - py) * 64 + px]; };
    EXPECT_EQ(gpu(12, 20), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(gpu(30, 22), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(gpu(30, 40).a, 0);
    // The camera lets go of the local texture before the test ends.
    cam->targetTexture = nullptr;
}

// Looks at the overlay in the middle of a drag, when it exists. It must show the make-up picture
// itself and share the target's mesh, so that both canvases cover the same area.
TEST_F(MakeupToolTest, OnlyOneOverlayWithoutASecondTarget) {
    auto pink = Solid(64, 64, {255, 100, 200, 255});
    tool->sourceTex = pink;
    auto& drag = *tool->gameObject().GetComponent<PGUIDrag>();
    tool->OnDragToolBegin(drag, nullptr);
    ASSERT_NE(tool->tempPainterCanvas(), nullptr);
    EXPECT_EQ(tool->tempPainterCanvas2(), nullptr);
    auto* overlay = tool->tempPainterCanvas();
    EXPECT_EQ(overlay->gameObject().name(), "temp paint canvas");
    EXPECT_FLOAT_EQ(overlay->brushScale, 1.f);
    EXPECT_EQ(overlay->sourceTexture(), pink);
    EXPECT_EQ(overlay->gameObject().GetComponent<engine::MeshFilter>()->sharedMesh,
              target->gameObject().GetComponent<engine::MeshFilter>()->sharedMesh);
    // The camera stands at z = -10, so a slightly smaller z puts the overlay just in front of the
    // face.
    EXPECT_NEAR(overlay->transform().localPosition().z, target->transform().localPosition().z - 0.0001f, 1e-7);
    tool->OnDragToolEnd(drag, nullptr);
}

}  // namespace
}  // namespace paint_test
