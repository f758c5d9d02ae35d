#include "engine/render/gpu_context.h"

namespace engine {
namespace GpuContext {
namespace {
bool g_current = false;
uint32_t g_generation = 0;
}  // namespace

bool Current() { return g_current; }
uint32_t Generation() { return g_generation; }
void SetCurrent(bool current) {
    if (current && !g_current) ++g_generation;
    g_current = current;
}
}  // namespace GpuContext
}  // namespace engine
