// Helpers for UI tests: an overlay canvas at the reference size and element builders.
#pragma once
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "test_support.h"

namespace ui_test {

class UITest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::SetScreenSize({768, 1136});
    }
    // A root overlay canvas with a scaler to the game's reference resolution.
    engine::Canvas& MakeCanvas(const std::string& name = "Canvas") {
        auto& go = engine::SceneObject::Create(name);
        auto& c = go.AddComponent<engine::Canvas>();
        auto& s = go.AddComponent<engine::CanvasScaler>();
        s.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        s.Handle();
        return c;
    }
    // A child rectangle of `size` at anchored position `pos` (centre anchors and pivot).
    static engine::RectTransform& MakeRect(const std::string& name, engine::Transform& parent, engine::Vec2 pos,
                                           engine::Vec2 size) {
        auto& go = engine::SceneObject::Create(name, &parent);
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(pos);
        return rt;
    }
};

}  // namespace ui_test

#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"

namespace ui_test {

// A canvas that takes input, an event system, and plain rectangle graphics.
class UIEventTest : public UITest {
protected:
    engine::Canvas* canvas = nullptr;
    void SetUp() override {
        UITest::SetUp();
        canvas = &MakeCanvas();
        canvas->gameObject().AddComponent<engine::GraphicRaycaster>();
        engine::SceneObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    }
    // A graphic rectangle centred at screen point `centre` (the canvas is 1:1 with the screen).
    engine::Graphic& MakeGraphic(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                                 engine::Transform* parent = nullptr) {
        engine::Transform& p = parent ? *parent : canvas->transform();
        auto& rt = MakeRect(name, p, {0, 0}, size);
        rt.setPosition({centre.x, centre.y, 0});
        return rt.gameObject().AddComponent<engine::Graphic>();
    }
};

}  // namespace ui_test

#include "engine/render/frame_renderer.h"
#include "engine/render/gpu_context.h"
#include "engine/render/render_texture.h"

namespace ui_test {

// Drawing through the renderer into a 64 x 64 screen (needs the off-screen GL context).
class UIPixelTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(engine::GpuContext::Ensure()) << "no GL context";
        engine::ScreenTarget::SetSize(64, 64);
        engine::Input::SetScreenSize({64, 64});
    }
    void TearDown() override {
        engine::ScreenTarget::SetSize(768, 1136);
        engine::Input::SetScreenSize({768, 1136});
        UITest::TearDown();
    }
    static void Draw() {
        engine::Canvas::ForceUpdateCanvases();
        engine::FrameRenderer::RenderFrame();
    }
    static engine::Color32 Pixel(int x, int y) {
        engine::Image img = engine::ScreenTarget::get()->ReadPixels(x, y, 1, 1);
        return img.pixels.empty() ? engine::Color32{} : img.pixels[0];
    }
};

}  // namespace ui_test
