// A canvas of 500 images: the update pass after one change, and UI raycasts.
// Aims: a raycast under 20 microseconds; the pass after one change under 1 ms.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_lists.h"

using namespace engine;

namespace {

// Resets the engine first, so a benchmark never measures objects left by the one before. The
// pointers returned belong to components of the scene just built, so they must not be used after
// the next Engine::Reset. Only whole panels are made: 500 gives 20 panels, and so would 510.
std::vector<UIImage*> Build(int count) {
    Engine::Reset();
    Input::SetScreenSize({768, 1136});
    auto& go = SceneObject::Create("Canvas");
    go.AddComponent<Canvas>();
    go.AddComponent<CanvasScaler>().uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    go.AddComponent<GraphicRaycaster>();
    SceneObject::Create("EventSystem").AddComponent<EventSystem>();
    std::vector<UIImage*> images;
    // Panels of 25 images in a 20 x 25 grid.
    for (int p = 0; p < count / 25; ++p) {
        auto& panel = SceneObject::Create("Panel", &go.transform()).AddComponent<RectTransform>();
        panel.setSizeDelta({700, 40});
        // Rows are 45 apart and 40 high, so 20 panels run from y -540 to 315 without overlapping.
        panel.setAnchoredPosition({0, -540.f + p * 45.f});
        for (int i = 0; i < 25; ++i) {
            auto& rt = SceneObject::Create("Item", &panel).AddComponent<RectTransform>();
            rt.setSizeDelta({26, 36});
            rt.setAnchoredPosition({-336.f + i * 28.f, 0});
            auto& img = rt.gameObject().AddComponent<UIImage>();
            img.setColor({0.5f, 0.5f, 0.5f, 1});
            images.push_back(&img);
        }
    }
    // Runs the first full update here, outside the timed loops, so that they measure only the cost
    // of later changes.
    Canvas::ForceUpdateCanvases();
    return images;
}

void BM_UpdatePassAfterOneChange(benchmark::State& state) {
    auto images = Build(500);
    int i = 0;
    for (auto _ : state) {
        ++i;
        // Since 500 leaves 3 when divided by 7, an image has a different red on each return, and
        // the colour set is a real change.
        images[static_cast<size_t>(i % 500)]->setColor({static_cast<float>(i % 7) / 7.f, 0.2f, 0.3f, 1});
        UIDrawLists::MarkDirty();
        Canvas::ForceUpdateCanvases();
    }
    Engine::Reset();
}
BENCHMARK(BM_UpdatePassAfterOneChange)->Unit(benchmark::kMicrosecond);

void BM_UpdatePassAfterOneMove(benchmark::State& state) {
    auto images = Build(500);
    int i = 0;
    for (auto _ : state) {
        ++i;
        auto& rt = images[static_cast<size_t>(i % 500)]->rectTransform();
        // The change is to the width, not the position: it cycles through 26, 27 and 28, which
        // still fits the 28 spacing of the items.
        rt.setSizeDelta({26.f + static_cast<float>(i % 3), 36});
        Canvas::ForceUpdateCanvases();
    }
    Engine::Reset();
}
BENCHMARK(BM_UpdatePassAfterOneMove)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Build(500);
    EventSystem* es = EventSystem::current();
    PointerEventData data;
    std::vector<RaycastResult> hits;
    int i = 0;
    for (auto _ : state) {
        ++i;
        // Sweeps x over 50 to 649 and y over 100 to 999, inside the 768 x 1136 screen. Step 100,
        // for example, asks at (150, 800). The pairs repeat after 1,800 steps.
        data.position = {50.f + static_cast<float>(i % 600), 100.f + static_cast<float>((i * 7) % 900)};
        es->RaycastAll(data, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    Engine::Reset();
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
