// The busiest frames of Level 1 as CPU per frame (the frame step, which draws through
// its frame hook: collect, sort, batch and submit; see bench/frame_meter.h for
// `driver_ms`): the blender while a fruit's pieces fall into it and fade, and a cup
// pouring into a mould cavity (a drag step and a hover report every frame).
// Aim: at most 1.0 ms of engine CPU (CPU less `driver_ms`) per frame on one core.
#include <benchmark/benchmark.h>

#include "bench/frame_meter.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/io/player_prefs.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "src/levels/level1/game_view_controller.h"
#include "src/tools/sprite/sprite_touch.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

Level1::GameViewController* LoadLevel() {
    Engine::Reset();
    PlayerPrefs::DeleteAll();
    Input::SetScreenSize({768, 1136});
    Random::InitState(7);
    SceneManager::LoadSceneNow("Level1");
    Engine::StepSeconds(3.6f, kDt);
    SceneObject* v = SceneObject::Find("GameView");
    return v ? v->GetComponent<Level1::GameViewController>() : nullptr;
}

Transform* Find(SceneObject* o, const std::string& path) { return o ? o->transform().Find(path) : nullptr; }

// The blender in front with the strawberry's four slices falling into its glass, then
// the button pressed: eight seconds of shaking, fading pieces and juice.
bool SetUpBlender() {
    Level1::GameViewController* view = LoadLevel();
    if (!view) return false;
    SceneObject* fruit = &Find(view->fruitPiece.get(), "1")->gameObject();
    SceneObject* shelfFruit = &Find(view->tools.get(), "FruitShelf/1/1")->gameObject();
    Transform* front = Find(view->mixer.get(), "Front");
    Transform* holder = Find(view->bowl.get(), "1");
    if (!fruit || !shelfFruit || !front || !holder) return false;
    view->l = {Ref<SceneObject>(shelfFruit)};
    view->lnum = 0;
    view->mixer->transform().setPosition({0, -1.2f, 0});
    holder->SetParent(front, false);
    holder->setLocalPosition({0, 1.2f, 0});
    while (fruit->transform().childCount() > 0) {
        Transform* slice = fruit->transform().GetChild(0);
        slice->gameObject().AddComponent<Rigidbody2D>();
        slice->SetParent(holder, false);
    }
    auto* button = Find(view->mixer.get(), "Button")->gameObject().GetComponent<SpriteTouch>();
    view->OnTapMixerButton(*button);
    return true;
}

// Mould "1" in place, a cup of strawberry juice held over cavity 1 and moved a pixel
// every frame, so that every frame reports the hover and raises the layer.
bool SetUpPour(Vec2& at) {
    Level1::GameViewController* view = LoadLevel();
    if (!view || view->cups.empty()) return false;
    view->mouldname = "1";
    Find(view->targetmould.get(), "1")->gameObject().SetActive(true);
    view->targetmould->transform().setPosition({0, 0, 0});
    SceneObject* cup = view->cups[0].get();
    cup->setName("Cup1");
    if (auto* rt = dynamic_cast<RectTransform*>(&cup->transform())) rt->setAnchoredPosition({-104, -300});
    Engine::StepFrames(2, kDt);
    const Vec2 from = RectTransformUtility::WorldToScreenPoint(Camera::main(), cup->transform().position());
    at = RectTransformUtility::WorldToScreenPoint(Camera::main(), Vec3{0, 0.3f, 0});
    ScriptedInput::Press(from);
    ScriptedInput::WaitFrames(1);
    for (int i = 1; i <= 20; ++i) {
        ScriptedInput::Move(from + (at - from) * (static_cast<float>(i) / 20.f));
        ScriptedInput::WaitFrames(1);
    }
    ScriptedInput::RunUntilIdle();
    return true;
}

}  // namespace

static void BM_Level1BlenderFrame(benchmark::State& state) {
    bench::FrameMeter meter;
    if (!SetUpBlender()) {
        state.SkipWithError("the Level1 scene lacks its blender");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (++frames > 450) {  // the blend lasts 8 s: start it again
            state.PauseTiming();
            SetUpBlender();
            frames = 0;
            state.ResumeTiming();
        }
        meter.Frame(state, kDt);
    }
    meter.Report(state);
    Engine::Reset();
}
BENCHMARK(BM_Level1BlenderFrame)->Unit(benchmark::kMillisecond);

static void BM_Level1PourFrame(benchmark::State& state) {
    bench::FrameMeter meter;
    Vec2 at;
    if (!SetUpPour(at)) {
        state.SkipWithError("the Level1 scene lacks its cups");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (++frames > 80) {  // the cavity fills after 98 reports: start again
            state.PauseTiming();
            ScriptedInput::Clear();
            SetUpPour(at);
            frames = 0;
            state.ResumeTiming();
        }
        ScriptedInput::Move(at + Vec2{frames % 2 ? 1.f : -1.f, 0});
        meter.Frame(state, kDt);
    }
    meter.Report(state);
    ScriptedInput::Clear();
    Engine::Reset();
}
BENCHMARK(BM_Level1PourFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
