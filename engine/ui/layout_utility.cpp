/*
 * Works out the sizes a rectangle asks for from the enabled layout elements on its object. The
 * axis versions choose width or height, and these pass a getter to Property, which picks the
 * winning value. Nothing is cached, so elements must have computed their inputs before they are
 * asked.
 */
#include "engine/ui/layout_utility.h"

#include <functional>

#include "engine/core/core.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace LayoutUtility {

namespace {
// Values 50 and 80 at priority 0 give 80; adding 30 at priority 1 gives 30, as priority comes
// before size.
float Property(const RectTransform& rt, const std::function<float(const ILayoutElement&)>& get, float fallback) {
    float best = fallback;
    // Starts far below ordinary priorities, so a set value replaces the fallback even at a
    // negative priority.
    int bestPriority = -1 << 30;
    for (auto& c : rt.gameObject().components()) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e) continue;
        float v = get(*e);
        // Checked before the priority, so an unset value does not hide one from a lower element.
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > bestPriority) {
            best = v;
            bestPriority = p;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}
}  // namespace

float GetMinSize(const RectTransform& rt, int axis) { return axis == 0 ? GetMinWidth(rt) : GetMinHeight(rt); }
float GetPreferredSize(const RectTransform& rt, int axis) {
    return axis == 0 ? GetPreferredWidth(rt) : GetPreferredHeight(rt);
}
float GetFlexibleSize(const RectTransform& rt, int axis) {
    return axis == 0 ? GetFlexibleWidth(rt) : GetFlexibleHeight(rt);
}
float GetMinWidth(const RectTransform& rt) { return Property(rt, [](auto& e) { return e.minWidth(); }, 0); }
float GetPreferredWidth(const RectTransform& rt) {
    // The two values can come from different elements: a minimum of 100 with a preferred 60 gives
    // 100.
    return std::max(GetMinWidth(rt), Property(rt, [](auto& e) { return e.preferredWidth(); }, 0));
}
float GetFlexibleWidth(const RectTransform& rt) { return Property(rt, [](auto& e) { return e.flexibleWidth(); }, 0); }
float GetMinHeight(const RectTransform& rt) { return Property(rt, [](auto& e) { return e.minHeight(); }, 0); }
float GetPreferredHeight(const RectTransform& rt) {
    return std::max(GetMinHeight(rt), Property(rt, [](auto& e) { return e.preferredHeight(); }, 0));
}
float GetFlexibleHeight(const RectTransform& rt) { return Property(rt, [](auto& e) { return e.flexibleHeight(); }, 0); }

}  // namespace LayoutUtility
}  // namespace engine
