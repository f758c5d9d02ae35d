/*
 * Sizes rectangles from their content or by an aspect ratio, and decides when a hand-set layout
 * element asks for a rebuild. ContentSizeFitter writes the size that LayoutUtility finds for an
 * axis. AspectRatioFitter instead keeps a shared list of fitters, and a hook before layout applies
 * the ratio again to each one that is still enabled. A fitter joins that list in UpdateRect, so it
 * needs one call from elsewhere before the hook can reach it.
 */
#include "engine/core/core.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
std::vector<Ref<AspectRatioFitter>>& Fitters() {
    static std::vector<Ref<AspectRatioFitter>> f;
    return f;
}
// The comma expression runs both registrations during static initialization and yields true. The
// reset callback empties the list, so no fitter is carried over a reset.
const bool kRegistered = (Engine::OnReset([] { Fitters().clear(); }),
                          CanvasUpdateRegistry::AddPassHook(CanvasPassPoint::BeforeLayout, 10,
                                                            [] {
                                                                std::erase_if(Fitters(), [](auto& r) { return !r; });
                                                                // UpdateRect can append to Fitters(), which would
                                                                // invalidate iterators, so a copy is walked.
                                                                auto copy = Fitters();
                                                                for (auto& f : copy)
                                                                    if (auto* p = f.get(); p && p->isActiveAndEnabled())
                                                                        p->UpdateRect();
                                                            }),
                          true);
}  // namespace

void LayoutElement::SetDirty() {
    if (alive() && isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::SetDirty() {
    // Requests during a layout rebuild are dropped, so that sizes written by the layout do not
    // queue it again.
    if (alive() && isActiveAndEnabled() && !CanvasUpdateRegistry::IsRebuildingLayout())
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::OnDisable() {
    // There is no enabled check here, unlike in SetDirty, because the layout has to be redone
    // without this fitter.
    if (alive()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::Handle(int axis) {
    FitMode m = fit_[axis];
    if (m == FitMode::Unconstrained) return;
    RectTransform& rt = rectTransform();
    float size = m == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void AspectRatioFitter::UpdateRect() {
    // updating_ turns a nested call, made while the setters below run, into a no-op.
    if (updating_ || !alive() || !isActiveAndEnabled()) return;
    if (std::find(Fitters().begin(), Fitters().end(), Ref<AspectRatioFitter>(this)) == Fitters().end())
        Fitters().emplace_back(this);
    updating_ = true;
    RectTransform& rt = rectTransform();
    auto* parent = dynamic_cast<RectTransform*>(rt.parent());
    // Without a parent rectangle the size is zero, and both parent modes then end with a zero
    // sizeDelta.
    Vec2 parentSize = parent ? parent->rect().size() : Vec2{};
    switch (mode_) {
    case AspectMode::None:
        break;
    case AspectMode::WidthControlsHeight:
        rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt.rect().width / ratio_);
        break;
    case AspectMode::HeightControlsWidth:
        rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rt.rect().height * ratio_);
        break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        Vec2 target{parentSize.x, parentSize.y};
        // Tells whether the width is kept and the height derived. For a 200x100 parent and ratio
        // 1, 100 < 200 is true: fitting flips it to false and gives 100x100, enveloping keeps it
        // and gives 200x200.
        bool widthLimits = (parentSize.y * ratio_ < parentSize.x) ^ (mode_ == AspectMode::FitInParent);
        if (widthLimits) target.y = parentSize.x / ratio_;
        else target.x = parentSize.y * ratio_;
        // With the anchors stretched over the parent, sizeDelta is the difference from the
        // parent's size: 100x100 in 200x100 gives (-100, 0).
        Vec2 sd{target.x - parentSize.x, target.y - parentSize.y};
        // The hook comes here repeatedly, so each setter is called only for a value that differs.
        if (!(rt.anchorMin() == Vec2{})) rt.setAnchorMin({});
        if (!(rt.anchorMax() == Vec2::one())) rt.setAnchorMax(Vec2::one());
        if (!(rt.anchoredPosition() == Vec2{})) rt.setAnchoredPosition({});
        if (!(rt.sizeDelta() == sd)) rt.setSizeDelta(sd);
        break;
    }
    }
    updating_ = false;
}

}  // namespace engine
