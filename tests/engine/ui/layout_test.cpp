/*
 * Compares the layout components' results with positions and sizes worked out by hand. The fixture
 * builds a canvas holding a 400 x 100 group, and each test adds its own component to that group or
 * to a child of it. The layout groups are read after Frames(1), which lets the layout pass run
 * first, while the aspect fitter is read straight after its setters.
 */
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class LayoutTest : public ui_test::UITest {
protected:
    RectTransform* group = nullptr;
    void SetUp() override {
        UITest::SetUp();
        auto& c = MakeCanvas();
        group = &MakeRect("Group", c.transform(), {0, 0}, {400, 100});
    }
    // A negative preferredWidth leaves the child without a LayoutElement; zero still adds one.
    RectTransform& Child(const std::string& name, Vec2 size, float preferredWidth = -1) {
        auto& rt = MakeRect(name, *group, {0, 0}, size);
        if (preferredWidth >= 0) rt.gameObject().AddComponent<LayoutElement>().setPreferredWidth(preferredWidth);
        return rt;
    }
    // Left edge and width of a child in the group's rectangle (group's left edge = 0).
    std::pair<float, float> Span(RectTransform& rt) {
        // localPosition runs from the group's pivot to the child's, and rect().x from the child's
        // pivot to its left edge, so the sum is the left edge seen from the group's pivot. For a
        // 155 wide child with a centre pivot: -112.5 - 77.5 + 200 = 10. This holds for unscaled,
        // unrotated children.
        float left = rt.localPosition().x + rt.rect().x - group->rect().x;
        return {left, rt.rect().width};
    }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenByPaddingSpacingAlignmentAndExpansion) {
    auto& h = group->gameObject().AddComponent<HorizontalLayoutGroup>();
    h.setPadding({10, 10, 5, 5});
    h.setSpacing(20);
    auto& a = Child("a", {50, 50}, 50);
    auto& b = Child("b", {50, 50}, 100);
    struct Case {
        bool control, expand;
        TextAnchor align;
        std::pair<float, float> a, b;
    };
    // In the first row b starts at 10 + 155 + 20 = 185. In the last, the content is 50 + 20 + 50 =
    // 120 wide, so a starts at 400 - 10 - 120 = 270.
    const Case cases[] = {
        // Controlled and expanded: the 210 px surplus (400 - 190) splits evenly.
        {true, true, TextAnchor::UpperLeft, {10, 155}, {185, 205}},
        // Controlled, not expanded: preferred widths, packed to the left.
        {true, false, TextAnchor::UpperLeft, {10, 50}, {80, 100}},
        // ... or centred: the content (170) sits in the middle of the inner 380.
        {true, false, TextAnchor::MiddleCenter, {115, 50}, {185, 100}},
        // Sizes not controlled: own widths (50, 50), right-aligned.
        {false, false, TextAnchor::UpperRight, {270, 50}, {340, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align) * 10 + c.control * 2 + c.expand);
        h.childControlWidth = c.control;
        h.childForceExpandWidth = c.expand;
        h.childControlHeight = true;
        h.childForceExpandHeight = true;
        h.setChildAlignment(c.align);
        // The controlled cases change the children's widths. Without this reset the last case
        // would start from the 50 and 100 left by the one before it.
        a.setSizeDelta({50, 50});
        b.setSizeDelta({50, 50});
        Frames(1);
        auto sa = Span(a), sb = Span(b);
        EXPECT_NEAR(sa.first, c.a.first, 1e-3f);
        EXPECT_NEAR(sa.second, c.a.second, 1e-3f);
        EXPECT_NEAR(sb.first, c.b.first, 1e-3f);
        EXPECT_NEAR(sb.second, c.b.second, 1e-3f);
        EXPECT_NEAR(a.rect().height, 90.f, 1e-3f);  // 100 - top and bottom padding
    }
    // A child switched off leaves the row at the next pass.
    h.childControlWidth = true;
    h.childForceExpandWidth = false;
    h.setChildAlignment(TextAnchor::UpperLeft);
    a.gameObject().SetActive(false);
    Frames(1);
    // Only the left padding remains; if a still counted, b would start at 10 + 50 + 20 = 80.
    EXPECT_NEAR(Span(b).first, 10.f, 1e-3f);
}

TEST_F(LayoutTest, VerticalGroupWithContentSizeFitterGrowsWithItsChildren) {
    auto& v = group->gameObject().AddComponent<VerticalLayoutGroup>();
    v.setSpacing(10);
    v.childControlHeight = false;
    v.childForceExpandHeight = false;
    auto& fit = group->gameObject().AddComponent<ContentSizeFitter>();
    fit.setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto& a = Child("a", {100, 40});
    Child("b", {100, 60});
    Frames(1);
    // 40 + 10 + 60: the children's own heights and one gap replace the initial 100.
    EXPECT_NEAR(group->rect().height, 110.f, 1e-3f);
    // Top to bottom: a's top edge at the group's top.
    EXPECT_NEAR(a.localPosition().y + a.rect().yMax(), group->rect().yMax(), 1e-3f);
    Child("c", {100, 30});
    Frames(1);
    // The third child adds its height and a second gap: 110 + 10 + 30.
    EXPECT_NEAR(group->rect().height, 150.f, 1e-3f);
}

TEST_F(LayoutTest, AspectRatioFitterFitsInsideOrCoversItsParent) {
    auto& rt = Child("r", {10, 10});
    auto& f = rt.gameObject().AddComponent<AspectRatioFitter>();
    f.setAspectRatio(2.f);
    f.setAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    EXPECT_NEAR(rt.rect().width, 200.f, 1e-3f);  // parent 400 x 100: height limits
    EXPECT_NEAR(rt.rect().height, 100.f, 1e-3f);
    f.setAspectMode(AspectRatioFitter::AspectMode::EnvelopeParent);
    EXPECT_NEAR(rt.rect().width, 400.f, 1e-3f);
    EXPECT_NEAR(rt.rect().height, 200.f, 1e-3f);
    f.setAspectMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_NEAR(rt.rect().height, 25.f, 1e-3f);
}

}  // namespace
