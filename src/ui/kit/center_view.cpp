/*
 * Runs a paged scroller that enlarges the item at the middle and shrinks its neighbours. Init
 * numbers the items and settles which one is centred; the end of a drag, or GotoPage, then picks a
 * new centre and stores in `m_end` the content position that centres it. While `_enableUpdate` is
 * set, LateUpdate glides the content there, and ScaleItems resizes and re-stacks the children on
 * the way.
 */
#include "src/ui/kit/center_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "src/ui/widgets/page_indicator.h"

namespace {

// Axis 0 reads x and any other value y, so callers return on a negative axis before they get here.
float On(engine::Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// Sorts by ascending x scale, so the largest item comes last. A rect that is gone counts as 0.
bool CenterView::Comp::operator<(const Comp& o) const {
    auto* a = rect.get();
    auto* b = o.rect.get();
    return (a ? a->localScale().x * 100 : 0) < (b ? b->localScale().x * 100 : 0);
}

// A click on the centred item raises onSelect; on another item it glides that one to the middle,
// if the item allows it. Items are compared by index, because the sibling order changes with the
// scaling.
void CenterViewItem::OnPointerClick(engine::PointerEventData&) {
    if (engine::Input::touchCount() > 1) return;
    auto* view = gameObject().GetComponentInParent<CenterView>();
    if (!view) return;
    auto* centre = view->CenterItem();
    auto* centreItem = centre ? centre->gameObject().GetComponent<CenterViewItem>() : nullptr;
    if (centreItem && centreItem->index == index) view->onSelect.Invoke();
    else if (clickToCenter) view->GotoPage(index, true);
}

std::vector<engine::RectTransform*> CenterView::Children() const {
    std::vector<engine::RectTransform*> out;
    if (auto* c = content.get())
        for (int i = 0; i < c->childCount(); ++i)
            if (auto* rt = dynamic_cast<engine::RectTransform*>(c->GetChild(i))) out.push_back(rt);
    return out;
}

CenterView& CenterView::Init() {
    auto* c = content.get();
    if (!c) return *this;
    auto kids = Children();
    if (kids.empty()) {
        engine::Log::Warning("CenterView: " + gameObject().name() + " has no items");
        return *this;
    }
    if (horizontal) c->setPivot({0, 0.5f});
    else if (vertical) c->setPivot({0.5f, 1});
    // This is the last page's index, not the count: five children give 4, which is why the
    // indicator is built with one more.
    m_totalPage = c->childCount() - 1;
    // An item keeps the index it got at its first Init (its identity): the scaling
    // re-stacks the children, so their sibling order no longer tells the items apart.
    // Items new since then are numbered after the known ones, in sibling order.
    std::vector<CenterViewItem*> items;
    std::vector<engine::RectTransform*> fresh;
    int next = 0;
    for (auto* k : kids) {
        if (auto* item = k->gameObject().GetComponent<CenterViewItem>()) {
            items.push_back(item);
            next = std::max(next, item->index + 1);
        } else {
            fresh.push_back(k);
        }
    }
    for (auto* k : fresh) {
        auto& item = k->gameObject().AddComponent<CenterViewItem>();
        // When no item was known before, the sibling order is still the original one and gives the
        // numbers. Later, with 0 to 3 taken, the next new item becomes 4.
        item.index = kids.size() == fresh.size() ? k->GetSiblingIndex() : next++;
        items.push_back(&item);
    }
    for (auto* item : items) item->clickToCenter = clickItemToCenter;
    std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return *a < *b; });
    // The content rests on the centred item (the first item on a first Init).
    auto* centre = m_centerItem.get();
    // An earlier centre is kept as long as it is still a child of the content, so a repeated Init
    // does not jump back to the first page.
    if (!centre || centre->parent() != c) {
        centre = &static_cast<engine::RectTransform&>(items.front()->transform());
        m_centerItem = centre;
        m_currentPage = items.front()->index;
    }
    // The content centres an item by standing at the negative of the item's position: an item at x
    // 300 needs the content at -300.
    m_end = centre->anchoredPosition() * -1.f;
    if (!_enableUpdate && !m_drag) c->setAnchoredPosition(m_end);  // a running glide goes on there
    for (size_t i = 0; i < items.size(); ++i) {
        auto& t = items[i]->transform();
        // Index order is restored before scaling, since the stable sort in ScaleItems leaves
        // equally scaled items in the order they have here.
        t.SetSiblingIndex(static_cast<int>(i));
        engine::Vec3 p = t.localPosition();
        t.setLocalPosition({p.x, p.y, static_cast<float>(i)});
    }
    ScaleItems();
    // The items have their places by now; a group left on could lay them out again in the order
    // that scaling gives them.
    if (auto* group = gameObject().GetComponentInChildren<engine::LayoutGroup>()) group->setEnabled(false);
    if (auto* ind = pageIndicator.get()) {
        ind->setIPage(*this);
        ind->Clear();
        ind->Build(m_totalPage + 1);
    }
    return *this;
}

void CenterView::ScaleItems() {
    const int axis = Axis();
    auto* c = content.get();
    if (axis < 0 || !c) return;
    const float view = On(viewRect().sizeDelta(), axis);
    const float offset = On(c->anchoredPosition(), axis);
    m_all.clear();
    for (auto* k : Children()) {
        const float p = On(k->anchoredPosition(), axis) + offset;
        const float w = On(k->sizeDelta(), axis);
        // `p` is the item's distance from the middle. With maxScale 1 and a width of 100, an item
        // at 0 gets sin(1), about 0.84, and one at 100 gets sin(0.75), about 0.68. A zero width
        // cannot be divided by and takes minScale, as does an item more than a view size away.
        float s = w != 0 ? std::fabs(std::sin(((4 * w - std::fabs(p)) / w) * 0.25f) * maxScale) : minScale;
        if (p > view || p < -view) s = minScale;
        k->setLocalScale({s, s, 0});
        m_all.push_back({k});
    }
    // Ascending scale puts the largest item last among its siblings and gives it the highest z.
    std::stable_sort(m_all.begin(), m_all.end());
    for (size_t i = 0; i < m_all.size(); ++i) {
        auto* rt = m_all[i].rect.get();
        if (!rt) continue;
        rt->SetSiblingIndex(static_cast<int>(i));
        engine::Vec3 p = rt->localPosition();
        rt->setLocalPosition({p.x, p.y, static_cast<float>(i)});
    }
    m_all.clear();
}

void CenterView::Rebuild(engine::CanvasUpdate executing) {
    // Init reads the items' positions, so it waits for the phase after layout; the other phases
    // are not passed on to the base either.
    if (executing != engine::CanvasUpdate::PostLayout) return;
    ScrollRect::Rebuild(executing);
    if (autoInit && engine::Application::isPlaying()) Init();
}

bool CenterView::Accepts(const engine::PointerEventData& e) const {
    if (engine::Input::touchCount() >= 2) return false;
    auto* g = GetComponent<engine::Graphic>();
    return g && g->raycastTarget() && e.button == engine::PointerEventData::InputButton::Left;
}

void CenterView::OnBeginDrag(engine::PointerEventData& e) {
    if (!Accepts(e) || !content) return;
    m_drag = true;
    // Already set here so that LateUpdate keeps running after the release: even if the content is
    // then within 1 unit of its goal, it still snaps into place and raises onScrollOver.
    _enableUpdate = true;
    m_contentPos = content->anchoredPosition();
    m_dragTime = engine::Time::realtimeSinceStartup();
    ScrollRect::OnBeginDrag(e);
}

void CenterView::OnDrag(engine::PointerEventData& e) {
    if (engine::Input::touchCount() >= 2) return;
    auto* g = GetComponent<engine::Graphic>();
    if (g && g->raycastTarget()) ScrollRect::OnDrag(e);
}

void CenterView::OnEndDrag(engine::PointerEventData& e) {
    if (!Accepts(e) || !content) return;
    m_drag = false;
    ScrollRect::OnEndDrag(e);
    const int axis = Axis();
    if (axis < 0) return;
    const float t = engine::Time::realtimeSinceStartup() - m_dragTime;
    const engine::Vec2 pos = content->anchoredPosition();
    const float d = On(e.delta, axis);
    const float travel = On(pos - m_contentPos, axis);
    float& end = axis == 0 ? m_end.x : m_end.y;
    // Projects where the content would end up. A release within 0.4 s counts double: a travel of
    // -80 with a last step of -10 moves the end by -180. A slower one still moving by more than 5
    // adds -90, and otherwise the content's present position is used.
    if (t < 0.4f) end += 2 * (d + travel);
    else if (std::fabs(d) > 5) end += d + travel;
    else m_end = pos;
    engine::RectTransform* best = nullptr;
    float bestDist = 0;
    for (auto* k : Children()) {
        // An item's position plus the content's is its distance from the middle, so the smallest
        // sum is the item nearest to the projected end. On a tie the earlier child stays.
        const float dist = std::fabs(On(k->anchoredPosition(), axis) + On(m_end, axis));
        if (!best || dist < bestDist) {
            best = k;
            bestDist = dist;
        }
    }
    if (!best) return;
    m_centerItem = best;
    (axis == 0 ? m_end.x : m_end.y) = -On(best->anchoredPosition(), axis);
    if (std::fabs(On(pos, axis) - On(m_end, axis)) > 1) {
        _enableUpdate = true;
        auto* item = best->gameObject().GetComponent<CenterViewItem>();
        m_currentPage = item ? item->index : best->GetSiblingIndex();
        onPageChange.Invoke();
        if (auto* ind = pageIndicator.get()) ind->ShowPage(m_currentPage);
    }
}

void CenterView::LateUpdate() {
    // During a drag the base class moves the content; the glide waits until the release.
    if (m_drag) {
        ScrollRect::LateUpdate();
        ScaleItems();
        return;
    }
    auto* c = content.get();
    const int axis = Axis();
    if (!_enableUpdate || !c || axis < 0) return;
    const engine::Vec2 pos = c->anchoredPosition();
    // Each frame covers the share `pageDamp` of what is left: at 0.5, 100 units become 50, then
    // 25. Such steps keep shrinking, so the last unit is closed by a jump.
    if (std::fabs(On(pos, axis) - On(m_end, axis)) > 1) {
        c->setAnchoredPosition(engine::Vec2::Lerp(pos, m_end, pageDamp));
    } else {
        c->setAnchoredPosition(m_end);
        // Cleared before the event, so that a listener calling GotoPage starts a new glide which
        // is not switched off again here.
        _enableUpdate = false;
        onScrollOver.Invoke();
    }
    ScaleItems();
}

engine::RectTransform* CenterView::FindItemByIndex(int index) const {
    for (auto* k : Children())
        if (auto* item = k->gameObject().GetComponent<CenterViewItem>(); item && item->index == index) return k;
    return nullptr;
}

// Sets the goal and leaves the movement to LateUpdate. Without `anim` the content jumps there
// within the call, and onScrollOver is not raised for it.
void CenterView::GotoPage(int pageIndex, bool anim) {
    if (pageIndex == m_currentPage) return;
    m_currentPage = pageIndex;
    auto* item = FindItemByIndex(pageIndex);
    if (!item) return;
    m_centerItem = item;
    m_end = item->anchoredPosition() * -1.f;
    _enableUpdate = true;
    onPageChange.Invoke();
    if (auto* ind = pageIndicator.get()) ind->ShowPage(pageIndex);
    if (!anim) {
        _enableUpdate = false;
        if (auto* c = content.get()) c->setAnchoredPosition(m_end);
        ScaleItems();
    }
}

void CenterView::NextPage() {
    // `m_totalPage` is itself a valid page, so with five items this steps from 3 to 4 and then
    // stops.
    if (m_currentPage < m_totalPage) GotoPage(m_currentPage + 1, true);
}

void CenterView::PrevPage() {
    if (m_currentPage > 0) GotoPage(m_currentPage - 1, true);
}
