/*
 * Measures the children of a group and places them in a row or a column. For each axis,
 * CalcAlongAxis combines the child sizes into totals, and SetChildrenAlongAxis reads these totals
 * to share out the group's actual size, so measuring must come first. Changes of settings go
 * through SetDirty, which queues a rebuild. Enabled groups also stand in a shared list, and a hook
 * before layout polls them for changes in their children.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/core/core.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
std::vector<Ref<LayoutGroup>>& Groups() {
    static std::vector<Ref<LayoutGroup>> g;
    return g;
}
// Registers at static initialization: a reset empties the list, and the hook drops dead references
// before it polls.
const bool kRegistered = (Engine::OnReset([] { Groups().clear(); }),
                          CanvasUpdateRegistry::AddPassHook(CanvasPassPoint::BeforeLayout, 0,
                                                            [] {
                                                                std::erase_if(Groups(), [](auto& r) { return !r; });
                                                                // Enabling or disabling a group edits Groups(), so
                                                                // the loop walks a copy and checks each reference
                                                                // again.
                                                                auto copy = Groups();
                                                                for (auto& g : copy)
                                                                    if (LayoutGroup* p = g.get()) p->PollChildren();
                                                            }),
                          true);

// The old hash is shifted into each step, so order counts: swapping two siblings changes the
// result.
void HashMix(size_t& h, size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
// Takes the exact bit pattern, so a size change of a fraction is noticed too, which a cast to an
// integer would lose.
size_t FloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}
}  // namespace

void LayoutGroup::OnEnable() {
    Groups().emplace_back(this);
    SetDirty();
}
void LayoutGroup::OnDisable() {
    // Dead references are swept out along with this group.
    std::erase_if(Groups(), [this](auto& r) { return !r || r.get() == this; });
    // Marks directly, since the enabled check in SetDirty could drop the request of a group that
    // is going off.
    if (alive()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}
void LayoutGroup::OnRectTransformDimensionsChange() {
    // The layout itself changes sizes while it runs; reacting to that would queue the group again.
    if (isActiveAndEnabled() && !CanvasUpdateRegistry::IsRebuildingLayout()) SetDirty();
}

void LayoutGroup::SetDirty() {
    if (!alive() || !isActiveAndEnabled()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Hashes the child count and, per child, the instance id, its own active flag and, for rectangles,
// sizeDelta. Positions are not part of the hash, so moving a child by hand does not mark the
// group.
void LayoutGroup::PollChildren() {
    size_t h = 0;
    Transform& t = transform();
    HashMix(h, static_cast<size_t>(t.childCount()));
    for (int i = 0; i < t.childCount(); ++i) {
        Transform* c = t.GetChild(i);
        HashMix(h, static_cast<size_t>(c->GetInstanceID()));
        HashMix(h, c->gameObject().activeSelf() ? 1 : 2);
        if (auto* rt = dynamic_cast<RectTransform*>(c)) {
            HashMix(h, FloatBits(rt->sizeDelta().x));
            HashMix(h, FloatBits(rt->sizeDelta().y));
        }
    }
    if (h != signature_) {
        // Stored before marking, so the same change is not reported again by the next poll.
        signature_ = h;
        SetDirty();
    }
}

void LayoutGroup::setPadding(RectOffset p) {
    padding_ = p;
    SetDirty();
}
void LayoutGroup::setChildAlignment(TextAnchor a) {
    childAlignment_ = a;
    SetDirty();
}

// Collects in sibling order the children that take part in the layout. The raw pointers own
// nothing, so the list is built anew for each use.
std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto* rt = dynamic_cast<RectTransform*>(t.GetChild(i));
        if (!rt || !rt->gameObject().activeInHierarchy()) continue;
        bool ignore = false;
        // One enabled component that asks to be ignored is enough to leave the child out.
        for (auto& c : rt->gameObject().components())
            if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get()); ig && c->isActiveAndEnabled() && ig->ignoreLayout())
                ignore = true;
        if (!ignore) out.push_back(rt);
    }
    return out;
}

// The base measures nothing; derived groups store their totals through SetLayoutInputForAxis.
void LayoutGroup::CalculateLayoutInputHorizontal() {}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// Reads the anchor as a 3 by 3 grid counted row by row and returns 0, 0.5 or 1. Value 5 gives 5 %
// 3 = 2, so 1 horizontally, and 5 / 3 = 1, so 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    if (axis == 0) return (a % 3) * 0.5f;
    return (a / 3) * 0.5f;
}

// Returns where the content starts, measured from the left or top edge. With width 200, left and
// right padding 10, content 80 and alignment 0.5, the surplus is 100 and the start is 10 + 50 =
// 60. A negative surplus is aligned the same way, so centred content overflows evenly on both
// sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    Rect r = rectTransform().rect();
    float available = axis == 0 ? r.width : r.height;
    float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
    float size = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    SetChildAlongAxis(child, axis, pos, size);
}

// Positions count from the left or top edge, so vertical positions grow downwards.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// ------------------------------------------------------------- horizontal / vertical

void HorizontalOrVerticalLayoutGroup::setSpacing(float s) {
    spacing_ = s;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool control, bool forceExpand,
                                                    float& min, float& pref, float& flex) const {
    if (!control) {
        // A size the group does not control is fixed: minimum and preferred are equal, so
        // interpolating between them changes nothing.
        min = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        pref = min;
        flex = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        pref = LayoutUtility::GetPreferredSize(child, axis);
        flex = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises the weight to at least 1, while a child with weight 3 still gets three times the
    // share.
    if (forceExpand) flex = std::max(flex, 1.f);
}

// Along the direction of the group the child sizes are summed; across it the largest child
// decides. Padding is included in the minimum and preferred totals, but not in the flexible one.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding_.horizontal() : padding_.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPref = combinedPadding, totalFlex = 0;
    // True when the axis runs across the direction of the group: a column on axis 0 gives true ^
    // false = true, on axis 1 true ^ true = false.
    bool alongOther = isVertical ^ (axis == 1);
    auto children = rectChildren();
    for (RectTransform* c : children) {
        float min, pref, flex;
        GetChildSizes(*c, axis, control, expand, min, pref, flex);
        if (alongOther) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPref = std::max(pref + combinedPadding, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            totalMin += min + spacing_;
            totalPref += pref + spacing_;
            totalFlex += flex;
        }
    }
    // Each child added one spacing, and the last is taken off: three children of 50 at spacing 10
    // give 180 - 10 = 170 plus padding. An empty group has none to remove.
    if (!alongOther && !children.empty()) {
        totalMin -= spacing_;
        totalPref -= spacing_;
    }
    totalPref = std::max(totalMin, totalPref);
    SetLayoutInputForAxis(totalMin, totalPref, totalFlex, axis);
}

// Places the children from the totals that CalcAlongAxis stored for the same axis. Child sizes are
// read again here, so both steps must see the same control and expand flags.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Rect r = rectTransform().rect();
    float size = axis == 0 ? r.width : r.height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOther = isVertical ^ (axis == 1);
    auto children = rectChildren();
    // Only the local list is reversed; the sibling order stays.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    if (alongOther) {
        float inner = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (RectTransform* c : children) {
            float min, pref, flex;
            GetChildSizes(*c, axis, control, expand, min, pref, flex);
            // A flexible child fills the inner size, others stop at their preferred size, and none
            // goes below its minimum. With inner 100, minimum 20 and preferred 60, the result is
            // 60, or 100 if flexible.
            float required = Mathf::Clamp(inner, min, flex > 0 ? size : pref);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*c, axis, start, required);
            } else {
                float own = axis == 0 ? c->sizeDelta().x : c->sizeDelta().y;
                // The child keeps its own size and is aligned within its slot: 40 in a slot of 100
                // at 0.5 moves by 30.
                SetChildAlongAxis(*c, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexMul = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    // Space beyond the preferred total either shifts the whole block or goes to the flexible
    // children by weight: a surplus of 60 over a total weight of 3 gives 20 per unit. Padding is
    // subtracted for GetStartOffset because that adds it again.
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding_.horizontal() : padding_.vertical()));
        else
            flexMul = surplus / GetTotalFlexibleSize(axis);
    }
    float lerp = 0;
    // Below the preferred total, children grow from minimum to preferred by one shared fraction.
    // Totals of 100 and 200 with size 150 give 0.5, so a child with 20 and 60 gets 40. The test
    // avoids dividing by zero when the totals are equal.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        lerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* c : children) {
        float min, pref, flex;
        GetChildSizes(*c, axis, control, expand, min, pref, flex);
        float childSize = Mathf::LerpUnclamped(min, pref, lerp) + flex * flexMul;
        if (control) {
            SetChildAlongAxis(*c, axis, pos, childSize);
        } else {
            float own = axis == 0 ? c->sizeDelta().x : c->sizeDelta().y;
            SetChildAlongAxis(*c, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child does not
        // shift its neighbours.
        pos += childSize + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() { CalcAlongAxis(0, false); }
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() { CalcAlongAxis(0, true); }
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace engine
