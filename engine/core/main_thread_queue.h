// Work posted from any thread, run on the main thread once per frame before Update.
#pragma once
#include <functional>

namespace engine {

namespace MainThreadQueue {
void Post(std::function<void()> fn);  // thread-safe
void Drain();                         // main thread only
}  // namespace MainThreadQueue

}  // namespace engine
