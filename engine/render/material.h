// Material: a shader plus named property values (float, int, colour, vector, texture).
// Properties not set on the material read the shader's default. Renderers hold a shared
// material; asking a renderer for its `material()` makes a private copy first (an
// instance), so changing it does not change other renderers.
//
// "_MainTex" is the main texture, "_Color" the main colour; "_BlendSrc" / "_BlendDst"
// (floats holding blend.h codes), when set, override the shader's blend.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/asset.h"
#include "engine/render/shader.h"

namespace engine {

class Texture;

class Material : public Asset {
public:
    // With a shader; a null or destroyed shader falls back to "Sprites/Default".
    static std::shared_ptr<Material> Create(const std::shared_ptr<Shader>& shader, const std::string& name = "");
    static std::shared_ptr<Material> Create(const std::string& shaderName, const std::string& name = "");
    // A copy with its own properties (an instance material).
    static std::shared_ptr<Material> Copy(const Material& other);
    // The shared default sprite / UI materials.
    static const std::shared_ptr<Material>& DefaultSprite();
    static const std::shared_ptr<Material>& DefaultUI();

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void setShader(const std::shared_ptr<Shader>& s);

    void SetFloat(const std::string& name, float v) { Set(name, v); }
    void SetInt(const std::string& name, int v) { Set(name, v); }
    void SetColor(const std::string& name, const Color& c) { Set(name, c); }
    void SetVector(const std::string& name, const Vec4& v) { Set(name, v); }
    void SetTexture(const std::string& name, const std::shared_ptr<Texture>& t) { Set(name, t); }

    // Reads convert between float and int; colours and vectors read as each other.
    // Missing: the shader's default, else 0 / black / zero / null.
    float GetFloat(const std::string& name) const;
    int GetInt(const std::string& name) const;
    Color GetColor(const std::string& name) const;
    Vec4 GetVector(const std::string& name) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    // Set on the material, or declared by its shader.
    bool HasProperty(const std::string& name) const;
    bool IsSet(const std::string& name) const { return values_.count(name) != 0; }

    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(const std::shared_ptr<Texture>& t) { SetTexture("_MainTex", t); }
    Color color() const { return GetColor("_Color"); }
    void setColor(const Color& c) { SetColor("_Color", c); }
    int renderQueue() const { return renderQueue_; }
    void setRenderQueue(int q) { renderQueue_ = q; }

    // The blend in effect ("_BlendSrc"/"_BlendDst" when set, else the shader's).
    BlendState blend() const;
    const std::map<std::string, MaterialValue>& values() const { return values_; }
    // Counts property changes (renderer state caching).
    uint64_t version() const { return version_; }

protected:
    void Release() override { values_.clear(); }

private:
    Material() = default;
    void Set(const std::string& name, MaterialValue v);
    const MaterialValue* Lookup(const std::string& name) const;
    std::shared_ptr<Shader> shader_;
    std::map<std::string, MaterialValue> values_;
    int renderQueue_ = 3000;
    uint64_t version_ = 0;
};

}  // namespace engine
