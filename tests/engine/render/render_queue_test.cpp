/*
 * Checks how draw items are ordered, gathered and stored. Sorting layers give each item its first
 * sort criterion, the draw list packs the items' vertices and indices together, and the queue asks
 * registered sources to emit into such a list. The layer table is global, so tests that change it
 * set it back to the single default layer at the end.
 */
#include <gtest/gtest.h>

#include "engine/render/render_queue.h"
#include "engine/render/sorting_layer.h"
#include "test_support.h"

using namespace engine;

TEST(DrawOrder, LayerThenOrderThenDistanceThenTie) {
    SortingLayer::SetLayers({"Background", "Default", "Front"});
    int bg = SortingLayer::NameToID("Background"), front = SortingLayer::NameToID("Front");
    auto key = [](int layer, int order, float z, uint64_t tie, uint32_t seq = 0) {
        DrawItem d;
        d.sortingLayerID = layer;
        d.sortingOrder = order;
        d.depth = z;
        d.tieId = tie;
        d.sequence = seq;
        // Depth is measured from a view at -10, so depth 5 is 15 away and is drawn before depth 0,
        // which is 10 away.
        return SortKeyOfItem(d, -10.f);
    };
    // a drawn before b, for each row.
    struct Row {
        SortKey a, b;
    } rows[] = {
        {key(bg, 100, 0, 9), key(0, -100, 0, 1)},   // layer beats order
        {key(0, 99, 0, 9), key(front, 0, 0, 1)},
        {key(0, -1, -5, 9), key(0, 0, 5, 1)},       // order beats distance
        {key(0, 0, 5, 1), key(0, 0, 0, 9)},         // farther first
        {key(0, 0, 0, 1), key(0, 0, 0, 2)},         // tie id
        {key(0, 0, 0, 3, 0), key(0, 0, 0, 3, 1)},   // submission order
    };
    for (const auto& r : rows) {
        EXPECT_TRUE(DrawsBefore(r.a, r.b));
        // The reversed comparison must fail too, as sorting needs a strict order.
        EXPECT_FALSE(DrawsBefore(r.b, r.a));
    }
    SortingLayer::SetLayers({"Default"});
}

TEST(SortingLayer, UnknownNamesReadAsDefaultAndIdsSurviveReordering) {
    SortingLayer::SetLayers({"A", "B"});
    // A list without "Default" gets it appended, so the fallback layer exists in the table.
    EXPECT_EQ(SortingLayer::layers(), (std::vector<std::string>{"A", "B", "Default"}));
    int a = SortingLayer::NameToID("A");
    SortingLayer::SetLayers({"B", "Default", "A"});
    EXPECT_EQ(SortingLayer::NameToID("A"), a);
    // The ID stays with the name while the layer's value is its position, now 2.
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(a), 2);
    EXPECT_EQ(SortingLayer::NameToID("nope"), 0);
    // An unknown name takes the position of "Default", which is 1 in this order.
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("nope"), 1);
    SortingLayer::SetLayers({"Default"});
}

TEST(DrawList, DropsBadIndicesAndKeepsGeometryPerItem) {
    DrawList list;
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i].position = Vec3(static_cast<float>(i), 0, 0);
    list.AddQuad(DrawItem{}, v);
    const uint32_t bad[] = {0, 1, 7, 1, 2, 3};
    list.Add(DrawItem{}, std::span<const Vertex>(v, 4), bad);
    const uint32_t none[] = {9, 9, 9};
    // With four vertices, index 9 is out of range. No triangle is left, so the list adds neither
    // an item nor vertices, and the totals below stay at 2 and 8.
    list.Add(DrawItem{}, std::span<const Vertex>(v, 4), none);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.items()[0].indexCount, 6u);
    EXPECT_EQ(list.items()[1].indexCount, 3u);  // 0,1,(7 dropped),1,2,3 -> one whole triangle
    // The first quad holds vertices 0 to 3, so this item starts at 4.
    EXPECT_EQ(list.items()[1].firstVertex, 4u);
    EXPECT_EQ(list.items()[1].sequence, 1u);
    EXPECT_EQ(list.vertices().size(), 8u);
}

namespace {
struct Source : DrawSource {
    int emits = 0;
    void Emit(DrawList& out, const RenderView&) override {
        ++emits;
        Vertex v[4];
        out.AddQuad(DrawItem{}, v);
    }
    uint64_t drawTieId() const override { return 77; }
};
}  // namespace

class RenderQueueTest : public testing_support::EngineTest {};

TEST_F(RenderQueueTest, ForgetsSourcesWhoseOwnerIsDestroyed) {
    auto& obj = SceneObject::Create("owner");
    Source s;
    RenderQueue::Register(obj, s);
    RenderQueue::Register(obj, s);  // once only
    DrawList list;
    RenderQueue::Collect(list, RenderView{});
    EXPECT_EQ(s.emits, 1);
    ASSERT_EQ(list.size(), 1u);
    // The source emitted a plain item, so the queue filled in the tie id from drawTieId.
    EXPECT_EQ(list.items()[0].tieId, 77u);
    // The source itself is still alive here; the owner's destruction alone ends its registration.
    DestroyImmediate(&obj);
    RenderQueue::Collect(list, RenderView{});
    EXPECT_EQ(s.emits, 1);
    EXPECT_EQ(RenderQueue::sourceCount(), 0u);
}
