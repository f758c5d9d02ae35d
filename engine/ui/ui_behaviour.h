// UIBehaviour: base of the UI toolkit's components. The toolkit calls these hooks when
// the object's rectangle changes size or place, when the canvas above it changes and
// when a canvas group above it changes.
#pragma once
#include "engine/core/component.h"

namespace engine {

class RectTransform;
class SceneObject;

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
