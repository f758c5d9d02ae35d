// Shaders: named GLSL ES 3.00 fragment programs over one common vertex stage, with the
// default values of their properties and their default blend.
//
// Every shader gets, from the common prelude: v_uv, v_col (vertex colour), v_world
// (world xy, or screen pixels in the Screen space), `fragColor`, and clipping by the
// item's clip rectangle and by "_UIClipRect" (left, bottom, width, height in world units;
// unset = no clipping). A fragment body writes `fragColor` and may `discard`.
//
// Built-in shaders (names to pass to Shader::Find / Material::Create):
//   "Sprites/Default"   _MainTex * _Color * vertex colour, blend SrcAlpha/OneMinusSrcAlpha
//   "Sprites/Additive"  the same with SrcAlpha/One
//   "UI/Default"        as Sprites/Default (UI graphics; clip rectangle and stencil)
//   "Glacimo/RectClip"  shows only inside "_Rect" = (xMin, yMin, xMax, yMax), world units
//   "Glacimo/AlphaMask" _MainTex with its alpha multiplied by "_MaskTex" alpha
//   "Glacimo/SpriteMask" clips to "_MaskClip" (two world corners)
//   "Glacimo/SpriteTextureRectMask" clips to "_ClipRect2" (corners); with "_UseMaskTex"
//                       = 1, multiplies alpha by "_MaskTex" read over "_ClipRect"
//                       (x, y, width, height), else also clips to "_ClipRect" (corners)
//   "Glacimo/Paint"     _MainTex * _Color * vertex colour, alpha * "_Alpha", fragments
//                       with alpha below "_Cutoff" dropped; blend from "_BlendSrc" /
//                       "_BlendDst" (blend.h codes)
//   "Glacimo/Scribble"  "_SourceTex" shown where the canvas "_RenderTex" has alpha (times
//                       "_MaskTex" alpha, white when unset): rgb = source * _Color.rgb,
//                       a = source.a * canvas.a * mask.a * _Alpha; "_Cutoff" as above
//   "Glacimo/Ripple"    _MainTex with a wave distortion of strength "_Strength" (0..2+)
#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/asset.h"
#include "engine/render/blend.h"

namespace engine {

class Texture;

using MaterialValue = std::variant<float, int, Color, Vec4, std::shared_ptr<Texture>>;

class Shader : public Asset {
public:
    // Null (and a log line naming it) when no shader has that name.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // Registers a shader (replacing one of the same name). `fragmentBody` is GLSL placed
    // inside main() after the prelude; `declarations` go before main() (uniforms).
    static std::shared_ptr<Shader> Register(const std::string& name, const std::string& declarations,
                                            const std::string& fragmentBody, BlendState blend,
                                            std::map<std::string, MaterialValue> defaults = {});
    static std::vector<std::string> Names();

    BlendState blend() const { return blend_; }
    const std::map<std::string, MaterialValue>& defaults() const { return defaults_; }
    const std::string& declarations() const { return declarations_; }
    const std::string& body() const { return body_; }
    bool HasProperty(const std::string& name) const;

    // Renderer side: the linked GL program (0 without GL or when it failed to build,
    // which is logged once). `clipped` false gives the program without the clipping of
    // the prelude, for items that have no clip rectangle and no "_UIClipRect": the
    // software renderer shades a fragment about a third faster without it.
    uint32_t GpuProgram(bool clipped = true);
    ~Shader() override;

protected:
    void Release() override;

private:
    Shader() = default;
    std::string declarations_, body_;
    BlendState blend_;
    std::map<std::string, MaterialValue> defaults_;
    struct Program {
        uint32_t program = 0;
        uint32_t generation = 0;
        bool failed = false;
    };
    Program clipped_, unclipped_;
    friend struct ShaderAccess;
};

}  // namespace engine
