/*
 * Drives a horizontal CenterView in a frame-stepped UI scene and checks item scale, paging,
 * snapping and taps. SetUp builds five items under a content rectangle, hooks counters to the
 * view's events and then calls Init itself, so a test starts on page 0. Paging moves the content
 * and not the items: page n puts the content at x = -120 * n. A jump with GotoPage(n, false) shows
 * at once, while a glide needs frames to run before its final position can be read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_fixture.h"
#include "src/ui/kit/center_view.h"

namespace {

using engine::Vec2;

// Five 100-wide items 120 apart in a 400-wide view.
class CenterViewTest : public ui_test::UITest {
protected:
    CenterView* view = nullptr;
    engine::RectTransform* content = nullptr;
    int changes = 0, overs = 0, selects = 0;
    void SetUp() override {
        UITest::SetUp();
        auto& canvas = MakeCanvas();
        auto& rt = MakeRect("view", canvas.transform(), {0, 0}, {400, 200});
        rt.gameObject().AddComponent<engine::Graphic>();
        content = &MakeRect("content", rt, {0, 0}, {600, 200});
        for (int i = 0; i < 5; ++i) MakeRect("item" + std::to_string(i), *content, {120.f * i, 0}, {100, 100});
        view = &rt.gameObject().AddComponent<CenterView>();
        view->content = content;
        view->vertical = false;
        // Off so that the explicit Init below does the set-up, once the items exist and a frame
        // has run.
        view->autoInit = false;
        view->onPageChange.AddListener([this] { ++changes; });
        view->onScrollOver.AddListener([this] { ++overs; });
        view->onSelect.AddListener([this] { ++selects; });
        Frames(1);
        view->Init();
    }
    // The lookup result is dereferenced unchecked, so index must be 0 to 4.
    float ScaleOf(int index) const { return view->FindItemByIndex(index)->localScale().x; }
};

TEST_F(CenterViewTest, ItemsScaleByDistanceFromTheCentre) {
    EXPECT_NEAR(ScaleOf(0), std::sin(1.f), 1e-4);
    // Item 1 is 120 from the centre: sin(280 / 100 * 0.25) = sin(0.7), about 0.644. Distance 0
    // gives sin(1) by the same formula.
    EXPECT_NEAR(ScaleOf(1), std::fabs(std::sin((400.f - 120) / 100 * 0.25f)), 1e-4);
    EXPECT_NEAR(ScaleOf(4), 0.2f, 1e-5);  // 480 beyond the 400-wide view
    // This is the last page index, not the item count: five items give pages 0 to 4.
    EXPECT_EQ(view->totalPage(), 4);
    // Bigger items are stacked later.
    EXPECT_EQ(content->GetChild(content->childCount() - 1), view->FindItemByIndex(0));
}

// Switching the view off and on runs Init again from the layout pass: the items keep
// their indices and the content stays on the centred item.
TEST_F(CenterViewTest, ReinitialisingKeepsTheItemsAndTheCentredOne) {
    view->autoInit = true;
    view->GotoPage(2, false);
    // A second round shows up any shift that would add up from one Init to the next.
    for (int round = 0; round < 2; ++round) {
        view->gameObject().SetActive(false);
        Frames(1);
        view->gameObject().SetActive(true);
        Frames(2);
        for (int i = 0; i < 5; ++i) {
            auto* item = view->FindItemByIndex(i);
            ASSERT_NE(item, nullptr) << i;
            EXPECT_EQ(item->gameObject().name(), "item" + std::to_string(i)) << "round " << round;
        }
        EXPECT_EQ(view->currentPage(), 2);
        EXPECT_EQ(view->CenterItem(), view->FindItemByIndex(2));
        EXPECT_NEAR(content->anchoredPosition().x, -240, 1e-3) << "round " << round;
    }
    view->NextPage();
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition().x, -360, 1e-3);
}

TEST_F(CenterViewTest, JumpRaisesPageChangeOnlyAndGlideEndsWithScrollOver) {
    view->GotoPage(2, false);
    EXPECT_NEAR(content->anchoredPosition().x, -240, 1e-3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(overs, 0);
    EXPECT_NEAR(ScaleOf(2), std::sin(1.f), 1e-4);
    view->GotoPage(2, false);  // same page: nothing
    EXPECT_EQ(changes, 1);
    view->PrevPage();
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition().x, -120, 1e-3);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(overs, 1);
}

TEST_F(CenterViewTest, SnapRuleAfterFlickAndSlowDrag) {
    // travel is where the content is left and lastStep the pointer delta at release. The flick's
    // aim of -200 lies 40 from item 2 and 80 from item 1.
    struct Case { float seconds; float travel; float lastStep; int page; };
    // A quick flick aims 2 x (20 - 120) = -200 past the target: item 2 (at 240) is nearest.
    // A slow drag ending still snaps to the item nearest the content: -130 -> item 1.
    const Case cases[] = {{0.3f, -120, -20, 2}, {1.0f, -130, -2, 1}};
    for (const auto& c : cases) {
        // Each case needs a new view, because the previous one has already left page 0.
        SetUp();
        engine::PointerEventData e;
        e.position = {384, 568};
        e.pressPosition = e.position;
        view->OnBeginDrag(e);
        content->setAnchoredPosition({c.travel, 0});
        Frames(static_cast<int>(c.seconds * 60));
        e.delta = {c.lastStep, 0};
        view->OnEndDrag(e);
        EXPECT_EQ(view->currentPage(), c.page) << c.seconds;
        // The snap target is set when the drag ends, so it can be read without running the glide.
        EXPECT_NEAR(view->endPosition().x, -120.f * c.page, 1e-3);
    }
}

TEST_F(CenterViewTest, TappingTheCentreSelectsAndSideItemsCentreOnlyWhenAsked) {
    engine::PointerEventData e;
    auto* side = view->FindItemByIndex(3)->gameObject().GetComponent<CenterViewItem>();
    side->OnPointerClick(e);
    EXPECT_EQ(view->currentPage(), 0);
    view->FindItemByIndex(0)->gameObject().GetComponent<CenterViewItem>()->OnPointerClick(e);
    EXPECT_EQ(selects, 1);
    side->clickToCenter = true;
    side->OnPointerClick(e);
    EXPECT_EQ(view->currentPage(), 3);
    // Centring a side item changes the page but does not count as a selection.
    EXPECT_EQ(selects, 1);
}

}  // namespace
