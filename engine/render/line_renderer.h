// LineRenderer: a polyline of `positions` drawn as a flat band in the XY plane, its
// width and colour interpolated from start to end along its length. Joints are
// mitred (limited to twice the width).
#pragma once
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;  // false: positions are in the object's local space
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }
    void SetPosition(int i, Vec3 p);
    Vec3 GetPosition(int i) const;
    void SetPositions(std::vector<Vec3> ps) { positions = std::move(ps); }

    Bounds bounds() const override;
    void Emit(DrawList& out, const RenderView& view) override;
    // The band's vertices as a triangle strip (world space), for tests and tools.
    std::vector<Vertex> BuildStrip() const;
};

}  // namespace engine
