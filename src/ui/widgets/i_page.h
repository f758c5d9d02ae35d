// IPage: something that can be asked to show one of its pages (a paged bar, a centring
// list). The page indicator drives its pager only through this.
#pragma once

class IPage {
public:
    virtual ~IPage() = default;
    virtual void ShowPage(int index) = 0;
};
