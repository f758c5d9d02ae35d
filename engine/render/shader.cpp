/*
 * Keeps a table of named fragment shaders and turns them into linked OpenGL ES programs on demand.
 * Registering stores only GLSL text, a blend and default values; compiling waits until GpuProgram
 * joins the prelude, declarations and body and links them with the common vertex stage. Each
 * shader caches two programs, with and without clipping, stamped with the GPU context generation
 * so that a new context leads to a rebuild. Find and Names put the built-in shaders in the table
 * first, so callers need no set-up call.
 */
#include "engine/render/shader.h"

#include <GLES3/gl3.h>

#include <mutex>

#include "engine/core/log.h"
#include "engine/render/gl_draw.h"
#include "engine/render/gpu_context.h"

namespace engine {

namespace {
// Vertex data must feed position, uv and colour to locations 0, 1 and 2. v_world is taken before
// u_ViewProj is applied, so the fragment clip tests compare in the same space as the vertices. The
// #version line must come first in a GLSL ES 3.00 source, hence no line break after the opening
// bracket.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_col;
uniform mat4 u_ViewProj;
out vec2 v_uv;
out vec4 v_col;
out vec2 v_world;
void main() {
    v_uv = a_uv;
    v_col = a_col;
    v_world = a_pos.xy;
    gl_Position = u_ViewProj * vec4(a_pos, 1.0);
}
)";

// Contains only global declarations and a helper, because GpuProgram opens main() after it.
// OutsideCorners sorts the corners itself, so (5, 5, 1, 1) and (1, 1, 5, 5) clip alike.
const char* kPrelude = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_col;
in vec2 v_world;
out vec4 fragColor;
uniform vec4 u_Clip;          // item clip: xMin, yMin, xMax, yMax
uniform vec4 _UIClipRect;     // left, bottom, width, height
uniform float _Time;
bool OutsideCorners(vec4 r) {
    vec2 lo = min(r.xy, r.zw), hi = max(r.xy, r.zw);
    return v_world.x < lo.x || v_world.y < lo.y || v_world.x > hi.x || v_world.y > hi.y;
}
)";

// The table shares ownership, so a registered shader stays alive with no other holder; replacing a
// name leaves the old object to whoever still holds it.
struct Registry {
    std::map<std::string, std::shared_ptr<Shader>> shaders;
};
Registry& R() {
    static Registry r;
    return r;
}

// Acts as "unbounded" while staying well under the float limit, so 2 * kHuge is still finite.
// kNoClip is a corner plus a size: -1e30 + 2e30 puts its right and top edges at +1e30.
constexpr float kHuge = 1e30f;
const Vec4 kNoClip{-kHuge, -kHuge, 2 * kHuge, 2 * kHuge};

// Register must not call this function: the lambda calls Register, and re-entering the same once
// flag would deadlock. To replace a built-in shader, register it after a first Find or Names call,
// since this set-up overwrites entries of the same name.
void RegisterBuiltins() {
    static std::once_flag once;
    std::call_once(once, [] {
        const std::string mainTex = "uniform sampler2D _MainTex;\nuniform vec4 _Color;\n";
        const std::string spriteBody = "fragColor = texture(_MainTex, v_uv) * v_col * _Color;\n";
        // Variants below copy this map before adding their own keys, so one shader's extra
        // defaults do not reach another.
        std::map<std::string, MaterialValue> base{{"_Color", Color::white()}, {"_UIClipRect", kNoClip}};
        Shader::Register("Sprites/Default", mainTex, spriteBody, BlendState::Normal(), base);
        Shader::Register("Sprites/Additive", mainTex, spriteBody, BlendState::Additive(), base);
        Shader::Register("UI/Default", mainTex, spriteBody, BlendState::Normal(), base);
        auto withRect = base;
        // Two corners, not corner and size as in kNoClip, so the upper side is kHuge rather than
        // twice that.
        withRect["_Rect"] = Vec4(-kHuge, -kHuge, kHuge, kHuge);
        Shader::Register("Glacimo/RectClip", mainTex + "uniform vec4 _Rect;\n",
                         "if (v_world.x < _Rect.x || v_world.y < _Rect.y || v_world.x > _Rect.z || v_world.y > _Rect.w) discard;\n" +
                             spriteBody,
                         BlendState::Normal(), withRect);
        Shader::Register("Glacimo/AlphaMask", mainTex + "uniform sampler2D _MaskTex;\n",
                         spriteBody + "fragColor.a *= texture(_MaskTex, v_uv).a;\n", BlendState::Normal(), base);
        auto maskClip = base;
        maskClip["_MaskClip"] = Vec4(-kHuge, -kHuge, kHuge, kHuge);
        Shader::Register("Glacimo/SpriteMask", mainTex + "uniform vec4 _MaskClip;\n",
                         "if (OutsideCorners(_MaskClip)) discard;\n" + spriteBody, BlendState::Normal(), maskClip);
        auto texMask = base;
        texMask["_ClipRect"] = Vec4(-kHuge, -kHuge, kHuge, kHuge);
        texMask["_ClipRect2"] = Vec4(-kHuge, -kHuge, kHuge, kHuge);
        // "_ClipRect" is the texture rectangle: position and size when "_IsTextureMask" is
        // set, world corners otherwise; "_MaskTex" (white when unset) is laid over it.
        texMask["_IsTextureMask"] = 0.f;
        // With the flag set, _ClipRect (2, 3, 4, 2) maps world (3, 4) to muv (0.25, 0.5); with it
        // clear, corners (6, 5, 2, 3) give the same lo, size and muv. A negative size extends the
        // rectangle left or down from lo and mirrors the mask. The 1e-6 floor prevents division by
        // zero. With the default corners, ordinary positions land at about muv 0.5, the middle of
        // the mask.
        Shader::Register("Glacimo/SpriteTextureRectMask",
                         mainTex + "uniform vec4 _ClipRect;\nuniform vec4 _ClipRect2;\nuniform float _IsTextureMask;\n"
                                   "uniform sampler2D _MaskTex;\n",
                         "if (OutsideCorners(_ClipRect2)) discard;\n" + spriteBody +
                             "vec2 lo = _IsTextureMask > 0.5 ? _ClipRect.xy : min(_ClipRect.xy, _ClipRect.zw);\n"
                             "vec2 size = _IsTextureMask > 0.5 ? _ClipRect.zw : abs(_ClipRect.zw - _ClipRect.xy);\n"
                             "vec2 muv = (v_world - lo) / max(abs(size), vec2(1e-6));\n"
                             "if (size.x < 0.0) muv.x = -muv.x;\n"
                             "if (size.y < 0.0) muv.y = -muv.y;\n"
                             "if (muv.x < 0.0 || muv.y < 0.0 || muv.x > 1.0 || muv.y > 1.0) discard;\n"
                             "fragColor.a *= texture(_MaskTex, muv).a;\n",
                         BlendState::Normal(), texMask);
        auto paint = base;
        paint["_Alpha"] = 1.f;
        paint["_Cutoff"] = 0.f;
        // The cutoff is tested after _Alpha is applied: alpha 0.6 with _Alpha 0.5 gives 0.3, which
        // a cutoff of 0.4 drops. The default cutoff 0 drops nothing, as the comparison is strict.
        Shader::Register("Glacimo/Paint", mainTex + "uniform float _Alpha;\nuniform float _Cutoff;\n",
                         spriteBody + "fragColor.a *= _Alpha;\nif (fragColor.a < _Cutoff) discard;\n",
                         BlendState::Normal(), paint);
        // A scribble canvas reveals its source picture where the canvas has paint; with
        // "_ShowCanvas" set it shows the colours held by the canvas itself (a canvas that
        // receives finished pictures, its source only giving the size).
        auto scribble = paint;
        scribble["_ShowCanvas"] = 0.f;
        // Leaves out mainTex, so this shader has no _MainTex. Opacity comes from _Alpha and the
        // vertex alpha, not from _Color.a: source 1, canvas 0.5, mask 1, _Alpha 0.8 and vertex 1
        // give 0.4.
        Shader::Register("Glacimo/Scribble",
                         "uniform sampler2D _SourceTex;\nuniform sampler2D _RenderTex;\nuniform sampler2D _MaskTex;\n"
                         "uniform vec4 _Color;\nuniform float _Alpha;\nuniform float _Cutoff;\nuniform float _ShowCanvas;\n",
                         "vec4 src = texture(_SourceTex, v_uv);\n"
                         "vec4 held = texture(_RenderTex, v_uv);\n"
                         "vec4 shown = _ShowCanvas > 0.5 ? held : vec4(src.rgb, src.a * held.a);\n"
                         "float a = shown.a * texture(_MaskTex, v_uv).a * _Alpha * v_col.a;\n"
                         "fragColor = vec4(shown.rgb * _Color.rgb * v_col.rgb, a);\n"
                         "if (fragColor.a < _Cutoff) discard;\n",
                         BlendState::Normal(), scribble);
        auto ripple = base;
        ripple["_Strength"] = 0.f;
        // The offset points along the line from the centre and is at most 0.01 * _Strength in uv,
        // so strength 2 shifts by up to 0.02. The test on r avoids dividing by zero at the centre.
        Shader::Register("Glacimo/Ripple", mainTex + "uniform float _Strength;\n",
                         "vec2 d = v_uv - vec2(0.5);\n"
                         "float r = length(d);\n"
                         "vec2 off = r > 1e-4 ? d / r * sin(r * 40.0 - _Time * 8.0) * 0.01 * _Strength : vec2(0.0);\n"
                         "fragColor = texture(_MainTex, v_uv + off) * v_col * _Color;\n",
                         BlendState::Normal(), ripple);
    });
}

// Returns 0 after logging and deleting the failed object, so the caller has to delete only a
// non-zero result.
GLuint Compile(GLenum type, const std::string& src, const std::string& name) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {};
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        Log::Error("shader '" + name + "': " + buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    RegisterBuiltins();
    auto it = R().shaders.find(name);
    if (it == R().shaders.end()) {
        Log::Error("shader '" + name + "' not found");
        return nullptr;
    }
    return it->second;
}

std::shared_ptr<Shader> Shader::Register(const std::string& name, const std::string& declarations,
                                         const std::string& fragmentBody, BlendState blend,
                                         std::map<std::string, MaterialValue> defaults) {
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<Shader> s(new Shader());
    s->setName(name);
    s->declarations_ = declarations;
    s->body_ = fragmentBody;
    s->blend_ = blend;
    // A uniform that is never set reads as zero, which here would mean an empty rectangle at the
    // origin. A value passed by the caller is kept.
    if (!defaults.count("_UIClipRect")) defaults["_UIClipRect"] = kNoClip;
    s->defaults_ = std::move(defaults);
    R().shaders[name] = s;
    return s;
}

std::vector<std::string> Shader::Names() {
    RegisterBuiltins();
    std::vector<std::string> out;
    for (auto& [n, s] : R().shaders) out.push_back(n);
    return out;
}

// The text search needs a space before the name and a semicolon right after it: in "uniform float
// _A, _B;" it finds _B but not _A. Uniforms of the prelude, such as _Time, count only when they
// have a default.
bool Shader::HasProperty(const std::string& name) const {
    return defaults_.count(name) || declarations_.find(" " + name + ";") != std::string::npos;
}

uint32_t Shader::GpuProgram(bool clipped) {
    Program& v = clipped ? clipped_ : unclipped_;
    // Returning before the cache is touched means that a call without a context is not recorded as
    // a failure, and a later call can still build.
    if (!alive() || !GpuContext::Current()) return 0;
    if (v.program && v.generation == GpuContext::Generation()) return v.program;
    // A program from an earlier generation is dropped without glDeleteProgram, because its number
    // may name something else in the present context.
    v.program = 0;
    // A failed build is remembered for this generation, so drawing every frame does not compile
    // and log again; a new generation gets a fresh try.
    if (v.failed && v.generation == GpuContext::Generation()) return 0;
    v.generation = GpuContext::Generation();
    v.failed = false;
    // u_Clip holds corners, _UIClipRect a corner and a size: (10, 20, 30, 5) keeps x from 10 to 40
    // and y from 20 to 25, edges included.
    const char* clip =
        "    if (v_world.x < u_Clip.x || v_world.y < u_Clip.y || v_world.x > u_Clip.z || v_world.y > u_Clip.w) discard;\n"
        "    if (v_world.x < _UIClipRect.x || v_world.y < _UIClipRect.y ||\n"
        "        v_world.x > _UIClipRect.x + _UIClipRect.z || v_world.y > _UIClipRect.y + _UIClipRect.w) discard;\n";
    std::string frag = std::string(kPrelude) + declarations_ + "void main() {\n" + (clipped ? clip : "") + body_ + "}\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex, name());
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, frag, name()) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        v.failed = true;
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only marks attached shaders for deletion, so they last until the program itself is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {};
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        Log::Error("shader '" + name() + "' does not link: " + buf);
        glDeleteProgram(p);
        v.failed = true;
        return 0;
    }
    GlDraw::ForgetProgram(p);  // a name may come back after a delete
    v.program = p;
    return v.program;
}

void Shader::Release() {
    for (Program* v : {&clipped_, &unclipped_}) {
        // A program name is valid only in the generation that made it; otherwise the number is
        // just cleared.
        if (v->program && GpuContext::Current() && v->generation == GpuContext::Generation()) {
            glDeleteProgram(v->program);
            GlDraw::ForgetProgram(v->program);
        }
        v->program = 0;
    }
}

Shader::~Shader() = default;

}  // namespace engine
