// Page view paging rules, glide, page changes, the indicator's dots and focus loss.
#include "src/ui/widgets/page_view.h"

#include "engine/input/scripted_input.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_fixture.h"
#include "src/ui/widgets/page_indicator.h"

namespace {

using engine::PointerEventData;
using engine::RectTransform;
using engine::Vec2;

class PageViewTest : public ui_test::UIEventTest {
protected:
    PageView* view = nullptr;
    RectTransform* content = nullptr;
    int pageChanges = 0, scrollOvers = 0;

    // A 300 x 200 view at the screen centre; `pages` pages of 300 x 200 side by side
    // (or stacked downwards when vertical).
    void Build(int pages, bool horizontal = true, bool vertical = false) {
        auto& g = MakeGraphic("Bar", {384, 568}, {300, 200});
        view = &g.gameObject().AddComponent<PageView>();
        view->horizontal = horizontal;
        view->vertical = vertical;
        auto& c = MakeRect("Content", g.transform(), {0, 0}, {300.f * pages, 200});
        c.setAnchorMin({0, 0.5f});
        c.setAnchorMax({0, 0.5f});
        for (int i = 0; i < pages; ++i) {
            auto& p = MakeRect("Page" + std::to_string(i), c, {0, 0}, {300, 200});
            p.setAnchorMin({0, 0.5f});
            p.setAnchorMax({0, 0.5f});
            p.setPivot({0, 0.5f});
            p.setAnchoredPosition(horizontal ? Vec2{300.f * i, 0} : Vec2{0, -200.f * i});
        }
        content = &c;
        view->content = engine::Ref<RectTransform>(&c);
        view->onPageChange.AddListener([this] { ++pageChanges; });
        view->onScrollOver.AddListener([this] { ++scrollOvers; });
        Frames(2);
    }
    // A fresh engine with a new canvas, for one row of a table.
    void Fresh() {
        UIEventTest::SetUp();
        pageChanges = scrollOvers = 0;
    }
    Vec2 Pos() const { return content->anchoredPosition(); }
    static PointerEventData Event(Vec2 press, Vec2 now) {
        PointerEventData e;
        e.pressPosition = press;
        e.position = now;
        return e;
    }
    // A paging gesture straight through the handlers, as tool icons forward them: the
    // pointer travels `pointer`, the content `moved`, over `frames` frames.
    void Gesture(Vec2 pointer, Vec2 moved, int frames) {
        Vec2 p{384, 568};
        auto e = Event(p, p);
        view->OnBeginDrag(e);
        Vec2 start = Pos();
        Frames(frames);
        e.position = p + pointer;
        content->setAnchoredPosition(start + moved);
        view->OnEndDrag(e);
    }
};

TEST_F(PageViewTest, InitLaysOutTheFirstPageAndCountsFromZero) {
    Build(4);
    EXPECT_EQ(view->totalPage(), 3);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_EQ(content->pivot(), (Vec2{0, 0.5f}));
    EXPECT_NEAR(Pos().x, 0.f, 1e-3f);
}

struct PagingCase {
    const char* name;
    int startPage;
    Vec2 pointer, moved;
    int frames;
    int expectPage;
};

TEST_F(PageViewTest, FlicksAndLongDragsMoveOnePage) {
    const PagingCase cases[] = {
        {"quick left flick: next", 0, {-60, 0}, {0, 0}, 9, 1},
        {"slow left move: stays", 0, {-60, 0}, {0, 0}, 18, 0},
        {"slow but content past half: next", 0, {-60, 0}, {-151, 0}, 18, 1},
        {"content exactly at half: stays", 0, {-150, 0}, {-150, 0}, 18, 0},
        {"content past half to the right: previous", 1, {0, 0}, {151, 0}, 18, 0},
        {"quick right flick: previous", 1, {60, 0}, {0, 0}, 6, 0},
        {"50 px is no flick", 0, {-50, 0}, {0, 0}, 3, 0},
        {"left flick on the last page: nothing", 2, {-60, 0}, {0, 0}, 6, 2},
        {"right flick on the first page: nothing", 0, {60, 0}, {0, 0}, 6, 0},
        {"vertical travel on a horizontal bar: nothing", 0, {0, 200}, {0, 0}, 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Build(3);
        view->GotoPage(c.startPage, false);
        int changesBefore = pageChanges;
        Gesture(c.pointer, c.moved, c.frames);
        EXPECT_EQ(view->currentPage(), c.expectPage);
        EXPECT_EQ(pageChanges - changesBefore, c.expectPage != c.startPage ? 1 : 0);
        EXPECT_FALSE(view->pagingDrag());
        // Whatever the outcome, the content glides onto the page now current.
        Frames(60);
        EXPECT_NEAR(Pos().x, -300.f * c.expectPage, 1e-3f);
        EXPECT_EQ(scrollOvers, 1);
    }
}

TEST_F(PageViewTest, TheGlideCoversPageDampOfTheRestEachFrame) {
    Build(3);
    view->GotoPage(1, true);
    Frames(1);
    EXPECT_NEAR(Pos().x, -60.f, 0.01f);  // 0.2 of 300
    Frames(1);
    EXPECT_NEAR(Pos().x, -108.f, 0.01f);  // + 0.2 of the remaining 240
    EXPECT_EQ(scrollOvers, 0);
    Frames(60);
    EXPECT_FLOAT_EQ(Pos().x, -300.f);
    EXPECT_EQ(scrollOvers, 1);
    // Later layout passes keep the page (the content is not sent back to page 0).
    view->GetComponent<engine::Graphic>()->rectTransform().setSizeDelta({300, 201});
    Frames(3);
    EXPECT_FLOAT_EQ(Pos().x, -300.f);
    EXPECT_EQ(view->currentPage(), 1);
}

TEST_F(PageViewTest, VerticalPagingAndBothFlags) {
    Build(3, false, true);
    EXPECT_EQ(content->pivot(), (Vec2{0.5f, 1}));
    Gesture({0, 60}, {0, 0}, 6);  // upward flick: next page
    EXPECT_EQ(view->currentPage(), 1);
    Frames(60);
    EXPECT_NEAR(Pos().y, 200.f, 1e-3f);
    Gesture({0, -60}, {0, 0}, 6);  // downward: previous
    EXPECT_EQ(view->currentPage(), 0);

    Fresh();
    Build(3, true, true);  // both flags: pages along x
    Gesture({-60, 0}, {0, 0}, 6);
    EXPECT_EQ(view->currentPage(), 1);
    Gesture({0, 60}, {0, 0}, 6);
    EXPECT_EQ(view->currentPage(), 1);
}

TEST_F(PageViewTest, GotoPageCancelsADragAndChangesPage) {
    Build(3);
    // The current page during a drag: the drag stops, the content glides back, no change.
    Vec2 p{384, 568};
    auto e = Event(p, p);
    view->OnBeginDrag(e);
    content->setAnchoredPosition({-120, 0});
    view->GotoPage(0, true);
    EXPECT_FALSE(view->pagingDrag());
    EXPECT_FALSE(view->engine::ScrollRect::dragging());
    e.position = p + Vec2{-100, 0};
    view->OnEndDrag(e);  // a late end of the same gesture pages nothing
    Frames(60);
    EXPECT_NEAR(Pos().x, 0.f, 1e-3f);
    EXPECT_EQ(pageChanges, 0);
    EXPECT_EQ(scrollOvers, 1);

    // Without animation: an immediate jump, a change, and no arrival event.
    view->GotoPage(2, false);
    EXPECT_FLOAT_EQ(Pos().x, -600.f);
    EXPECT_EQ(pageChanges, 1);
    Frames(30);
    EXPECT_EQ(scrollOvers, 1);

    // Out of range: logged, nothing changes.
    engine::LogCapture log;
    view->GotoPage(3, true);
    view->GotoPage(-1, false);
    EXPECT_EQ(view->currentPage(), 2);
    EXPECT_EQ(pageChanges, 1);
    EXPECT_FALSE(log.entries().empty());

    view->PrevPage();
    EXPECT_EQ(view->currentPage(), 1);
    view->NextPage();
    view->NextPage();  // already on the last page
    EXPECT_EQ(view->currentPage(), 2);
    EXPECT_FALSE(view->HasNextPage());
    EXPECT_TRUE(view->HasPrevPage());
}

TEST_F(PageViewTest, ScriptedFlickOnTheBarAndIgnoredInput) {
    Build(3);
    engine::ScriptedInput::Drag({450, 568}, {350, 568}, 0.08f);
    engine::ScriptedInput::RunUntilIdle();
    EXPECT_EQ(view->currentPage(), 1);
    Frames(60);
    EXPECT_NEAR(Pos().x, -300.f, 1e-3f);
    EXPECT_EQ(pageChanges, 1);  // the pointer-up and the end of the drag page once

    // A view whose graphic takes no hits does not page.
    view->GetComponent<engine::Graphic>()->setRaycastTarget(false);
    Vec2 p{384, 568};
    auto e = Event(p, p);
    view->OnBeginDrag(e);
    EXPECT_FALSE(view->pagingDrag());
    view->GetComponent<engine::Graphic>()->setRaycastTarget(true);
    // Nor does a secondary button.
    e.button = PointerEventData::InputButton::Right;
    view->OnBeginDrag(e);
    EXPECT_FALSE(view->pagingDrag());
    // Wheel input never moves it.
    e.scrollDelta = {0, 100};
    view->OnScroll(e);
    EXPECT_NEAR(Pos().x, -300.f, 1e-3f);
}

TEST_F(PageViewTest, LosingFocusEndsTheDrag) {
    Build(3);
    Vec2 p{384, 568};
    auto e = Event(p, p);
    view->OnBeginDrag(e);
    e.position = p + Vec2{-200, 0};
    view->OnDrag(e);
    content->setAnchoredPosition({-200, 0});
    engine::Engine::SendApplicationFocus(false);
    EXPECT_FALSE(view->pagingDrag());
    EXPECT_EQ(view->currentPage(), 1);
}

class PageIndicatorTest : public PageViewTest {
protected:
    std::shared_ptr<engine::Sprite> dot, selected;
    PageIndicator* indicator = nullptr;
    void MakeIndicator() {
        dot = engine::Sprite::Create(engine::Texture2D::Create(20, 20), "dot");
        selected = engine::Sprite::Create(engine::Texture2D::Create(20, 20), "selected");
        auto& rt = MakeRect("Dots", canvas->transform(), {0, 0}, {200, 40});
        rt.setPosition({384, 400, 0});
        indicator = &rt.gameObject().AddComponent<PageIndicator>();
        indicator->defaultState = dot;
        indicator->selectedState = selected;
        indicator->space = 10;
    }
    engine::UIImage& Dot(int i) const {
        return *indicator->transform().GetChild(i)->gameObject().GetComponent<engine::UIImage>();
    }
};

TEST_F(PageIndicatorTest, OneDotPerPageCentredAndTappable) {
    MakeIndicator();
    auto& bar = MakeGraphic("Bar", {384, 568}, {300, 200});
    view = &bar.gameObject().AddComponent<PageView>();
    view->vertical = false;
    view->pageIndicator = engine::Ref<PageIndicator>(indicator);
    auto& c = MakeRect("Content", bar.transform(), {0, 0}, {1200, 200});
    for (int i = 0; i < 4; ++i) MakeRect("P", c, {300.f * i, 0}, {300, 200});
    view->content = engine::Ref<RectTransform>(&c);
    content = &c;
    Frames(2);

    ASSERT_EQ(indicator->transform().childCount(), 4);
    EXPECT_EQ(indicator->itemSize(), (Vec2{20, 20}));
    const float xs[] = {-45, -15, 15, 45};  // (20 + 10) * i - 30 * 3 / 2
    for (int i = 0; i < 4; ++i) {
        auto& rt = static_cast<RectTransform&>(*indicator->transform().GetChild(i));
        EXPECT_NEAR(rt.anchoredPosition().x, xs[i], 1e-3f);
        EXPECT_EQ(rt.gameObject().name(), "PageItem");
        EXPECT_EQ(Dot(i).sprite(), i == 0 ? selected : dot);
    }
    // Tapping the third dot pages the bar and moves the selection.
    engine::ScriptedInput::Tap({384 + 15, 400});
    engine::ScriptedInput::RunUntilIdle();
    EXPECT_EQ(view->currentPage(), 2);
    EXPECT_EQ(Dot(2).sprite(), selected);
    EXPECT_EQ(Dot(0).sprite(), dot);
    EXPECT_EQ(indicator->prevPage(), 2);
    // A later layout pass lays the bar out again: still one dot per page, same page.
    bar.rectTransform().setSizeDelta({300, 201});
    Frames(2);
    EXPECT_EQ(indicator->transform().childCount(), 4);
    EXPECT_EQ(Dot(2).sprite(), selected);
    EXPECT_EQ(view->currentPage(), 2);
}

TEST_F(PageIndicatorTest, NoDotsWithoutBothSprites) {
    MakeIndicator();
    indicator->selectedState = nullptr;
    indicator->Build(3);
    EXPECT_EQ(indicator->transform().childCount(), 0);
    indicator->ShowPage(5);  // no dots to change: nothing breaks
    EXPECT_EQ(indicator->prevPage(), 5);
}

}  // namespace
