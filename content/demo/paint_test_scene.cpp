// The "paintTest" scene: the paint canvases at work. A scribble canvas reveals a cupcake
// along a scripted zigzag, a colourful line canvas draws a wave, an eraser canvas is
// rubbed through and a foam tool lathers a grid; each stroke advances every frame.
#include <cmath>

#include "engine/core/core.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/render/render_resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "src/tools/paint/foam_tool.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_check_data.h"

namespace {

using engine::Color;
using engine::Vec3;
using PaintType = RenderTexturePainter::PaintType;

// Moves a pointer along a path over its painter (local units), one step per frame.
class PaintDemoStroke : public engine::Component {
public:
    enum class Path { Zigzag, Wave, Cross };
    Path path = Path::Zigzag;
    float speed = 0.04f;  // path parameter per frame

    void Update() override {
        auto* painter = GetComponent<RenderTexturePainter>();
        auto* cam = engine::Camera::main();
        if (!painter || !cam || !painter->isInited() || t_ > 1.f) return;
        const Vec3 local = Point(t_);
        const Vec3 screen = cam->WorldToScreenPoint(transform().TransformPoint(local));
        if (path == Path::Cross) {
            painter->ClickDraw(screen);
        } else {
            painter->Drawing(screen);
            if (auto* checker = GetComponent<PaintCompleteChecker>()) checker->Drawing(screen);
        }
        t_ += speed;
        if (t_ > 1.f) painter->EndDraw();
    }

private:
    Vec3 Point(float t) const {
        switch (path) {
            case Path::Zigzag: {
                const float x = -1.5f + 3.f * t;
                const float y = 1.4f - 2.8f * t + 0.6f * std::sin(t * 25.f);
                return {x, y, 0};
            }
            case Path::Wave: return {-1.2f + 2.4f * t, 0.5f * std::sin(t * 12.f), 0};
            case Path::Cross: return {-0.8f + 1.6f * t, 0.8f - 1.6f * t, 0};
        }
        return {};
    }
    float t_ = 0.f;
};

// Moves a foam tool's tip over its container along a loop, one step per frame.
class FoamDemoStroke : public engine::Component {
public:
    void Update() override {
        auto* foam = GetComponent<FoamTool>();
        auto* container = foam ? foam->foamAddContainer.get() : nullptr;
        if (!container || t_ > 1.f) return;
        const float a = t_ * 6.2832f * 1.5f;
        const Vec3 local{std::cos(a) * (0.4f + t_ * 0.8f), std::sin(a) * (0.4f + t_ * 0.8f), 0};
        foam->AddFoam(container->TransformPoint(local));
        t_ += 0.04f;
    }

private:
    float t_ = 0.f;
};

void Build() {
    auto& camObj = engine::SceneObject::Create("Main Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({0, 0, -10});
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.backgroundColor = Color(0.93f, 0.96f, 1.f, 1.f);

    auto pen = engine::Resources::Load<engine::Texture2D>("paint/pen");
    auto source = engine::Resources::Load<engine::Texture2D>("paint/source");

    // Colouring in: the cupcake shows where the zigzag has passed.
    auto& scribbleObj = engine::SceneObject::Create("Scribble Canvas");
    scribbleObj.transform().setPosition({0, 2.6f, 0});
    auto& scribble = scribbleObj.AddComponent<RenderTexturePainter>();
    scribble.paintType = PaintType::Scribble;
    scribble.setSourceTexture(source);
    scribble.penTex = pen;
    scribble.brushScale = 0.8f;
    scribble.isAutoInit = true;
    auto& checker = scribbleObj.AddComponent<PaintCompleteChecker>();
    checker.checkData = ScribbleCheckData::Grid(384, 384, 32);
    checker.canResetData = true;
    scribbleObj.AddComponent<PaintDemoStroke>().path = PaintDemoStroke::Path::Zigzag;

    // A colourful line.
    auto& lineObj = engine::SceneObject::Create("Line Canvas");
    lineObj.transform().setPosition({0, -0.6f, 0});
    auto& line = lineObj.AddComponent<RenderTexturePainter>();
    line.paintType = PaintType::DrawColorfulLine;
    line.useSourceTexSize = false;
    line.m_canvasWidth = 600;
    line.m_canvasHeight = 200;
    line.penTex = pen;
    line.brushScale = 0.4f;
    line.colorChangeRate = 3.f;
    line.paintColorful = {Color(1, 0.36f, 0.54f), Color(1, 0.8f, 0.2f), Color(0.37f, 0.66f, 1.f)};
    line.isAutoInit = true;
    lineObj.AddComponent<PaintDemoStroke>().path = PaintDemoStroke::Path::Wave;

    // An eraser canvas: a pink cover rubbed away stamp by stamp.
    auto& eraseObj = engine::SceneObject::Create("Eraser Canvas");
    eraseObj.transform().setPosition({-1.9f, -3.3f, 0});
    auto& erase = eraseObj.AddComponent<RenderTexturePainter>();
    erase.paintType = PaintType::None;
    erase.useSourceTexSize = false;
    erase.m_canvasWidth = 300;
    erase.m_canvasHeight = 300;
    erase.setCanvasColor(Color(1, 0.62f, 0.77f, 1));
    erase.m_isEraser = true;
    erase.penTex = pen;
    erase.isAutoInit = true;
    eraseObj.AddComponent<PaintDemoStroke>().path = PaintDemoStroke::Path::Cross;

    // Foam on a 300 x 300 pixel grid.
    auto& foamArea = engine::SceneObject::Create("Foam Container");
    foamArea.transform().setPosition({1.9f, -3.3f, 0});
    auto& foamObj = engine::SceneObject::Create("Foam Tool");
    auto& foam = foamObj.AddComponent<FoamTool>();
    foam.checkData = ScribbleCheckData::Grid(300, 300, 40);
    foam.foamPrefab = engine::Templates::Find("paint/foam blob");
    foam.foamAddContainer = engine::Ref<engine::Transform>(&foamArea.transform());
    foam.showProgress = false;
    foam.randomScale = 0.2f;
    foam.randomOffset = 0.1f;
    foamObj.AddComponent<FoamDemoStroke>();
}

const engine::SceneRegistrar kPaintTest("paintTest", &Build);

}  // namespace
