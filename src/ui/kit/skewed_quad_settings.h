#pragma once
// The shape settings shared by USprite and USpritePGUI: pivot, shear and the perspective
// tilt taken from the object's local rotation about x and y. The m_ fields are the wanted
// values (set by the scene or a setter), the __ fields the values last applied to the
// quad; ApplyWantedShape compares them once a frame and marks the vertices dirty.
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"

class SkewedQuadSettings {
public:
    engine::Vec2 m_Pivot{0.5f, 0.5f};
    float m_skewX = 0, m_skewY = 0;
    bool m_RotatePerspective = true;
    float m_PerspectiveRange = 1;

    engine::Vec2 pivot() const { return m_Pivot; }
    void setPivot(engine::Vec2 p);
    float skewX() const { return m_skewX; }
    void setSkewX(float v);
    float skewY() const { return m_skewY; }
    void setSkewY(float v);
    bool rotatePerspective() const { return m_RotatePerspective; }
    void setRotatePerspective(bool v);
    float perspectiveRange() const { return m_PerspectiveRange; }
    void setPerspectiveRange(float v);

protected:
    // Takes the wanted values (and a changed rotation) as applied, marking the vertices
    // dirty when anything changed.
    void ApplyWantedShape(const engine::Transform& t);
    void RememberRotation(const engine::Transform& t);
    // The four corners of a quad of `size` with the applied settings.
    void FillCorners(engine::Mesh& mesh, engine::Vec2 size, const engine::Transform& t) const;

    engine::Vec2 __m_Pivot{0.5f, 0.5f};
    float __skiewX = 0, __skewY = 0;
    bool __RotatePerspective = true;
    float __PerspectiveRange = 1;
    bool m_VertexIsDirty = false;
    float m_RotateX = 0, m_RotateY = 0;
};
