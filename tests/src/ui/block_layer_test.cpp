// The block layer stack.
#include "src/ui/block_layer.h"
#include "test_support.h"

using namespace engine;

namespace {

// Registered during static initialisation, before any test runs, so that Show can find the
// template by this name.
const TemplateRegistrar kBlock("TestBlockLayer", [](Transform* parent) -> SceneObject& {
    SceneObject& o = SceneObject::Create("TestBlockLayer", parent);
    o.AddComponent<BlockLayer>();
    return o;
});

using BlockLayers = testing_support::EngineTest;

// Looks at root objects only and skips destroyed ones, so it counts layer objects still in the
// scene, which can differ from the size of the stack.
int AliveLayers() {
    int n = 0;
    for (SceneObject* r : SceneManager::GetActiveScene().GetRootGameObjects())
        if (r->alive() && r->GetComponent<BlockLayer>()) ++n;
    return n;
}

TEST_F(BlockLayers, RemovePopsTheNewestAndADelayedRemovalLeavesTheStackAtOnce) {
    BlockLayer::Show("TestBlockLayer");
    BlockLayer::Show("TestBlockLayer");
    Ref<BlockLayer> top = BlockLayer::Show("TestBlockLayer");
    ASSERT_EQ(BlockLayer::blocks.size(), 3u);

    BlockLayer::Remove(1.f);  // entry off now, object destroyed a second later
    EXPECT_EQ(BlockLayer::blocks.size(), 2u);
    BlockLayer::Remove(0.f);
    Engine::StepFrames(1);
    EXPECT_TRUE(top);
    // The stack is down to one entry, but two objects remain: the bottom layer, and the top one
    // still waiting out its one second. The middle layer, removed with no delay, is already gone.
    EXPECT_EQ(AliveLayers(), 2);
    Engine::StepSeconds(1.05f);
    EXPECT_FALSE(top);
    EXPECT_EQ(AliveLayers(), 1);
    EXPECT_EQ(BlockLayer::blocks.size(), 1u);
}

TEST_F(BlockLayers, EmptyStackGoneLayersAndMissingTemplates) {
    BlockLayer::Remove(0);  // nothing happens
    LogCapture log;
    log.Quiet();
    EXPECT_FALSE(BlockLayer::Show("NoSuchLayer"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchLayer"));
    EXPECT_TRUE(BlockLayer::blocks.empty());

    // A layer whose object is gone (its scene was unloaded) is popped silently.
    Ref<BlockLayer> l = BlockLayer::Show("TestBlockLayer");
    // Destroying the object directly doesn't touch the stack, so a dead entry stays there until
    // Remove pops it.
    DestroyImmediate(&l->gameObject());
    EXPECT_EQ(BlockLayer::blocks.size(), 1u);
    BlockLayer::Remove(0);
    EXPECT_TRUE(BlockLayer::blocks.empty());
}

TEST_F(BlockLayers, RemovingAGivenLayerLeavesTheOthersInPlace) {
    Ref<BlockLayer> mine = BlockLayer::Show("TestBlockLayer");
    Ref<BlockLayer> other = BlockLayer::Show("TestBlockLayer");
    // This layer is the older of the two, so popping the newest entry instead would take the wrong
    // one.
    BlockLayer::Remove(mine, 0);
    BlockLayer::Remove(mine, 0);  // a second removal of the same layer does nothing
    Engine::StepFrames(1);
    EXPECT_FALSE(mine);
    EXPECT_TRUE(other);
    ASSERT_EQ(BlockLayer::blocks.size(), 1u);
    EXPECT_EQ(BlockLayer::blocks[0].get(), other.get());
}

}  // namespace
