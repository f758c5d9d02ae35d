// The GL side of drawing: sorts and batches draw lists, renders cameras into their
// targets each frame (Phase::Draw), and draws the Screen pass over everything.
// Without a GL context the frame hook does nothing (logic tests need no GPU).
#pragma once
#include "engine/core/math.h"
#include "engine/render/render_queue.h"

namespace engine {

class Camera;

namespace FrameRenderer {
struct Stats {
    int drawCalls = 0;
    int items = 0;
    int vertices = 0;
    int cameras = 0;
    // Pixels covered by the triangles drawn (each triangle's area inside its viewport,
    // counted again wherever it overlaps others): only while MeasureCoverage(true).
    double pixelsCovered = 0;
    // Seconds spent handing batches to the GL driver (state, uploads, draw calls): the
    // driver's own work in our thread, apart from the rasterisation it does later.
    double driverSeconds = 0;
};
// Coverage counting costs a little per vertex; the app turns it on for `--stats`.
void MeasureCoverage(bool on);
// Totals of the last completed frame (RenderFrame).
const Stats& lastFrame();
// Running totals since the last ResetStats (immediate draws included).
const Stats& counters();
void ResetStats();

// All enabled cameras in depth order, then the Screen pass, into the screen target.
void RenderFrame();
// One camera into its target.
void RenderCamera(Camera& camera);
// Collects, sorts and draws a list into the bound framebuffer (viewport already set).
void DrawList(engine::DrawList& list, const RenderView& view, const Mat4& viewProj);
// Sorts a list in draw order (used by DrawList; exposed for tests and queries).
std::vector<uint32_t> SortedOrder(const engine::DrawList& list, float cameraZ);
// The CPU half of DrawList: sorts, stages the geometry and forms the batches; returns
// the number of batches (= draw calls DrawList would make).
int Prepare(const engine::DrawList& list, float cameraZ);
}  // namespace FrameRenderer

}  // namespace engine
