/*
 * Renders small red squares with a capture camera and checks the captured area, the number of
 * opaque pixels and what happens to layers and output sprites. The fixture fixes the scale at 100
 * pixels per world unit, so positions and areas can be worked out by hand. Objects have to be
 * listed with AddCaptureTarget before Capture, and the list stays until it is cleared. The tests
 * need a working graphics context.
 */
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/render/camera.h"
#include "engine/render/gpu_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "src/tools/capture/screen_capture_rect.h"
#include "test_support.h"

namespace {

using engine::Color32;

std::shared_ptr<engine::Texture2D> Solid(Color32 c, int w, int h) {
    auto t = engine::Texture2D::Create(w, h);
    t->Fill(c);
    t->Apply();
    return t;
}

// A 200 x 200 screen, a main camera and a capture camera that sees "ScreenShot" only.
class ScreenCaptureTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so without a context nothing
        // tries to draw.
        ASSERT_TRUE(engine::GpuContext::Ensure()) << "no GL context";
        engine::ScreenTarget::SetSize(200, 200);
        auto& main = engine::SceneObject::Create("Main Camera");
        main.setTag("MainCamera");
        main.transform().setPosition({0, 0, -10});
        // Half the view height in world units: 2 units over 200 pixels gives 100 pixels per unit.
        main.AddComponent<engine::Camera>().orthographicSize = 1.f;
        auto& capObj = engine::SceneObject::Create("Capture Camera");
        capObj.transform().setPosition({0, 0, -10});
        auto& cam = capObj.AddComponent<engine::Camera>();
        cam.orthographicSize = 1.f;
        // The squares lie on other layers, so a listed object has to be moved to this one for the
        // drawing and put back afterwards.
        cam.cullingMask = engine::LayerMask::Of(engine::LayerMask::NameToLayer("ScreenShot"));
        cam.clearFlags = engine::CameraClearFlags::Nothing;
        cam.setEnabled(false);  // draws only when asked
        sc = &engine::SceneObject::Create("Capture").AddComponent<ScreenCaptureRect>();
        sc->renderCamera = &cam;
        sc->captureSize = {1, 1};  // 100 x 100 px around the centre
    }
    void TearDown() override {
        // The screen size is static and outlives the test, so it is set back for the tests that
        // follow.
        engine::ScreenTarget::SetSize(768, 1136);
        EngineTest::TearDown();
    }
    static engine::SceneObject& Square(const char* name, engine::Vec3 pos, int px, engine::Transform* parent = nullptr) {
        auto& o = engine::SceneObject::Create(name, parent);
        o.transform().setPosition(pos);
        o.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Create(Solid({255, 0, 0, 255}, px, px));
        return o;
    }
    static int Opaque(const engine::Texture2D& t) {
        int n = 0;
        for (auto& c : t.GetPixels32()) n += c.a > 0;
        return n;
    }
    ScreenCaptureRect* sc = nullptr;
};

TEST_F(ScreenCaptureTest, RectangleFromSizeOffsetAndZone) {
    // 1 unit is 100 pixels, centred on (100, 100): the corner is at 100 - 50 = 50.
    EXPECT_EQ(sc->CaptureRect(), (engine::Rect{50, 50, 100, 100}));
    sc->captureSize = {0.5f, 0.5f};
    sc->captureOffset = {10, -5};
    // 50 pixels around the centre start at 75; the offset, in pixels, makes that 75 + 10 = 85 and
    // 75 - 5 = 70.
    EXPECT_EQ(sc->CaptureRect(), (engine::Rect{85, 70, 50, 50}));
    auto& zone = engine::SceneObject::Create("zone");
    engine::SceneObject::Create("tl", &zone.transform()).transform().setPosition({-0.5f, 0.5f, 0});
    engine::SceneObject::Create("br", &zone.transform()).transform().setPosition({0.5f, -0.2f, 0});
    // The zone's two corners replace size and offset. x runs from 100 - 50 to 100 + 50, y from 100
    // - 20 = 80 to 100 + 50 = 150, hence 100 x 70. Once the zone is inactive, size and offset
    // count again.
    sc->m_camereZone = &zone;
    EXPECT_EQ(sc->CaptureRect(), (engine::Rect{50, 80, 100, 70}));
    zone.SetActive(false);
    EXPECT_EQ(sc->CaptureRect(), (engine::Rect{85, 70, 50, 50}));
}

TEST_F(ScreenCaptureTest, OnlyListedObjectsAreTakenAndLayersComeBack) {
    EXPECT_EQ(sc->Capture(), nullptr);  // nothing listed
    auto& a = Square("a", {0, 0, 0}, 40);
    a.setLayer(3);
    // Covers 25 to 35 pixels from the centre, while its parent ends at 20. They do not overlap, so
    // their areas simply add up to 1700.
    auto& child = Square("child", {0.3f, 0.3f, 0}, 10, &a.transform());
    child.setLayer(5);
    // Larger than a and in the same place: if it were drawn, the count would be at least 6400.
    auto& b = Square("b", {0, 0, 0}, 80);  // not listed: not in the picture
    b.setLayer(0);

    sc->AddCaptureTarget(a);
    auto tex = sc->Capture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 100);
    EXPECT_EQ(Opaque(*tex), 40 * 40 + 10 * 10);
    EXPECT_EQ(tex->GetPixel32(0, 0), (Color32{255, 255, 255, 0}));  // cleared to transparent white
    // The subtree takes the object's own recorded layer.
    EXPECT_EQ(a.layer(), 3);
    EXPECT_EQ(child.layer(), 3);
    EXPECT_EQ(b.layer(), 0);

    sc->ClearAllCaptureTarget();
    sc->AddCaptureTarget(b);
    tex = sc->Capture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(Opaque(*tex), 80 * 80);
    EXPECT_EQ(a.layer(), 3);
    EXPECT_EQ(b.layer(), 0);
}

TEST_F(ScreenCaptureTest, OutputsAndScaleCorrectionOnce) {
    auto& a = Square("a", {0, 0, 0}, 20);
    auto& once = engine::SceneObject::Create("once").AddComponent<engine::SpriteRenderer>();
    auto& every = engine::SceneObject::Create("every").AddComponent<engine::SpriteRenderer>();
    // Sprites in this list are filled by the first capture and then left alone; the single one
    // below is replaced at each capture.
    sc->outPutSprites = {&once};
    sc->outPutSprite = &every;
    sc->AddCaptureTarget(a);
    sc->Capture();
    // Holding the first sprites keeps them alive, so a new sprite cannot reuse the address and
    // pass for the old one.
    auto firstOnce = once.sprite, firstEvery = every.sprite;
    ASSERT_TRUE(firstOnce && firstEvery);
    engine::Vec3 scaled = every.transform().localScale();
    sc->Capture();  // without clearing the list
    EXPECT_EQ(once.sprite, firstOnce);
    EXPECT_NE(every.sprite, firstEvery);
    // The scale correction must not be applied a second time, or the picture would change size
    // with each capture. Clearing the list allows it again.
    EXPECT_EQ(every.transform().localScale(), scaled);
    EXPECT_TRUE(sc->scaleOnce);
    sc->ClearAllCaptureTarget();
    EXPECT_FALSE(sc->scaleOnce);
}

TEST_F(ScreenCaptureTest, TransparentPercentAgainstTheFirstCapture) {
    // The squares cover x from 80 to 100 and from 100 to 120, side by side without overlap: 2 *
    // 400 = 800 opaque pixels.
    auto& a = Square("a", {-0.1f, 0, 0}, 20);
    auto& b = Square("b", {0.1f, 0, 0}, 20);
    sc->AddCaptureTarget(a);
    sc->AddCaptureTarget(b);
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(sc->CaculateTransparentPercent("a"), 1.f);
    EXPECT_TRUE(log.Contains("alphaCount: 800"));
    // Leaves 400 of the 800 pixels stored under "a", so 0.5. After the clear, 400 becomes the new
    // base and the result is 1 again.
    b.SetActive(false);
    EXPECT_NEAR(sc->CaculateTransparentPercent("a"), 0.5f, 0.01f);
    sc->ClearTransparentPercent("a");
    EXPECT_FLOAT_EQ(sc->CaculateTransparentPercent("a"), 1.f);
}

}  // namespace
