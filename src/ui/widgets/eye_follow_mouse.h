// EyeFollowMouse: a cartoon eye that leans toward the held pointer inside a small box
// around its rest position, and springs back when the pointer is released.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

class EyeFollowMouse : public engine::Component {
public:
    float radiusX = 1, radiusY = 1;  // half-size of the box, in the parent's units
    float followDamp = 2;
    float backDamp = 10;
    engine::Vec3 m_Pos;  // rest position (local)
    float m_MinX = 0, m_MinY = 0, m_MaxX = 0, m_MaxY = 0;

    void Start() override;
    void Update() override;
    void UpdateData();
};
