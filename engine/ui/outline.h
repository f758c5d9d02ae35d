// Outline: four shadows at (+-x, +-y) of effectDistance, under the mesh.
#pragma once
#include "engine/ui/shadow.h"

namespace engine {

class Outline : public Shadow {
public:
    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine
