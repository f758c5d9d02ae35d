/*
 * Holds the shared clone context pointer; while it is null, copied Refs register no fix-ups.
 */
#include "engine/core/ref.h"

namespace engine {
CloneContext*& CloneContext::Current() {
    static CloneContext* c = nullptr;
    return c;
}
}  // namespace engine
