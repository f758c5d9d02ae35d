// LayerClip: shows a juice layer only inside its rectangle. The rectangle `rect`
// (x, y, z, w: left, bottom, right, top; w is the fill level) is given in the frame
// of the mould as it stood when the layer was poured (the layer's parent "Color" then
// stood at `origin`; across, the rectangle is kept centred on that pop); each frame it
// is carried through the parent's present pose onto the world and written to the
// material's "_Rect", so a pop keeps its stripes when it is turned over, shrunk and
// moved after unmoulding.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Material;
}

namespace Level1 {

class LayerClip : public engine::Component {
public:
    engine::Vec4 rect{-2, -2, 2, -1};
    engine::Vec3 origin{0, 0, 0};
    std::shared_ptr<engine::Material> material;

    // The world rectangle the rectangle covers now.
    engine::Vec4 WorldRect() const;
    // Writes it to the material.
    void Apply();
    void LateUpdate() override { Apply(); }
};

}  // namespace Level1
