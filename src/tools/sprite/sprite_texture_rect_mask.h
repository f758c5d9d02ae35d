// SpriteTextureRectMask: a texture rectangle ("_ClipRect") and a mask rectangle
// ("_ClipRect2", world corners) written into the materials after every frame, plus the
// mask picture ("_MaskTex") when one is set. With isTextureMask the texture rectangle
// is written as position and size (x * scale + position, ..., width * scale, ...),
// ignoring rotation; without it, as world corners; "_IsTextureMask" tells the shader
// "Glacimo/SpriteTextureRectMask" (given to plain sprite materials at start) which form
// it reads. The mask picture is laid over the texture rectangle.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

class SpriteTextureRectMask : public engine::Component {
public:
    engine::Rect maskSize{0, 0, 1, 1};
    engine::Rect textureSize{0, 0, 1, 1};
    std::vector<std::shared_ptr<engine::Material>> maskMaterials;
    bool isTextureMask = false;
    engine::Vec4 m_TextureRect;
    engine::Vec4 m_rect;
    std::shared_ptr<engine::Texture> maskTexture;

    void UpdateClip();
    void Start() override;
    void LateUpdate() override { UpdateClip(); }
};
