// A component that can refuse UI hits at a screen point for its object and everything
// below it (images by alpha, masks by their shape, canvas groups, custom filters).
#pragma once
#include "engine/core/math.h"

namespace engine {

class Camera;

class CanvasRaycastFilter {
public:
    virtual ~CanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vec2 screen, const Camera* eventCamera) const = 0;
};

}  // namespace engine
