// SpriteMask: rectangular clipping of world sprites through their materials. The
// rectangle `maskSize` (x, y, width, height in the object's local units) is turned into
// world corners (xMin, yMin, xMax, yMax: the two corners transformed as points, so a
// rotation turns them) and written as "_MaskClip" into every material of the list.
// Recomputed at start, after every frame's updates while updateAlways is set, and on
// UpdateClip(). The materials draw with "Glacimo/SpriteMask" (a plain sprite material
// is switched to it at start), which discards what lies outside the rectangle.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/material.h"

namespace sprite_mask_detail {
// (x, y, w, h) in `t`'s local space as world corners (first.x, first.y, second.x, second.y).
engine::Vec4 WorldCorners(const engine::Transform& t, const engine::Rect& r);
// Makes sure each material draws with a shader that reads `property`: a material of the
// plain sprite shader (same look) is switched to `maskShader`; the engine's shared
// default material, or one of another shader that cannot clip, is left and logged.
void UseMaskShader(std::vector<std::shared_ptr<engine::Material>>& materials, const std::string& property,
                   const std::string& maskShader, const engine::Component& owner);
}  // namespace sprite_mask_detail

class SpriteMask : public engine::Component {
public:
    engine::Rect maskSize{0, 0, 1, 1};
    std::vector<std::shared_ptr<engine::Material>> maskMaterials;
    bool isTextureMask = false;  // kept for scenes; this mask does not read it
    bool updateAlways = true;
    engine::Vec4 m_ClipRect;

    void UpdateClip();
    void Start() override;
    void LateUpdate() override {
        if (updateAlways) UpdateClip();
    }
};
