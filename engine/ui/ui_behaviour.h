// UIBehaviour: base of the UI toolkit's components. The toolkit calls these hooks when
// the object's rectangle changes size or place, when the canvas above it changes and
// when a canvas group above it changes.
#pragma once
#include "engine/core/component.h"

namespace engine {

class RectTransform;
class SceneObject;

// Kind bits of the toolkit's components (Component::kindBits), read by the per-frame
// draw-list and hit paths in place of RTTI.
namespace UIKind {
constexpr uint32_t Graphic = 1u << 0;
constexpr uint32_t Mask = 1u << 1;
constexpr uint32_t RectMask2D = 1u << 2;
constexpr uint32_t CanvasGroup = 1u << 3;
constexpr uint32_t Canvas = 1u << 4;
constexpr uint32_t DrawListKinds = Graphic | Mask | RectMask2D | CanvasGroup | Canvas;
}  // namespace UIKind

class UIBehaviour : public Component {
public:
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnCanvasHierarchyChanged() {}
    virtual void OnCanvasGroupChanged() {}
    virtual bool IsActive() const { return isActiveAndEnabled(); }
    // The object's rect transform (added by the toolkit's components when missing).
    RectTransform& rectTransform() const;
};

// The object's RectTransform, replacing a plain transform (keeping its pose) when needed.
RectTransform& EnsureRectTransform(SceneObject& obj);

}  // namespace engine
