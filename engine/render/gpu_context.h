// Whether a GL context is current, and a generation number that changes each time a
// context is created, so GPU objects made under an older context are known stale.
// GPU objects are created lazily: without a context, textures and render targets keep
// working on their CPU pixels (unit tests need no GL).
#pragma once
#include <cstdint>

namespace engine {
namespace GpuContext {
bool Current();
uint32_t Generation();
// Called by the backend.
void SetCurrent(bool current);
// Makes a context current, creating a hidden off-screen one when none exists
// (used by GPU-only work such as render-texture drawing and read-back). False when
// GL cannot start.
bool Ensure();
}  // namespace GpuContext
}  // namespace engine
