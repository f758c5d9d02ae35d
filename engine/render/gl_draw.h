// Internal to engine/render: the GL drawing primitives shared by the frame renderer and
// immediate-mode drawing. Callers must have a current context.
#pragma once
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_queue.h"

namespace engine {
namespace GlDraw {
struct Batch {
    const DrawItem* item;  // state of the batch
    uint32_t firstIndex;
    uint32_t indexCount;
    uint32_t page = 0;  // a shared page drawn in place of the item's texture (draw_atlas.h)
};
// Uploads the geometry once and draws each batch with its item's state.
// Returns the number of draw calls made.
int Draw(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices, std::span<const Batch> batches,
         const Mat4& viewProj);
// Binds the framebuffer of the active render texture (or the screen target) and sets
// the viewport to all of it; returns its size through w, h. False without GL.
bool BindActiveTarget(int& w, int& h);
void CountDrawCalls(int n, int items, int vertices);
// A program was deleted or linked: what the submit remembers of that name goes.
void ForgetProgram(uint32_t program);
}  // namespace GlDraw
}  // namespace engine
