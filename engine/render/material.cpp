/*
 * Stores property overrides on top of a shader and resolves reads in two steps: the material's own
 * values first, then the shader's defaults. The typed getters go through Lookup and convert what
 * it finds, while writes go through Set, which also advances the version that tells a cache its
 * state is stale.
 */
#include "engine/render/material.h"

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<Material> Material::Create(const std::shared_ptr<Shader>& shader, const std::string& name) {
    std::shared_ptr<Material> m(new Material());
    m->setName(name);
    m->setShader(shader);
    return m;
}

std::shared_ptr<Material> Material::Create(const std::string& shaderName, const std::string& name) {
    return Create(Shader::Find(shaderName), name.empty() ? shaderName : name);
}

// The value map is duplicated, but the textures and the shader in it remain shared pointers to the
// same objects. The copy's version starts again at 0, so versions are comparable only within one
// material.
std::shared_ptr<Material> Material::Copy(const Material& other) {
    std::shared_ptr<Material> m(new Material());
    m->setName(other.name() + " (Instance)");
    m->shader_ = other.shader_;
    m->values_ = other.values_;
    m->renderQueue_ = other.renderQueue_;
    return m;
}

const std::shared_ptr<Material>& Material::DefaultSprite() {
    // Built on the first call and then kept for the life of the program; a change made through
    // this pointer shows in everything that uses the default.
    static std::shared_ptr<Material> m = Create("Sprites/Default", "Sprites-Default");
    return m;
}

const std::shared_ptr<Material>& Material::DefaultUI() {
    static std::shared_ptr<Material> m = Create("UI/Default", "Default UI Material");
    return m;
}

void Material::setShader(const std::shared_ptr<Shader>& s) {
    shader_ = IsAlive(s) ? s : Shader::Find("Sprites/Default");
    ++version_;
}

void Material::Set(const std::string& name, MaterialValue v) {
    // Release empties the values when the material is destroyed, and this check stops later writes
    // from filling them again.
    if (!alive()) return;
    values_[name] = std::move(v);
    ++version_;
}

// The result points into the material's or the shader's map, so use it before either changes. Null
// means that neither has the name.
const MaterialValue* Material::Lookup(const std::string& name) const {
    auto it = values_.find(name);
    if (it != values_.end()) return &it->second;
    if (shader_) {
        auto d = shader_->defaults().find(name);
        if (d != shader_->defaults().end()) return &d->second;
    }
    return nullptr;
}

float Material::GetFloat(const std::string& name) const {
    const MaterialValue* v = Lookup(name);
    if (!v) return 0.f;
    if (auto f = std::get_if<float>(v)) return *f;
    if (auto i = std::get_if<int>(v)) return static_cast<float>(*i);
    return 0.f;
}

int Material::GetInt(const std::string& name) const {
    const MaterialValue* v = Lookup(name);
    if (!v) return 0;
    if (auto i = std::get_if<int>(v)) return *i;
    // The cast truncates toward zero: 2.9 reads as 2 and -2.9 as -2.
    if (auto f = std::get_if<float>(v)) return static_cast<int>(*f);
    return 0;
}

Color Material::GetColor(const std::string& name) const {
    const MaterialValue* v = Lookup(name);
    if (!v) return {0, 0, 0, 0};
    if (auto c = std::get_if<Color>(v)) return *c;
    if (auto q = std::get_if<Vec4>(v)) return {q->x, q->y, q->z, q->w};
    return {0, 0, 0, 0};
}

Vec4 Material::GetVector(const std::string& name) const {
    const MaterialValue* v = Lookup(name);
    if (!v) return {};
    if (auto q = std::get_if<Vec4>(v)) return *q;
    if (auto c = std::get_if<Color>(v)) return {c->r, c->g, c->b, c->a};
    return {};
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    const MaterialValue* v = Lookup(name);
    if (!v) return nullptr;
    // A destroyed texture set on the material reads as null; the shader's default is not tried,
    // since Lookup has already settled on the material's entry.
    if (auto t = std::get_if<std::shared_ptr<Texture>>(v)) return IsAlive(*t) ? *t : nullptr;
    return nullptr;
}

bool Material::HasProperty(const std::string& name) const {
    return values_.count(name) || (shader_ && shader_->HasProperty(name));
}

BlendState Material::blend() const {
    BlendState b = shader_ ? shader_->blend() : BlendState::Normal();
    // IsSet looks at the material's own values alone, so a shader default under this name does not
    // override the shader's blend. Source and destination are overridden independently, and GetInt
    // accepts the codes stored as floats.
    if (IsSet("_BlendSrc")) b.src = BlendFactorFromCode(GetInt("_BlendSrc"));
    if (IsSet("_BlendDst")) b.dst = BlendFactorFromCode(GetInt("_BlendDst"));
    return b;
}

}  // namespace engine
