// ContentSizeFitter: sizes its own rectangle to the minimum or preferred size of its
// layout elements (a layout group, a text), per axis.
#pragma once
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit() const { return fit_[0]; }
    void setHorizontalFit(FitMode m) { fit_[0] = m; SetDirty(); }
    FitMode verticalFit() const { return fit_[1]; }
    void setVerticalFit(FitMode m) { fit_[1] = m; SetDirty(); }

    void SetLayoutHorizontal() override { Handle(0); }
    void SetLayoutVertical() override { Handle(1); }
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void SetDirty();

private:
    void Handle(int axis);
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

// AspectRatioFitter: keeps width / height at aspectRatio: one side drives the other, or
// the rectangle fits inside (FitInParent) or covers (EnvelopeParent) its parent.
class AspectRatioFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    AspectMode aspectMode() const { return mode_; }
    void setAspectMode(AspectMode m) { mode_ = m; UpdateRect(); }
    float aspectRatio() const { return ratio_; }
    void setAspectRatio(float r) { ratio_ = r > 0.001f ? r : 0.001f; UpdateRect(); }

    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
    void OnEnable() override { UpdateRect(); }
    void OnRectTransformDimensionsChange() override { UpdateRect(); }
    void OnTransformParentChanged() override { UpdateRect(); }
    // Also re-applied each frame's update pass, so a resized parent is followed.
    void UpdateRect();

private:
    AspectMode mode_ = AspectMode::None;
    float ratio_ = 1.f;
    bool updating_ = false;
};

}  // namespace engine
