// Shadow: draws a copy of the mesh under it, offset by effectDistance, in effectColor
// (its alpha multiplied by the vertex alpha when useGraphicAlpha).
#pragma once
#include "engine/ui/base_mesh_effect.h"

namespace engine {

class Shadow : public BaseMeshEffect {
public:
    Color effectColor() const { return effectColor_; }
    void setEffectColor(Color c);
    Vec2 effectDistance() const { return effectDistance_; }
    void setEffectDistance(Vec2 d);
    bool useGraphicAlpha = true;

    void ModifyMesh(VertexHelper& vh) override;

protected:
    // Appends shadowed copies of stream[start, end) offset by (x, y) and recoloured.
    void ApplyShadow(std::vector<UIVertex>& stream, Color c, size_t start, size_t end, float x, float y) const;

    Color effectColor_{0, 0, 0, 0.5f};
    Vec2 effectDistance_{1, -1};
};

}  // namespace engine
