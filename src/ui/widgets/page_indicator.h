// PageIndicator: a row of dots, one per page, centred on the indicator; the dot of the
// page shown uses `selectedState`. A tapped dot asks its pager (an IPage) for its page.
#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_behaviour.h"
#include "src/ui/widgets/i_page.h"

namespace engine {
class Sprite;
class Material;
class PointerEventData;
class SceneObject;
}  // namespace engine

class PageIndicator : public engine::UIBehaviour {
public:
    std::shared_ptr<engine::Sprite> defaultState;
    std::shared_ptr<engine::Sprite> selectedState;
    bool interactive = true;
    float space = 0;
    engine::Color color = engine::Color::white();
    std::shared_ptr<engine::Material> material;

    // The pager a tapped dot drives (write only). It must be a component.
    void setIPage(IPage& page);

    // Adds `count` dots (earlier dots stay); nothing without both sprites.
    void Build(int count);
    void ShowPage(int pageIndex);
    // Removes every dot at once (they are destroyed at the end of the frame).
    void Clear();
    void OnPageItemClick(engine::SceneObject& item, engine::PointerEventData& e);

    int prevPage() const { return m_prevPage; }
    engine::Vec2 itemSize() const { return {m_PageItemWidth, m_PageItemHeight}; }

private:
    IPage* pager() const;
    void SetDot(int index, const std::shared_ptr<engine::Sprite>& sprite);

    float m_PageItemWidth = 0, m_PageItemHeight = 0;
    int m_prevPage = 0;
    engine::Ref<engine::Component> m_IPage;
};
