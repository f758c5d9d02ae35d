/*
 * Turns a scroll view into a pager around two values, the current page and m_end, the content
 * position that shows it. A layout pass leads to Init, which counts the pages and places the
 * content. During a drag the base class moves the content; at release OnEndDrag picks a step and
 * GotoPage sets the new m_end. LateUpdate then glides there, with m_drag deciding whether the base
 * class or the glide is in charge.
 */
#include "src/ui/widgets/page_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "src/ui/widgets/page_indicator.h"

namespace {
float Axis(engine::Vec2 v, int a) { return a == 0 ? v.x : v.y; }
constexpr float kFlickPixels = 50.f;
constexpr float kFlickSeconds = 0.2f;
}  // namespace

bool PageView::TakesHits() const {
    auto* g = GetComponent<engine::Graphic>();
    return g && g->raycastTarget();
}

// A bad index or a child that is no UI rectangle yields the present m_end, so the target stays
// where it was. A page anchored at x 1200 needs the content at -1200.
engine::Vec2 PageView::PagePosition(int index) const {
    engine::RectTransform* c = content.get();
    if (!c || index < 0 || index >= c->childCount()) return m_end;
    auto* child = dynamic_cast<engine::RectTransform*>(c->GetChild(index));
    if (!child) {
        engine::Log::Warning("PageView: page " + std::to_string(index) + " of " + gameObject().name() +
                             " is not a UI rectangle");
        return m_end;
    }
    return child->anchoredPosition() * -1.f;
}

PageView& PageView::Init(int) {
    engine::RectTransform* c = content.get();
    if (!c) return *this;
    if (horizontal) c->setPivot({0.f, 0.5f});
    else if (vertical) c->setPivot({0.5f, 1.f});
    // Index of the last page, thus -1 for empty content, in which case the placing below is
    // skipped and the indicator gets no dots.
    m_totalPage = c->childCount() - 1;
    // A repeated layout pass (the bar shown again, resized, pages added) keeps the page
    // the view is on, so the content and currentPage always agree.
    if (m_currentPage > m_totalPage) m_currentPage = std::max(0, m_totalPage);
    if (m_totalPage >= 0) {
        m_end = PagePosition(m_currentPage);
        // A layout pass during a drag renews the target but does not pull the content from under
        // the finger.
        if (!m_drag) {
            c->setAnchoredPosition(m_end);
            _enableUpdate = false;
        }
    }
    if (PageIndicator* ind = pageIndicator.get()) {
        ind->setIPage(*this);
        // One dot per page: earlier dots are replaced, not added to.
        ind->Clear();
        ind->Build(m_totalPage + 1);
        ind->ShowPage(m_currentPage);
    }
    return *this;
}

void PageView::Rebuild(engine::CanvasUpdate executing) {
    // Init reads the positions of the pages, so it has to wait until layout has placed them.
    if (executing != engine::CanvasUpdate::PostLayout) return;
    ScrollRect::Rebuild(executing);
    if (autoInit) Init(0);
}

void PageView::OnBeginDrag(engine::PointerEventData& e) {
    if (engine::Input::touchCount() >= 2 || !TakesHits()) return;
    if (e.button != engine::PointerEventData::InputButton::Left) return;
    m_drag = true;
    // Armed here so that a drag ending without a page change still glides back to m_end. GotoPage
    // for the current page relies on this too, as it returns before setting the flag.
    _enableUpdate = true;
    m_isIn = true;
    m_contentPos = content ? content->anchoredPosition() : engine::Vec2{};
    m_dragTime = engine::Time::realtimeSinceStartup();
    ScrollRect::OnBeginDrag(e);
}

void PageView::OnDrag(engine::PointerEventData& e) {
    if (engine::Input::touchCount() >= 2) return;
    if (!dragEnableOutSide && !m_isIn) return;
    // Kept so that OnApplicationFocus can end the drag when no release arrives.
    m_dragEventData = e;
    if (TakesHits()) ScrollRect::OnDrag(e);
}

void PageView::OnEndDrag(engine::PointerEventData& e) {
    // A release can come in twice, as pointer up and as end of drag; the first call clears m_drag
    // and the second stops here.
    if (!TakesHits() || e.button != engine::PointerEventData::InputButton::Left || !m_drag) return;
    m_drag = false;
    ScrollRect::OnEndDrag(e);
    m_dragEventData.reset();
    int axis = PagingAxis();
    if (axis < 0 || !content) return;
    float d = Axis(e.position - e.pressPosition, axis);
    float t = engine::Time::realtimeSinceStartup() - m_dragTime;
    // +1: towards the next page, -1: towards the previous one. Along x the next page
    // lies to the left; along y it lies upward.
    int step = 0;
    // A quick swipe 80 px to the left gives d = -80 and step 1. Otherwise the distance the content
    // moved counts: in a view 800 wide, -450 passes the half of 400 and also gives step 1.
    if (std::fabs(d) > kFlickPixels && t < kFlickSeconds) {
        step = axis == 0 ? (d > 0 ? -1 : 1) : (d > 0 ? 1 : -1);
    } else {
        float moved = Axis(content->anchoredPosition() - m_contentPos, axis);
        float half = Axis(viewRect().rect().size(), axis) * 0.5f;
        if (moved > half) step = axis == 0 ? -1 : 1;
        else if (moved < -half) step = axis == 0 ? 1 : -1;
    }
    // On the first or last page an outward step is dropped and the content glides back.
    if (step > 0 && m_currentPage < m_totalPage) GotoPage(m_currentPage + 1, true);
    else if (step < 0 && m_currentPage > 0) GotoPage(m_currentPage - 1, true);
}

void PageView::LateUpdate() {
    if (m_drag) {
        ScrollRect::LateUpdate();
        return;
    }
    int axis = PagingAxis();
    engine::RectTransform* c = content.get();
    if (!_enableUpdate || axis < 0 || !c) return;
    engine::Vec2 pos = c->anchoredPosition();
    // Each frame leaves 1 - pageDamp of the way, for example 1000, 800, 640, which would never
    // quite reach zero, so the last unit is a snap.
    if (std::fabs(Axis(pos, axis) - Axis(m_end, axis)) > 1.f) {
        c->setAnchoredPosition(engine::Vec2::Lerp(pos, m_end, pageDamp));
    } else {
        c->setAnchoredPosition(m_end);
        // Cleared before the event, so a listener that turns to another page keeps its new glide.
        // The event also follows a glide back to the same page.
        _enableUpdate = false;
        onScrollOver.Invoke();
    }
}

void PageView::GotoPage(int pageIndex, bool anim) {
    m_drag = false;
    // The scroll view's own drag ends too, so later drag steps of the same gesture no
    // longer pull the content away from the glide.
    dragging_ = false;
    if (pageIndex == m_currentPage) return;
    if (pageIndex < 0 || pageIndex > m_totalPage) {
        engine::Log::Warning("PageView: no page " + std::to_string(pageIndex) + " in " + gameObject().name() +
                             " (last page " + std::to_string(m_totalPage) + ")");
        return;
    }
    m_currentPage = pageIndex;
    m_end = PagePosition(pageIndex);
    _enableUpdate = true;
    // Listeners already see the new page and target, but without animation the content jumps there
    // only after they return.
    onPageChange.Invoke();
    if (PageIndicator* ind = pageIndicator.get()) ind->ShowPage(pageIndex);
    if (!anim) {
        _enableUpdate = false;
        if (content) content->setAnchoredPosition(m_end);
    }
}

void PageView::NextPage() {
    if (m_currentPage < m_totalPage) GotoPage(m_currentPage + 1, true);
}

void PageView::PrevPage() {
    if (m_currentPage > 0) GotoPage(m_currentPage - 1, true);
}

void PageView::OnApplicationFocus(bool focused) {
    if (focused) return;
    m_isIn = false;
    if (m_dragEventData) {
        // A copy, because OnEndDrag empties m_dragEventData and goes on reading the event after
        // that.
        engine::PointerEventData e = *m_dragEventData;
        OnEndDrag(e);
    }
}
