// CenterView: a carousel scroll view that always comes to rest with one item exactly in
// its middle. On release it picks the item nearest to where the content is heading and
// glides it in (`pageDamp` of the way per frame). Items are scaled by their distance
// from the centre and re-stacked so bigger ones draw on top. Tapping the centred item
// raises onSelect; tapping another can bring it to the centre (clickItemToCenter).
// Works along x when `horizontal` is set (also with both flags), else along y.
#pragma once
#include <vector>

#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "src/ui/widgets/i_page.h"
#include "src/ui/widgets/page_indicator.h"


class CenterViewItem : public engine::Component, public engine::IPointerClickHandler {
public:
    int index = 0;
    bool clickToCenter = false;
    void OnPointerClick(engine::PointerEventData& e) override;
    bool operator<(const CenterViewItem& o) const { return index < o.index; }
};

class CenterView : public engine::ScrollRect, public IPage, public engine::IPointerUpHandler {
public:
    // Sorting record of one content child, ordered by its x scale times 100.
    struct Comp {
        engine::Ref<engine::RectTransform> rect;
        bool operator<(const Comp& o) const;
    };

    engine::Ref<PageIndicator> pageIndicator;
    float pageDamp = 0.2f;
    float maxScale = 1;
    float minScale = 0.2f;
    bool clickItemToCenter = false;
    bool autoInit = true;
    engine::Event<> onScrollOver;
    engine::Event<> onPageChange;
    engine::Event<> onSelect;

    int totalPage() const { return m_totalPage; }
    int currentPage() const { return m_currentPage; }
    engine::RectTransform* CenterItem() const { return m_centerItem.get(); }
    bool gliding() const { return _enableUpdate; }
    engine::Vec2 endPosition() const { return m_end; }

    CenterView& Init();
    void GotoPage(int pageIndex, bool anim = true);
    void ShowPage(int index) override { GotoPage(index, true); }
    void NextPage();
    void PrevPage();
    bool HasNextPage() const { return m_currentPage < m_totalPage; }
    bool HasPrevPage() const { return m_currentPage > 0; }
    engine::RectTransform* FindItemByIndex(int index) const;
    // Scales every item by its distance from the centre and re-stacks them.
    void ScaleItems();

    void Rebuild(engine::CanvasUpdate executing) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnScroll(engine::PointerEventData&) override {}
    void LateUpdate() override;
    void OnPointerUp(engine::PointerEventData& e) override { OnEndDrag(e); }

private:
    int Axis() const { return horizontal ? 0 : (vertical ? 1 : -1); }
    bool Accepts(const engine::PointerEventData& e) const;
    std::vector<engine::RectTransform*> Children() const;

    bool m_drag = false;
    engine::Vec2 m_end;
    float m_dragTime = 0;
    int m_totalPage = 0;
    int m_currentPage = 0;
    bool _enableUpdate = false;
    engine::Vec2 m_contentPos;
    std::vector<Comp> m_all;
    engine::Ref<engine::RectTransform> m_centerItem;
};
