// The measured frame of the level benchmarks: one Engine::Step (which draws through its
// frame hook when a GL context exists), the driver's rasterisation waited for outside
// the measure, and the time spent inside the submit's GL calls summed for `driver_ms`
// (the driver's own work in our thread; the engine's share is the CPU time less it).
#pragma once
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include "engine/core/engine.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gpu_context.h"

namespace bench {

class FrameMeter {
public:
    // Makes the GL context first (without one the frames are stepped, not drawn).
    FrameMeter() : gl_(engine::GpuContext::Ensure()) {}

    // One frame, timed by the benchmark loop; the GPU's finish is kept out of it.
    void Frame(benchmark::State& state, float dt) {
        engine::Engine::Step(dt);
        driver_ += engine::FrameRenderer::lastFrame().driverSeconds;
        ++frames_;
        if (gl_) {
            state.PauseTiming();
            glFinish();
            state.ResumeTiming();
        }
    }

    void Report(benchmark::State& state) const {
        state.counters["driver_ms"] = benchmark::Counter(frames_ ? driver_ * 1e3 / frames_ : 0.0);
        state.counters["gpu"] = gl_ ? 1 : 0;
    }

    bool gl() const { return gl_; }

private:
    bool gl_;
    double driver_ = 0;
    int frames_ = 0;
};

}  // namespace bench
