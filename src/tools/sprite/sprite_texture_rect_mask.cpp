/*
 * Computes a texture rectangle and a mask rectangle from the object's transform and writes both to
 * each material. Start settles the shaders before the first write, taking a material that already
 * has "_ClipRect2" as fit for use.
 */
#include "src/tools/sprite/sprite_texture_rect_mask.h"

#include "src/tools/sprite/sprite_mask.h"

void SpriteTextureRectMask::Start() {
    sprite_mask_detail::UseMaskShader(maskMaterials, "_ClipRect2", "Glacimo/SpriteTextureRectMask", *this);
    UpdateClip();
}

void SpriteTextureRectMask::UpdateClip() {
    if (maskMaterials.empty()) return;
    const engine::Transform& t = transform();
    if (isTextureMask) {
        engine::Vec3 s = t.lossyScale(), p = t.position();
        // Position and size form: textureSize x 1 and width 3, with scale 2 and position x 5, give
        // x 7 and width 6.
        m_TextureRect = {textureSize.x * s.x + p.x, textureSize.y * s.y + p.y, textureSize.width * s.x,
                         textureSize.height * s.y};
    } else {
        m_TextureRect = sprite_mask_detail::WorldCorners(t, textureSize);
    }
    m_rect = sprite_mask_detail::WorldCorners(t, maskSize);
    for (auto& m : maskMaterials) {
        if (!m) continue;
        m->SetVector("_ClipRect", m_TextureRect);
        m->SetVector("_ClipRect2", m_rect);
        m->SetFloat("_IsTextureMask", isTextureMask ? 1.f : 0.f);
        if (maskTexture) m->SetTexture("_MaskTex", maskTexture);
    }
}
