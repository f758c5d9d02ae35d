// Core services on hot paths: messenger dispatch (progress events arrive every frame
// of a drag), the audio manager's fixed-step sweep, the pointer-over-UI test and
// script decoding.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "src/core/audio_manager.h"
#include "src/core/csv.h"
#include "src/core/input_util.h"
#include "src/core/messenger.h"

namespace {

// Listener for the dispatch benchmark. It drops the string argument and stores the float, so a
// call costs little beyond the dispatch itself.
struct Bar : engine::Component {
    float last = 0;
    void SetProgress(const std::string&, float p) { last = p; }
};

void BM_MessengerDispatchStringFloat(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<Bar*> bars;
    for (int i = 0; i < state.range(0); ++i) {
        Bar& b = engine::SceneObject::Create("bar").AddComponent<Bar>();
        // Every bar listens to the same event name, so the argument (1 or 8) sets how many
        // listeners a single dispatch has to serve.
        Messenger::AddListener("event_set_progress_indicator_progress", &b, &Bar::SetProgress);
    }
    // Made once outside the loop, so building the string argument is not measured.
    const std::string key = "foam";
    float p = 0;
    for (auto _ : state) {
        Messenger::DispatchEvent("event_set_progress_indicator_progress", key, p);
        p += 0.001f;
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_MessengerDispatchStringFloat)->Arg(1)->Arg(8);

void BM_AudioSweepWithChannels(benchmark::State& state) {
    engine::Engine::Reset();
    AudioManager& m = AudioManager::Instance();
    // With argument 0 nothing plays and the sweep's base cost is measured; with 4, the clips are
    // loop0 to loop3, each under its own name.
    for (int i = 0; i < state.range(0); ++i)
        m.PlayMusic(engine::AudioClip::CreateSilent("loop" + std::to_string(i), 5.f), 1, true, false);
    // Called directly rather than through an engine step, so other components add nothing to the
    // time.
    for (auto _ : state) m.FixedUpdate();
    engine::Engine::Reset();
}
BENCHMARK(BM_AudioSweepWithChannels)->Arg(0)->Arg(4);

void BM_CheckMouseOnUI(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Input::SetScreenSize({768, 1136});
    auto& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    engine::SceneObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    // One frame runs before the timing, which keeps the new components' first-frame work out of
    // it. The canvas has no child objects, so the query is measured with no pictures under it.
    engine::Engine::Step(1.f / 60);
    for (auto _ : state) benchmark::DoNotOptimize(InputUtil::CheckMouseOnUI());
    engine::Engine::Reset();
}
BENCHMARK(BM_CheckMouseOnUI);

void BM_CsvDecodeDialogue(benchmark::State& state) {
    std::string text = "direction,role,delay,file,text,anim,end,interaction,sounds\n";
    for (int i = 0; i < 200; ++i)
        text += "Left,kid/girl,0.5,Vo/line" + std::to_string(i) + ",\"Hello, friend\",talk,idle,,\"0.2,often/magic1\"\n";
    for (auto _ : state) benchmark::DoNotOptimize(CSV::Decode(std::string_view(text)));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CsvDecodeDialogue);

}  // namespace

BENCHMARK_MAIN();
