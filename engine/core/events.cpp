/*
 * Logs exceptions caught while Event::Invoke runs its listeners.
 */
#include "engine/core/events.h"

namespace engine::detail {
void ReportListenerException(const char* what) {
    Log::Error(std::string("exception in event listener: ") + what);
}
}  // namespace engine::detail
