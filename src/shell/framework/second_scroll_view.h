// SecondScrollView: the left item bar of the level UI. Its close button hides both item
// bars of the current page's UI; its "Mask" child dims the scene while the bar is used.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
class UIImage;
}  // namespace engine

class SecondScrollView : public engine::Component {
public:
    engine::Ref<engine::SceneObject> closeBtn;  // set in the scene

    void Start() override;
    // Bound to the close button in the scene.
    void OnCloseClick();
    void Show(float delay);
    void Hide();
    // Called on every left icon tap; nothing to animate.
    void CloseBtnAnimation() {}

    engine::UIImage* maskImage() const { return _maskImage.get(); }

    static void Messages(engine::MessageTable& t) { t.on("OnCloseClick", &SecondScrollView::OnCloseClick); }

private:
    engine::Ref<engine::UIImage> _maskImage;
};
