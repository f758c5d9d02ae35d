/*
 * Turns a rectangle in an object's local units into two world corners and hands them to the mask
 * materials. Start first moves plain sprite materials to a clipping shader and then pushes the
 * first rectangle. Later pushes go through UpdateClip alone, so a material listed after Start gets
 * the vector but no shader change.
 */
#include "src/tools/sprite/sprite_mask.h"

#include "engine/core/log.h"
#include "engine/render/shader.h"

namespace sprite_mask_detail {

// With t unrotated at (5, 3) and scaled by 2, the rectangle (0, 0, 2, 1) gives (5, 3, 9, 5).
engine::Vec4 WorldCorners(const engine::Transform& t, const engine::Rect& r) {
    engine::Mat4 m = engine::Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
    engine::Vec3 a = m.MultiplyPoint({r.x, r.y, 0});
    engine::Vec3 b = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
    return {a.x, a.y, b.x, b.y};
}

void UseMaskShader(std::vector<std::shared_ptr<engine::Material>>& materials, const std::string& property,
                   const std::string& maskShader, const engine::Component& owner) {
    for (auto& m : materials) {
        if (!m || !m->shader() || m->shader()->HasProperty(property)) continue;
        // The default sprite material is shared, so a new shader on it would reach every sprite
        // drawn with it.
        if (m->shader()->name() == "Sprites/Default" && m != engine::Material::DefaultSprite()) {
            if (auto s = engine::Shader::Find(maskShader)) m->setShader(s);
            continue;
        }
        engine::Log::Warning(owner.gameObject().name() + ": mask material '" + m->name() + "' (shader " +
                             m->shader()->name() + ") cannot clip; give it the shader " + maskShader);
    }
}

}  // namespace sprite_mask_detail

void SpriteMask::Start() {
    sprite_mask_detail::UseMaskShader(maskMaterials, "_MaskClip", "Glacimo/SpriteMask", *this);
    UpdateClip();
}

void SpriteMask::UpdateClip() {
    if (maskMaterials.empty()) return;
    m_ClipRect = sprite_mask_detail::WorldCorners(transform(), maskSize);
    for (auto& m : maskMaterials)
        if (m) m->SetVector("_MaskClip", m_ClipRect);
}
