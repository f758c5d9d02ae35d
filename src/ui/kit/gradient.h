// Gradient: a mesh effect that colours a UI graphic's vertices from bottomColor (lowest
// vertex) to topColor (highest) by height, replacing the graphic's own vertex colours.
// A flat mesh (one height) takes bottomColor.
#pragma once
#include "engine/core/math.h"
#include "engine/ui/base_mesh_effect.h"

class Gradient : public engine::BaseMeshEffect {
public:
    engine::Color32 topColor{255, 255, 255, 255};
    engine::Color32 bottomColor{0, 0, 0, 255};

    void ModifyMesh(engine::VertexHelper& vh) override;
};
