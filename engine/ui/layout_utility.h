// Layout sizes of a rectangle from its layout elements: the element with the highest
// layoutPriority that sets a value (>= 0) wins; ties take the larger value.
#pragma once

namespace engine {

class RectTransform;

namespace LayoutUtility {
float GetMinSize(const RectTransform& rt, int axis);
float GetPreferredSize(const RectTransform& rt, int axis);  // at least the minimum
float GetFlexibleSize(const RectTransform& rt, int axis);
float GetMinWidth(const RectTransform& rt);
float GetPreferredWidth(const RectTransform& rt);
float GetFlexibleWidth(const RectTransform& rt);
float GetMinHeight(const RectTransform& rt);
float GetPreferredHeight(const RectTransform& rt);
float GetFlexibleHeight(const RectTransform& rt);
}  // namespace LayoutUtility

}  // namespace engine
