// Headless frames must be really drawn and must not pile up in the GL driver: the
// resident size of a scene stepped for thousands of frames stays flat.
#include <gtest/gtest.h>

#include "engine/app/frame_stats.h"
#include "engine/core/core.h"
#include "engine/render/gpu_context.h"
#include "test_support.h"

#if defined(__SANITIZE_ADDRESS__)
// A small quarantine, so freed memory is reused as it would be without the sanitizer and
// the resident size shows what is really kept.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=4"; }
#endif

namespace {

class HeadlessMemory : public testing_support::EngineTest {};

TEST_F(HeadlessMemory, ResidentSizeStaysFlatOverThousandsOfFrames) {
    ASSERT_TRUE(engine::GpuContext::Ensure());
    ASSERT_TRUE(engine::SceneManager::IsRegistered("RenderTest"));
    engine::SceneManager::LoadSceneNow("RenderTest");
    Frames(300);
    const size_t settled = engine::FrameStats::CurrentRss();
    ASSERT_GT(settled, 0u);
    Frames(1500);
    const size_t after = engine::FrameStats::CurrentRss();
    const double grownMb = (static_cast<double>(after) - static_cast<double>(settled)) / (1024.0 * 1024.0);
    // Unflushed frames grew by about 0.3 MB each (450 MB here).
    EXPECT_LT(grownMb, 10.0) << "resident size " << settled / (1024 * 1024) << " MB after 300 frames, "
                             << after / (1024 * 1024) << " MB after 1,800";
    // The frames were drawn: the Present phase waited for the driver.
    EXPECT_GT(engine::Engine::lastFrameTiming().gl, 0.0);
}

}  // namespace
