// Frame statistics (`--stats`): where each frame's CPU time went, draw calls and memory.
//
// The main loop records every frame (the phase times of Engine::Step, the time the
// window took to present, the draw calls) and prints one table at exit:
//
//   frames 600
//   phase          median ms    p95 ms    max ms
//   input               ...
//   ...
//   frame               ...
//   driver              ...   (of draw: inside the GL calls of the submit)
//   engine              ...   (every phase but gl, less the driver)
//   draw calls          ...
//   overdraw x          ...   (pixels covered by what was drawn, in screens)
//   peak RSS 138.2 MB (at exit 137.9 MB, after 300 frames 137.5 MB, highest after that 137.9 MB)
//
// Phases: input, fixed (FixedUpdate and physics), update (Start, Update, routines),
// tweens, late (LateUpdate, canvas, destroys, scene loads), draw (submission), gl
// (the driver finishing the frame, and the window's present). `driver` is the part of
// draw spent inside the GL calls (the driver's own work in our thread); `engine` is the
// frame's own CPU: every phase but gl, less driver. Percentiles are of the recorded
// frames (nearest rank), each row on its own (the rows' p95s need not add up).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class FrameStats {
public:
    // Seven phases, the whole frame, the driver's in-thread time and the engine's own.
    static constexpr int kColumns = 10;
    static constexpr int kFrame = 7, kDriver = 8, kEngine = 9;
    static const char* const kNames[kColumns];

    void Clear();
    // One frame: the step's phase times, the present time (added to gl), draw calls, the
    // pixels its triangles covered in screens (1 = the screen's area once) and the time
    // the draw phase spent inside GL calls (clamped to the draw phase).
    void Record(const FrameTiming& t, double presentSeconds, int drawCalls, double overdraw = 0,
                double driverSeconds = 0);
    int frames() const { return static_cast<int>(drawCalls_.size()); }

    struct Summary {
        double median = 0, p95 = 0, max = 0;
    };
    // Column `c` (0..kColumns-1) in seconds; draw calls per frame.
    Summary Phase(int column) const;
    Summary DrawCalls() const;
    Summary Overdraw() const;
    // The table printed at exit.
    std::string Table() const;

    // Resident memory of this process now / at its peak, in bytes (0 when unknown).
    static size_t CurrentRss();
    static size_t PeakRss();

private:
    std::vector<float> samples_[kColumns];
    std::vector<int> drawCalls_;
    std::vector<float> overdraw_;
    size_t rssAfterWarmUp_ = 0;  // after kWarmUpFrames frames
    size_t rssHighAfterWarmUp_ = 0;  // the highest of the samples taken every 100 frames after that
    static constexpr int kWarmUpFrames = 300;
};

}  // namespace engine
