/*
 * Collects callbacks under a mutex and runs them in posting order through Engine::SafeCall. An
 * engine reset discards those still waiting.
 */
#include "engine/core/main_thread_queue.h"

#include <mutex>
#include <vector>

#include "engine/core/engine.h"

namespace engine::MainThreadQueue {

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_items;
const bool g_reset = (Engine::OnReset([] {
                          std::lock_guard<std::mutex> lock(g_mutex);
                          g_items.clear();
                      }),
                      true);
}  // namespace

void Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_items.push_back(std::move(fn));
}

void Drain() {
    std::vector<std::function<void()>> items;
    {
        // The lock covers only the swap. A callback may therefore call Post without deadlocking,
        // and its work waits for the next Drain.
        std::lock_guard<std::mutex> lock(g_mutex);
        items.swap(g_items);
    }
    for (auto& fn : items) Engine::SafeCall("main-thread queue", fn);
}

}  // namespace engine::MainThreadQueue
