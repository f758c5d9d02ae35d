// What a draggable icon expects of the paged bar it sits in: the bar takes over the
// toolkit's drag gesture when the icon does not drag, and snaps back to a page. A paged
// view implements it so the icons inside it can find it with GetComponentInParent.
#pragma once
#include "engine/ui/event_data.h"

class PagingBar {
public:
    virtual ~PagingBar() = default;
    virtual void OnBeginDrag(engine::PointerEventData& e) = 0;
    virtual void OnDrag(engine::PointerEventData& e) = 0;
    virtual void OnEndDrag(engine::PointerEventData& e) = 0;
    virtual int currentPage() const = 0;
    virtual void GotoPage(int page, bool animated) = 0;
};
