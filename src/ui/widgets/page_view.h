// PageView: a scroll view whose content children are pages. A flick (more than 50 px
// in under 0.2 s) or a drag of more than half the view moves exactly one page; the
// content then glides onto that page, covering `pageDamp` of the remaining way each
// frame. Pages along x when `horizontal` is set (also with both flags), else along y.
// The target position of page k is minus the anchored position of content child k.
//
// Tool icons forward the drags that do not become tool drags to the page view above
// them (OnBeginDrag / OnDrag / OnEndDrag), and call GotoPage(currentPage, true) when a
// gesture turns into a tool drag, which cancels the paging drag and glides back.
#pragma once
#include <optional>

#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "src/ui/widgets/i_page.h"

class PageIndicator;

class PageView : public engine::ScrollRect,
                 public IPage,
                 public engine::IPointerUpHandler,
                 public engine::IPointerExitHandler {
public:
    engine::Ref<PageIndicator> pageIndicator;
    float pageDamp = 0.2f;
    bool dragEnableOutSide = true;
    bool autoInit = true;
    engine::Event<> onScrollOver;
    engine::Event<> onPageChange;

    int currentPage() const { return m_currentPage; }
    // Index of the last page (content child count - 1).
    int totalPage() const { return m_totalPage; }

    // Lays the view out: counts the pages and puts the content on the current page (the
    // first one for a new view); `page` is not used. Runs after every layout pass of the
    // view when `autoInit` is set.
    PageView& Init(int page = 0);
    void GotoPage(int pageIndex, bool anim);
    void NextPage();
    void PrevPage();
    bool HasNextPage() const { return m_currentPage < m_totalPage; }
    bool HasPrevPage() const { return m_currentPage > 0; }

    void Rebuild(engine::CanvasUpdate executing) override;
    void OnScroll(engine::PointerEventData&) override {}
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void LateUpdate() override;
    virtual void OnPointerUp(engine::PointerEventData& e) override { OnEndDrag(e); }
    virtual void OnPointerExit(engine::PointerEventData&) override { m_isIn = false; }
    virtual void ShowPage(int index) override { GotoPage(index, true); }
    void OnApplicationFocus(bool focused) override;

    // State, readable for tests and tools.
    bool pagingDrag() const { return m_drag; }
    bool gliding() const { return _enableUpdate; }
    engine::Vec2 endPosition() const { return m_end; }

protected:
    // 0: x, 1: y, -1: neither flag set.
    int PagingAxis() const { return horizontal ? 0 : (vertical ? 1 : -1); }
    bool TakesHits() const;
    engine::Vec2 PagePosition(int index) const;

    float m_dragTime = 0;
    bool m_drag = false;
    engine::Vec2 m_end;
    int m_totalPage = 0;
    int m_currentPage = 0;
    bool _enableUpdate = false;
    engine::Vec2 m_contentPos;
    std::optional<engine::PointerEventData> m_dragEventData;
    bool m_isIn = false;
};
