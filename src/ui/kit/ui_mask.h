// UIMask: hands a world-space clip rectangle (left, bottom, width, height) to a list of
// materials as "_UIClipRect", at start and after every frame's updates; their shader
// cuts what it draws to the rectangle. maskSize is in the object's own units, measured
// from its position; the object's rotation plays no part.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

class UIMask : public engine::Component {
public:
    engine::Rect maskSize{0, 0, 100, 100};
    // Empty slots are skipped.
    std::vector<std::shared_ptr<engine::Material>> maskMaterials;
    engine::Vec4 m_rect{0, 0, 0, 0};

    void Clip();
    void Start() override { Clip(); }
    void LateUpdate() override { Clip(); }
};
