// LayoutElement: sizes set by hand for the layout (values < 0: not set), or ignoreLayout
// to leave the parent's layout alone.
#pragma once
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

// Holds layout values set by hand and reports them through the element interface. Each setter
// stores first and then asks for a rebuild, even when the value is unchanged.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignore_; }
    void setIgnoreLayout(bool v) { ignore_ = v; SetDirty(); }
    float minWidth() const override { return v_[0]; }
    float minHeight() const override { return v_[1]; }
    float preferredWidth() const override { return v_[2]; }
    float preferredHeight() const override { return v_[3]; }
    float flexibleWidth() const override { return v_[4]; }
    float flexibleHeight() const override { return v_[5]; }
    int layoutPriority() const override { return priority_; }
    void setMinWidth(float v) { Set(0, v); }
    void setMinHeight(float v) { Set(1, v); }
    void setPreferredWidth(float v) { Set(2, v); }
    void setPreferredHeight(float v) { Set(3, v); }
    void setFlexibleWidth(float v) { Set(4, v); }
    void setFlexibleHeight(float v) { Set(5, v); }
    void setLayoutPriority(int p) { priority_ = p; SetDirty(); }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    // Slots 0 and 1 hold the minimum width and height, 2 and 3 the preferred, 4 and 5 the
    // flexible; the getters above rely on the same numbering.
    void Set(int i, float v) {
        v_[i] = v;
        SetDirty();
    }
    void SetDirty();
    bool ignore_ = false;
    // LayoutUtility skips negative values, so an untouched slot leaves the decision to other
    // elements.
    float v_[6] = {-1, -1, -1, -1, -1, -1};
    // One above the 0 that LayoutGroup reports, so a value set here beats a group on the same
    // object, even when it is smaller.
    int priority_ = 1;
};

}  // namespace engine
