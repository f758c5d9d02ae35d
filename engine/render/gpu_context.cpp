#include "engine/render/gpu_context.h"

#include <cstdlib>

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
    // GPU objects held by statics die during exit, when the driver may be gone already:
    // from exit on there is no context to free them in.
    static bool exitHooked = false;
    if (current && !exitHooked) exitHooked = std::atexit([] { g_current = false; }) == 0;
}
}  // namespace GpuContext
}  // namespace engine
