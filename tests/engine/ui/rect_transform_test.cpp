/*
 * Checks how a rectangle's size and place follow from its anchors, pivot, offsets and parent, and
 * how canvas scaling, screen points and canvas groups build on that. The tests set properties and
 * read the results back without running a frame, so a change has to reach children and derived
 * values at once. Table tests reset the engine and build a new canvas for every case. On the
 * fixture's 768 x 1136 screen the canvas scale is 1, which lets world offsets be compared directly
 * with local ones.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui_fixture.h"

using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

namespace {

class RectTransformTest : public ui_test::UITest {};

// Size is the anchor span plus sizeDelta: the stretched case gives 400 - 20 = 380 by 300 - 40 =
// 260. The rect starts at minus pivot times size. The local position is the point between the
// anchors picked by the pivot, plus the anchored position: a bottom-left anchor gives -200 + 5 =
// -195 and -150 + 6 = -144. When only x stretches with pivot 0, that point is the parent's left
// edge, -200.
TEST_F(RectTransformTest, RectAndPlacementFollowAnchorsPivotAndSize) {
    struct Case {
        const char* name;
        Vec2 amin, amax, pivot, anchored, sizeDelta;
        engine::Rect rect;  // expected local rect
        Vec2 local;         // expected local position in the parent (parent pivot at centre)
    };
    // Parent: 400 x 300, pivot centre, so its rect is (-200, -150, 400, 300).
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}},
        {"bottom-left anchor, pivot 0", {0, 0}, {0, 0}, {0, 0}, {5, 6}, {100, 50}, {0, 0, 100, 50}, {-195, -144}},
        {"top-right anchor, pivot 1", {1, 1}, {1, 1}, {1, 1}, {-5, -6}, {100, 50}, {-100, -50, 100, 50}, {195, 144}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -130, 380, 260}, {0, 0}},
        {"stretch x, pivot left", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 0}, {0, 30}, {0, -15, 400, 30}, {-200, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        auto& canvas = MakeCanvas();
        auto& parent = MakeRect("parent", canvas.transform(), {0, 0}, {400, 300});
        auto& rt = MakeRect("child", parent, {0, 0}, {0, 0});
        rt.setAnchorMin(c.amin);
        rt.setAnchorMax(c.amax);
        rt.setPivot(c.pivot);
        rt.setSizeDelta(c.sizeDelta);
        rt.setAnchoredPosition(c.anchored);
        EXPECT_EQ(rt.rect(), c.rect);
        EXPECT_EQ(Vec2(rt.localPosition()), c.local);
        EXPECT_EQ(rt.anchoredPosition(), c.anchored);
    }
}

TEST_F(RectTransformTest, ParentResizeReplacesChildrenAndDirectMovesUpdateAnchoredPosition) {
    auto& canvas = MakeCanvas();
    auto& parent = MakeRect("parent", canvas.transform(), {0, 0}, {400, 300});
    // The size delta of -10 is given while the anchors are still at the centre. Changing the
    // anchors keeps it, so it then means 10 less than the parent on each axis.
    auto& stretch = MakeRect("stretch", parent, {0, 0}, {-10, -10});
    stretch.setAnchorMin({0, 0});
    stretch.setAnchorMax({1, 1});
    auto& corner = MakeRect("corner", stretch, {0, 0}, {20, 20});
    corner.setAnchorMin({1, 1});
    corner.setAnchorMax({1, 1});
    corner.setAnchoredPosition({-10, -10});

    parent.setSizeDelta({600, 300});
    EXPECT_EQ(stretch.rect().width, 590.f);
    // The stretched rectangle is now 590 x 290, so its top-right corner lies at (295, 145) from
    // its pivot, and the child sits 10 inside that on both axes.
    EXPECT_EQ(Vec2(corner.localPosition()), Vec2(295 - 10, 145 - 10));
    EXPECT_EQ(corner.anchoredPosition(), Vec2(-10, -10));

    // A tween-like write of the world position moves the rectangle; anchoredPosition follows.
    Vec3 w = corner.position();
    corner.setPosition(w + Vec3(7, -3, 0));
    // (-10, -10) plus the move of (7, -3). The moved value must also survive the parent's next
    // resize, which shifts the anchor point but not the distance from it.
    EXPECT_EQ(corner.anchoredPosition(), Vec2(-3, -13));
    parent.setSizeDelta({400, 300});
    EXPECT_EQ(corner.anchoredPosition(), Vec2(-3, -13));
    EXPECT_EQ(Vec2(corner.localPosition()), Vec2(195 - 3, 145 - 13));

    // Re-parenting keeps the world position and recomputes the anchored position.
    Vec3 before = corner.position();
    corner.SetParent(&parent, true);
    EXPECT_NEAR(corner.position().x, before.x, 1e-3f);
    EXPECT_NEAR(corner.position().y, before.y, 1e-3f);
    // The anchors stay at the top-right corner, now of the 400 x 300 parent, at (200, 150). The
    // local position is still (192, 132), since the old parent was centred in the new one, so the
    // anchored position becomes (-8, -18).
    EXPECT_EQ(corner.anchoredPosition(), Vec2(corner.localPosition()) - Vec2(200, 150));
}

TEST_F(RectTransformTest, OffsetsEdgesAndSizeWithAnchors) {
    auto& canvas = MakeCanvas();
    auto& parent = MakeRect("parent", canvas.transform(), {0, 0}, {400, 300});
    auto& rt = MakeRect("r", parent, {0, 0}, {100, 100});
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    rt.setOffsetMin({10, 20});
    rt.setOffsetMax({-30, -40});
    // Each offset is measured from its own anchor: 400 - 10 - 30 = 360 and 300 - 20 - 40 = 240.
    // The rect is relative to the pivot, so it shows the size but not the uneven insets.
    EXPECT_EQ(rt.rect(), engine::Rect(-180, -120, 360, 240));
    EXPECT_EQ(rt.offsetMin(), Vec2(10, 20));
    EXPECT_EQ(rt.offsetMax(), Vec2(-30, -40));

    // The anchors still span the parent's 400, so a width of 100 needs a size delta of -300 on x.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(rt.rect().width, 100.f);
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 50);
    EXPECT_EQ(rt.rect().height, 50.f);
    auto c = rt.GetWorldCorners();
    auto pc = parent.GetWorldCorners();
    EXPECT_NEAR(c[1].y, pc[1].y - 5, 1e-3f);  // top edge 5 below the parent's
}

TEST_F(RectTransformTest, CanvasScalerSizesTheRootAndOverlayWorldIsScreenPixels) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // With match 0 the width decides: 384 / 768 = 0.5. With match 1 the height decides, so the
    // same screen gives 1136 / 1136 = 1.
    const Case cases[] = {{{768, 1136}, 0, 1}, {{1536, 2272}, 0, 2}, {{384, 1136}, 0, 0.5f}, {{384, 1136}, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        engine::Engine::Reset();
        engine::Input::SetScreenSize(c.screen);
        auto& canvas = MakeCanvas();
        canvas.GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = c.match;
        // MakeCanvas() already ran the scaler with the default match, so it has to run again after
        // the change.
        canvas.GetComponent<engine::CanvasScaler>()->Handle();
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
        auto& root = canvas.rectTransform();
        EXPECT_NEAR(root.rect().width * c.scale, c.screen.x, 1e-2f);
        auto corners = root.GetWorldCorners();
        EXPECT_NEAR(corners[0].x, 0, 1e-2f);
        EXPECT_NEAR(corners[2].y, c.screen.y, 1e-2f);
    }
}

TEST_F(RectTransformTest, ScreenPointToLocalPointInARotatedScaledRect) {
    auto& canvas = MakeCanvas();
    auto& rt = MakeRect("r", canvas.transform(), {0, 0}, {200, 100});
    rt.setLocalEulerAngles({0, 0, 90});
    rt.setLocalScale({2, 2, 1});
    Vec2 centre{384, 568};
    Vec2 local;
    // Undoing the 90 degree turn maps the screen offset (0, 100) to (100, 0), and undoing the
    // scale of 2 gives (50, 0).
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, centre + Vec2(0, 100), nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // On screen the rectangle is 200 wide and 400 high. The offset (90, 190) maps to local (95,
    // -45), within 100 and 50 of the centre; (110, 0) maps to (0, -55), just outside.
    EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(rt, centre + Vec2(90, 190), nullptr));
    EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(rt, centre + Vec2(110, 0), nullptr));
}

TEST_F(RectTransformTest, CanvasGroupsMultiplyUntilOneIgnoresItsParents) {
    auto& canvas = MakeCanvas();
    auto& a = MakeRect("a", canvas.transform(), {0, 0}, {10, 10});
    auto& b = MakeRect("b", a, {0, 0}, {10, 10});
    auto& c = MakeRect("c", b, {0, 0}, {10, 10});
    a.gameObject().AddComponent<engine::CanvasGroup>().setAlpha(0.5f);
    auto& gb = b.gameObject().AddComponent<engine::CanvasGroup>();
    gb.setAlpha(0.5f);
    // c has no group of its own, so its alpha comes from its ancestors: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::GroupAlpha(c.gameObject()), 0.25f);
    gb.setIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::GroupAlpha(c.gameObject()), 0.5f);
    a.gameObject().GetComponent<engine::CanvasGroup>()->setInteractable(false);
    // b's flag cuts off a for interaction as well as for alpha, while a itself is still blocked by
    // its own group.
    EXPECT_TRUE(engine::CanvasGroup::GroupsAllowInteraction(c.gameObject()));
    EXPECT_FALSE(engine::CanvasGroup::GroupsAllowInteraction(a.gameObject()));
}

}  // namespace
