// The canvases' draw lists are rebuilt only where something changed, and what is on
// screen stays right; graphics that draw nothing never reach the driver.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_draw_lists.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Black is what a pixel reads when nothing was drawn on it.
const Color32 kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

class DrawListRebuild : public ui_test::UIPixelTest {
public:
    // Public because the change lambdas below reach the canvases through a reference to this base
    // class, which protected access would not allow from the test's derived class.
    Canvas* a = nullptr;
    Canvas* b = nullptr;

protected:
    void SetUp() override {
        UIPixelTest::SetUp();
        a = &SceneObject::Create("A").AddComponent<Canvas>();
        b = &SceneObject::Create("B").AddComponent<Canvas>();
        // B is drawn over A, so an image moved from A to B still covers what stays in A.
        b->setSortingOrder(1);
    }
    UIImage& MakeImage(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, Color c) {
        auto& img = MakeRect(name, parent, pos, size).gameObject().AddComponent<UIImage>();
        img.setColor(c);
        return img;
    }
};

TEST_F(DrawListRebuild, OnlyTheCanvasWhereSomethingChangedIsRebuilt) {
    struct Case {
        const char* name;
        // Makes one change to the scene between two draws; the fixture is passed in for the case
        // that needs the other canvas.
        std::function<void(UIImage& over, UIImage& under, DrawListRebuild& t)> change;
        Color32 centre;  // pixel at the centre afterwards
        bool rebuildsA, rebuildsB;
    };
    // A colour change shows on screen without a rebuild, while a change of visibility, order or
    // parent rebuilds the canvas concerned. Moving an image between canvases alters both lists, so
    // that row expects two rebuilds.
    const Case cases[] = {
        {"nothing", [](UIImage&, UIImage&, DrawListRebuild&) {}, kBlue, false, false},
        {"colour", [](UIImage& over, UIImage&, DrawListRebuild&) { over.setColor(Color::green()); }, kGreen, false,
         false},
        {"deactivated", [](UIImage& over, UIImage&, DrawListRebuild&) { over.gameObject().SetActive(false); }, kRed,
         true, false},
        {"disabled", [](UIImage& over, UIImage&, DrawListRebuild&) { over.setEnabled(false); }, kRed, true, false},
        {"sibling order", [](UIImage& over, UIImage&, DrawListRebuild&) { over.transform().SetAsFirstSibling(); },
         kRed, true, false},
        {"group alpha",
         [](UIImage& over, UIImage&, DrawListRebuild&) { over.gameObject().AddComponent<CanvasGroup>().setAlpha(0); },
         kRed, true, false},
        {"moved to the other canvas",
         [](UIImage& over, UIImage&, DrawListRebuild& t) { over.transform().SetParent(&t.b->transform(), true); },
         kBlue, true, true},
        {"masked by a rect mask",
         [](UIImage& over, UIImage& under, DrawListRebuild&) {
             under.gameObject().AddComponent<RectMask2D>();
             over.transform().SetParent(&under.transform(), false);
             // The mask spans -10 to 10 and the image now spans 35 to 45, so it is clipped away
             // and the red one shows at the centre.
             over.rectTransform().setAnchoredPosition({40, 0});  // outside the mask
         },
         kRed, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIImage& under = MakeImage("under", a->transform(), {0, 0}, {20, 20}, Color::red());
        UIImage& over = MakeImage("over", a->transform(), {0, 0}, {10, 10}, Color::blue());
        std::vector<UIImage*> many;
        // Lays a white strip along one edge for A and along the opposite edge for B. Image 15 is
        // centred at x = 2 and spans 1 to 3, which covers pixel 33 on a target whose centre is 32.
        // The strips show that the untouched graphics survive a change.
        for (int i = 0; i < 30; ++i) {
            many.push_back(&MakeImage("a" + std::to_string(i), a->transform(), {-28.f + 2.f * i, -28}, {2, 2}, Color::white()));
            many.push_back(&MakeImage("b" + std::to_string(i), b->transform(), {-28.f + 2.f * i, 28}, {2, 2}, Color::white()));
        }
        Draw();
        ASSERT_EQ(Pixel(32, 32), kBlue);
        // Taken after the first draw, so that building the lists for the new images is not counted
        // as an effect of the change.
        int builtA = UIDrawLists::BuildCount(*a), builtB = UIDrawLists::BuildCount(*b);
        c.change(over, under, *this);
        Draw();
        EXPECT_EQ(Pixel(32, 32), c.centre);
        EXPECT_EQ(Pixel(33, 4), kWhite);
        EXPECT_EQ(Pixel(33, 60), kWhite);
        // Compares with greater-than, since the question is whether a rebuild happened and not how
        // often.
        EXPECT_EQ(UIDrawLists::BuildCount(*a) > builtA, c.rebuildsA);
        EXPECT_EQ(UIDrawLists::BuildCount(*b) > builtB, c.rebuildsB);
        // Nothing changed since: nothing is rebuilt.
        builtA = UIDrawLists::BuildCount(*a);
        builtB = UIDrawLists::BuildCount(*b);
        Draw();
        EXPECT_EQ(UIDrawLists::BuildCount(*a), builtA);
        EXPECT_EQ(UIDrawLists::BuildCount(*b), builtB);
        for (Transform* t : {&a->transform(), &b->transform()})
            while (t->childCount() > 0) DestroyImmediate(&t->GetChild(0)->gameObject());
        Draw();
    }
}

TEST_F(DrawListRebuild, RectMaskClipFollowsMovesWithoutARebuild) {
    UIImage& panel = MakeImage("panel", a->transform(), {0, 0}, {20, 20}, Color::white());
    // Switches off the panel's own image so that it acts as a mask and paints nothing; otherwise
    // the black checks below would read white.
    panel.setEnabled(false);
    panel.gameObject().AddComponent<RectMask2D>();
    UIImage& child = MakeImage("child", panel.transform(), {0, 0}, {10, 10}, Color::blue());
    Draw();
    ASSERT_EQ(Pixel(32, 32), kBlue);
    int built = UIDrawLists::BuildCount(*a);
    // The child now spans 20 to 30 while the mask ends at 10. Its place on screen is pixel 32 + 25
    // = 57.
    child.rectTransform().setAnchoredPosition({25, 0});  // out of the mask: culled
    Draw();
    EXPECT_EQ(Pixel(32, 32), kBlack);
    EXPECT_EQ(Pixel(57, 32), kBlack);
    EXPECT_TRUE(child.culled());
    // The mask moves over the child's place (the child keeps it): shown again.
    panel.rectTransform().setAnchoredPosition({25, 0});
    // The child is placed relative to the panel, so 0 inside a panel at 25 keeps it at 25 on the
    // canvas, now within the mask's 15 to 35.
    child.rectTransform().setAnchoredPosition({0, 0});
    Draw();
    EXPECT_EQ(Pixel(57, 32), kBlue);
    EXPECT_FALSE(child.culled());
    // Covers both moves: the clip and the culled flag changed while the list built by the first
    // draw stayed in use.
    EXPECT_EQ(UIDrawLists::BuildCount(*a), built);
}

TEST_F(DrawListRebuild, TransparentGraphicsAreHitButNeverDrawn) {
    a->gameObject().AddComponent<GraphicRaycaster>();
    // Raycasts go through the current event system and need a raycaster on the canvas, neither of
    // which the drawing fixture is relied on to supply.
    SceneObject::Create("EventSystem").AddComponent<EventSystem>();
    UIImage& hitArea = MakeImage("hit", a->transform(), {0, 0}, {20, 20}, {1, 1, 1, 0});
    // Transparent by the other route: its own colour is opaque red, but the renderer colour has
    // zero alpha. It spans 10 to 30 from the centre, so it is not under the pointer.
    MakeImage("faded", a->transform(), {20, 20}, {20, 20}, Color::red()).SetCanvasRendererColor({1, 1, 1, 0});
    Draw();
    EXPECT_EQ(FrameRenderer::lastFrame().items, 0);
    EXPECT_EQ(FrameRenderer::lastFrame().drawCalls, 0);
    EXPECT_EQ(Pixel(32, 32), kBlack);
    PointerEventData data;
    data.position = {32, 32};
    std::vector<RaycastResult> hits;
    EventSystem::current()->RaycastAll(data, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].gameObject.get(), &hitArea.gameObject());
    // Barely visible is still drawn.
    hitArea.setColor({1, 1, 1, 0.01f});
    Draw();
    // One item, as the faded image still stays out.
    EXPECT_EQ(FrameRenderer::lastFrame().items, 1);
}

TEST_F(DrawListRebuild, CoverageCountsThePixelsDrawn) {
    // A static switch, so it is turned off again after the draw to keep it from reaching later
    // tests.
    FrameRenderer::MeasureCoverage(true);
    MakeImage("full", a->transform(), {0, 0}, {64, 64}, Color::red());
    MakeImage("quarter", a->transform(), {0, 0}, {32, 32}, Color::blue());
    MakeImage("half off screen", a->transform(), {32, 0}, {32, 64}, Color::blue());
    Draw();
    FrameRenderer::MeasureCoverage(false);
    // Overlapping pixels count once per graphic: 4096 + 1024 + 1024 = 6144. The last image spans
    // 16 to 48 from the centre and the screen ends at 32, so 16 of its 32 columns count.
    EXPECT_NEAR(FrameRenderer::lastFrame().pixelsCovered, 64 * 64 + 32 * 32 + 16 * 64, 1.0);
}

}  // namespace
