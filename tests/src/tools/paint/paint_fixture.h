// Shared set-up of the paint tests: a main camera at the design size (100 screen
// pixels to a world unit, world origin at screen (384, 568)) and small pictures.
#pragma once
#include <memory>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/paint_canvas.h"
#include "engine/render/texture.h"
#include "src/tools/paint/render_texture_painter.h"
#include "test_support.h"

namespace paint_test {

inline std::shared_ptr<engine::Texture2D> Solid(int w, int h, engine::Color32 c = {255, 255, 255, 255}) {
    auto t = engine::Texture2D::Create(w, h, "solid");
    t->Fill(c);
    t->Apply();
    return t;
}

class PaintTest : public testing_support::EngineTest {
public:
    // Pixel (px, py) of a canvas counted from its upper-left corner.
    static engine::Color32 At(const engine::PaintCanvas& c, int px, int py) { return c.at(px, c.height() - 1 - py); }

protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& camObj = engine::SceneObject::Create("Main Camera");
        camObj.setTag("MainCamera");
        camObj.transform().setPosition({0, 0, -10});
        camObj.AddComponent<engine::Camera>();
    }

    // A painter at the origin on a W x H canvas (no source picture), not initialised.
    RenderTexturePainter& MakePainter(int w, int h, RenderTexturePainter::PaintType type,
                                      const std::string& name = "Canvas") {
        auto& obj = engine::SceneObject::Create(name);
        auto& p = obj.AddComponent<RenderTexturePainter>();
        p.paintType = type;
        p.m_canvasWidth = w;
        p.m_canvasHeight = h;
        p.penTex = Solid(8, 8);
        return p;
    }

    // The screen point over canvas pixel (px, py) (upper-left origin) of an unmoved
    // W x H canvas at the origin.
    static engine::Vec3 ScreenOf(float px, float py, int w, int h) {
        return {384.f + px - w / 2.f, 568.f + h / 2.f - py, 10.f};
    }
};

}  // namespace paint_test
