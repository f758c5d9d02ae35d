// BaseMeshEffect: a component that rewrites the mesh of the graphic on its object
// after the graphic built it (in component order).
#pragma once
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Graphic;

class BaseMeshEffect : public UIBehaviour {
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;
    Graphic* graphic() const;
    void OnEnable() override { Dirty(); }
    void OnDisable() override { Dirty(); }

protected:
    void Dirty() const;
};

}  // namespace engine
