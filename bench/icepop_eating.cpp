// Decorating and eating on hot paths: one frame of a coat stroke on the pop's canvas
// (the painter's stroke step and a coverage checker fed the same point), and one bite of
// the eating tool (a pen stamp that takes the picture away and the 100 checker stamps of
// its coverage square). Aim: under 1 ms each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_check_data.h"

namespace {

using engine::Vec3;

std::shared_ptr<engine::Texture2D> Solid(int w, int h) {
    auto t = engine::Texture2D::Create(w, h, "solid");
    t->SetPixels32(std::vector<engine::Color32>(static_cast<size_t>(w) * h, engine::Color32{240, 120, 160, 255}));
    t->Apply();
    return t;
}

struct Canvas {
    RenderTexturePainter* painter = nullptr;
    PaintCompleteChecker* checker = nullptr;
};

Canvas Make(bool eraser, int w, int h, int pen, float brush, bool stamped = false) {
    engine::Engine::Reset();
    engine::Input::SetScreenSize({768, 1136});
    auto& cam = engine::SceneObject::Create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>();
    auto& obj = engine::SceneObject::Create("canvas");
    auto& p = obj.AddComponent<RenderTexturePainter>();
    p.paintType = RenderTexturePainter::PaintType::Scribble;
    p.m_isEraser = eraser;
    p.setSourceTexture(Solid(w, h));
    p.penTex = Solid(pen, pen);
    p.brushScale = brush;
    if (stamped) {  // as the coat layers paint: pen stamps along the stroke
        p.useVectorGraphic = false;
        p.drawLerpDamp = 0.1f;
    }
    p.Init();
    auto& c = obj.AddComponent<PaintCompleteChecker>();
    c.checkData = ScribbleCheckData::Grid(w, h, 20);
    c.canResetData = true;
    engine::Engine::Step(1.f / 60);
    return {&p, &c};
}

void BM_CoatStrokeFrame(benchmark::State& state) {
    Canvas c = Make(false, 200, 300, 64, 1.4f, true);
    engine::Camera* cam = engine::Camera::main();
    float t = 0;
    for (auto _ : state) {
        const Vec3 world{std::sin(t) * 0.9f, std::cos(t * 0.7f) * 1.4f, 0};
        const Vec3 screen = cam->WorldToScreenPoint(world);
        c.painter->Drawing(screen, cam, false);
        c.checker->Drawing(screen, cam, false);
        c.painter->PushCanvas();
        t += 0.15f;
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_CoatStrokeFrame)->Unit(benchmark::kMicrosecond);

void BM_EatingBite(benchmark::State& state) {
    Canvas c = Make(true, 400, 560, 320, 0.3f);
    engine::Camera* cam = engine::Camera::main();
    float t = 0;
    for (auto _ : state) {
        const Vec3 screen = cam->WorldToScreenPoint({std::sin(t) * 1.5f, std::cos(t * 0.7f) * 2.2f, 0});
        c.painter->ClickDraw(screen, nullptr, nullptr, 1.f, nullptr, nullptr);
        for (int a = 0; a < 10; ++a)
            for (int b = 0; b < 10; ++b) c.checker->ClickDraw(screen + Vec3{3.f * a, 3.f * b, 0}, nullptr, false);
        c.painter->PushCanvas();
        if (c.checker->Progress() > 0.9f) {
            c.checker->Reset();
            c.painter->ResetCanvas();
        }
        t += 0.37f;
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_EatingBite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
