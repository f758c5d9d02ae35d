/*
 * Builds a centred row of child images and marks one of them by swapping its sprite. A dot's place
 * among the children is its page number, both when a sprite is swapped and when a tap is passed to
 * the pager, so the dots must be the first children. A tap does not move the mark itself: the
 * pager is expected to call ShowPage here once it has changed page.
 */
#include "src/ui/widgets/page_indicator.h"

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/ui/widgets/event_trigger_listener.h"

void PageIndicator::setIPage(IPage& page) {
    auto* c = dynamic_cast<engine::Component*>(&page);
    if (!c) engine::Log::Warning("PageIndicator: a pager must be a component");
    m_IPage = engine::Ref<engine::Component>(c);
}

IPage* PageIndicator::pager() const { return dynamic_cast<IPage*>(m_IPage.get()); }

void PageIndicator::Build(int count) {
    if (!defaultState || !selectedState) return;
    engine::Vec3 size = defaultState->bounds().size() * 100.f;
    m_PageItemWidth = size.x;
    m_PageItemHeight = size.y;
    float pitch = m_PageItemWidth + space;
    for (int i = 0; i < count; ++i) {
        auto& go = engine::SceneObject::Create("PageItem", &transform());
        auto& rt = engine::EnsureRectTransform(go);
        auto& img = go.AddComponent<engine::UIImage>();
        img.setColor(color);
        if (interactive) EventTriggerListener::Get(go).OnClick.AddListener(this, &PageIndicator::OnPageItemClick);
        img.setSprite(i == m_prevPage ? selectedState : defaultState);
        if (material) img.setMaterial(material);
        rt.setSizeDelta({m_PageItemWidth, m_PageItemHeight});
        rt.setLocalScale({1, 1, 1});
        // Three dots with a pitch of 30 land at -30, 0 and 30.
        rt.setAnchoredPosition({pitch * i - pitch * (count - 1) / 2.f, 0.f});
    }
}

void PageIndicator::Clear() {
    // Runs backwards because detaching a child shifts the indexes of those after it.
    for (int i = transform().childCount() - 1; i >= 0; --i) {
        engine::Transform* ch = transform().GetChild(i);
        if (ch->gameObject().name() != "PageItem") continue;
        // Detached first, so that a Build in the same frame counts its new dots from index 0.
        ch->SetParent(nullptr, false);
        engine::Destroy(ch->gameObject());
    }
}

void PageIndicator::SetDot(int index, const std::shared_ptr<engine::Sprite>& sprite) {
    if (index < 0 || index >= transform().childCount()) return;
    if (auto* img = transform().GetChild(index)->gameObject().GetComponent<engine::UIImage>()) img->setSprite(sprite);
}

// The page is remembered even if it has no dot yet, and the next Build marks it.
void PageIndicator::ShowPage(int pageIndex) {
    if (pageIndex == m_prevPage) return;
    SetDot(m_prevPage, defaultState);
    SetDot(pageIndex, selectedState);
    m_prevPage = pageIndex;
}

void PageIndicator::OnPageItemClick(engine::SceneObject& item, engine::PointerEventData&) {
    IPage* p = pager();
    if (!p || engine::Input::touchCount() > 1) return;
    p->ShowPage(item.transform().GetSiblingIndex());
}
