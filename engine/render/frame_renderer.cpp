/*
 * Turns the items collected for each view into as few GL calls as their order allows. A hook on
 * the draw phase runs RenderFrame, which draws the cameras in turn and then the screen overlay.
 * For each view, Prepare sorts the list, copies it into shared staging buffers and merges
 * neighbours into batches; GlDraw::Draw then resolves all batches, uploads the buffers and lets
 * ApplyState set only what changed. Batches point into the list, so it must stay untouched until
 * Draw returns, and only one list can be staged at a time.
 */
#include "engine/render/frame_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <numeric>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/draw_atlas.h"
#include "engine/render/gl_draw.h"
#include "engine/render/gpu_context.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// g_counters adds up until ResetStats; g_last is the difference across one RenderFrame.
FrameRenderer::Stats g_last, g_counters;

// Adds the time of a block of GL calls to the driver's share (Stats::driverSeconds).
class DriverTime {
public:
    DriverTime() : start_(std::chrono::steady_clock::now()) {}
    // The elapsed time is added when the scope ends. Nested scopes would count the same time
    // twice.
    ~DriverTime() {
        g_counters.driverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    DriverTime(const DriverTime&) = delete;
    DriverTime& operator=(const DriverTime&) = delete;

private:
    std::chrono::steady_clock::time_point start_;
};

// The generation ties the names to the context that made them; a name from an earlier context
// means nothing in a new one.
struct GlObjects {
    uint32_t generation = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
};
GlObjects g_gl;

// What the submit does with a uniform of a program, decided once per program.
enum class Role : uint8_t { ViewProj, Clip, Time, Sampler, Float, Int, Vec4, Vec2, Other };

struct UniformInfo {
    std::string name;
    GLint location;
    GLenum type;
    Role role;
    bool mainTex = false;  // the sampler "_MainTex" (the item's texture when it has one)
    int unit = 0;          // samplers: the texture unit
    bool known = false;    // `last` holds what the program has now
    float last[16] = {};
};
// Uniform values belong to the GL program and survive a switch to another one, so what is
// remembered here stays valid across batches and frames.
struct ProgramInfo {
    uint32_t generation = 0;
    std::vector<UniformInfo> uniforms;
    std::vector<size_t> samplers;  // indices into `uniforms`, in unit order
    // The material whose values the program holds now (id and version).
    int materialId = 0;
    uint64_t materialVersion = 0;
    bool hasMaterial = false;
};
std::map<GLuint, ProgramInfo> g_programs;

constexpr int kMaxUnits = 8;

// A new context generation drops every cached name and program without deleting anything, because
// the old names belong to the old context. The vertex array records the index buffer and, through
// each glVertexAttribPointer call, the vertex buffer bound at that moment, so both are bound
// before the attributes are described.
void EnsureObjects() {
    if (g_gl.vao && g_gl.generation == GpuContext::Generation()) return;
    g_gl = {};
    g_programs.clear();
    g_gl.generation = GpuContext::Generation();
    glGenVertexArrays(1, &g_gl.vao);
    glGenBuffers(1, &g_gl.vbo);
    glGenBuffers(1, &g_gl.ibo);
    glBindVertexArray(g_gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g_gl.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_gl.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // Colours are stored as bytes and normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
}

Role RoleOf(const std::string& name, GLenum type) {
    if (name == "u_ViewProj") return Role::ViewProj;
    if (name == "u_Clip") return Role::Clip;
    if (name == "_Time") return Role::Time;
    switch (type) {
        case GL_SAMPLER_2D: return Role::Sampler;
        case GL_FLOAT: return Role::Float;
        case GL_INT: return Role::Int;
        case GL_FLOAT_VEC4: return Role::Vec4;
        case GL_FLOAT_VEC2: return Role::Vec2;
        default: return Role::Other;
    }
}

// Lists a program's uniforms once per context generation. The map keeps its elements in place as
// it grows, which lets Resolved hold a pointer to the result while further programs are added.
ProgramInfo& Info(GLuint program) {
    ProgramInfo& p = g_programs[program];
    if (p.generation == GpuContext::Generation() && !p.uniforms.empty()) return p;
    p = ProgramInfo{};
    p.generation = GpuContext::Generation();
    GLint n = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &n);
    int unit = 0;
    for (GLint i = 0; i < n; ++i) {
        char name[128];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, &len, &size, &type, name);
        std::string s(name, static_cast<size_t>(len));
        // GL reports an array as "name[0]"; the bare name is what materials are asked for.
        if (auto b = s.find('['); b != std::string::npos) s.resize(b);
        GLint loc = glGetUniformLocation(program, s.c_str());
        // Active uniforms without a location, such as members of uniform blocks, cannot be set one
        // by one.
        if (loc < 0) continue;
        UniformInfo u{s, loc, type, RoleOf(s, type)};
        if (u.role == Role::Sampler) {
            // Units stay below kMaxUnits because they index the fixed texture arrays in Resolved
            // and BoundState.
            if (unit >= kMaxUnits) continue;
            u.mainTex = s == "_MainTex";
            u.unit = unit++;
            p.samplers.push_back(p.uniforms.size());
        }
        p.uniforms.push_back(std::move(u));
    }
    return p;
}

// Uploads a uniform only when its value differs from what the program holds.
template <int N>
bool Changed(UniformInfo& u, const float* v) {
    // The comparison is on bits, so a NaN equals itself and is not sent again, while 0 and -0
    // count as different and cost one harmless upload.
    if (u.known && std::memcmp(u.last, v, N * sizeof(float)) == 0) return false;
    std::memcpy(u.last, v, N * sizeof(float));
    u.known = true;
    return true;
}

GLenum GlFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

// A picture that is gone or has no GL handle is replaced by white, so a sampler is not left with
// texture 0 or with an earlier batch's picture.
GLuint TextureOrWhite(const std::shared_ptr<Texture>& t) {
    GLuint h = IsAlive(t) ? t->GpuHandle() : 0;
    if (!h) h = Texture2D::whiteTexture()->GpuHandle();
    return h;
}

// What the submit reads of a material, looked up again only when the material or its
// version changes (consecutive batches mostly share one).
struct MaterialState {
    const Material* material = nullptr;
    int id = 0;
    uint64_t version = 0;
    bool uiClip = false;  // its "_UIClipRect" clips
    BlendState blend;
    bool pages = false;   // its shader reads "_MainTex" at the vertex uv only (shared pages work)
};

// A cache of one entry: the returned reference is overwritten by the next call with another
// material, so callers copy what they need. The id is compared as well as the address, since a new
// material can be allocated where a destroyed one was.
const MaterialState& StateOf(const Material& m) {
    static MaterialState last;
    if (last.material != &m || last.id != m.GetInstanceID() || last.version != m.version()) {
        constexpr float kFar = 1e20f;
        const Vec4 r = m.GetVector("_UIClipRect");
        const std::string& shader = m.shader() ? m.shader()->name() : std::string();
        last = {&m, m.GetInstanceID(), m.version(),
                !(r.x <= -kFar && r.y <= -kFar && r.x + r.z >= kFar && r.y + r.w >= kFar), m.blend(),
                shader == "Sprites/Default" || shader == "UI/Default" || shader == "Sprites/Additive" ||
                    shader == "UI/MaskWrite"};
    }
    return last;
}

// A batch's state worked out before the submit: program, material, textures per unit.
struct Resolved {
    GLuint program = 0;  // 0: the batch is skipped
    ProgramInfo* info = nullptr;
    const Material* material = nullptr;
    int materialId = 0;
    uint64_t materialVersion = 0;
    BlendState blend;
    GLuint textures[kMaxUnits] = {};
};

// Chooses everything a batch needs without changing the batch state that ApplyState tracks. A dead
// material, or one without a working program, falls back to the default sprite material; if that
// has no program either, program stays 0 and Draw passes over the batch.
Resolved Resolve(const DrawItem& item, uint32_t page) {
    Resolved r;
    const Material* mat = IsAlive(item.material) ? item.material.get() : Material::DefaultSprite().get();
    // Clipping is a program variant, asked for when either the item or its material clips.
    GLuint prog = mat->shader() ? mat->shader()->GpuProgram(item.clip || StateOf(*mat).uiClip) : 0;
    if (!prog) {
        mat = Material::DefaultSprite().get();
        prog = mat->shader()->GpuProgram(item.clip || StateOf(*mat).uiClip);
        if (!prog) return r;
    }
    const MaterialState& ms = StateOf(*mat);
    r.program = prog;
    r.info = &Info(prog);
    r.material = mat;
    r.materialId = ms.id;
    r.materialVersion = ms.version;
    r.blend = ms.blend;
    for (size_t k = 0; k < r.info->samplers.size(); ++k) {
        const UniformInfo& u = r.info->uniforms[r.info->samplers[k]];
        // A shared page replaces only "_MainTex", since only that sampler's coordinates were moved
        // into the page. Other samplers take their texture from the material.
        if (u.mainTex && page) r.textures[k] = page;
        else r.textures[k] = TextureOrWhite(u.mainTex && IsAlive(item.texture) ? item.texture : mat->GetTexture(u.name));
    }
    return r;
}

// The GL state set by the submit so far (within one Draw: other GL users come between).
struct BoundState {
    // Starts afresh in each Draw. The -1 values and the "known" flags mark state not yet set, so
    // the first batch sets it whatever its value.
    GLuint program = 0;
    bool blendOn = false;
    GLenum blendSrc = 0, blendDst = 0;
    int colorWrite = -1;
    bool stencilKnown = false;
    StencilMode stencil = StencilMode::None;
    uint8_t stencilRef = 0;
    int activeUnit = -1;
    GLuint textures[kMaxUnits] = {};
    bool texturesKnown[kMaxUnits] = {};
};

// Sets what differs from `bound` for one batch: program, uniforms whose values changed
// (the material's only when another material or version comes), textures, blend, colour
// mask and stencil.
void ApplyState(const DrawItem& item, const Resolved& r, const Mat4& viewProj, BoundState& bound) {
    if (bound.program != r.program) {
        glUseProgram(r.program);
        bound.program = r.program;
    }
    ProgramInfo& info = *r.info;
    // The comparison is with the material this program last received, not with the previous batch.
    // If program A draws material 3, B draws something else and A returns with material 3 at the
    // same version, none of the material's values are looked up again.
    const bool newMaterial =
        !info.hasMaterial || info.materialId != r.materialId || info.materialVersion != r.materialVersion;
    for (UniformInfo& u : info.uniforms) {
        switch (u.role) {
            case Role::ViewProj:
                if (Changed<16>(u, viewProj.m)) glUniformMatrix4fv(u.location, 1, GL_FALSE, viewProj.m);
                break;
            case Role::Clip: {
                // The shader gets the rectangle as minimum and maximum edges. Items without a clip
                // get edges at 1e30, so a program variant that clips lets them through whole.
                const float v[4] = {item.clip ? item.clipRect.x : -1e30f, item.clip ? item.clipRect.y : -1e30f,
                                    item.clip ? item.clipRect.xMax() : 1e30f, item.clip ? item.clipRect.yMax() : 1e30f};
                if (Changed<4>(u, v)) glUniform4f(u.location, v[0], v[1], v[2], v[3]);
                break;
            }
            case Role::Time: {
                const float t = Time::time();
                if (Changed<1>(u, &t)) glUniform1f(u.location, t);
                break;
            }
            case Role::Sampler: {
                const float unit = static_cast<float>(u.unit);
                if (Changed<1>(u, &unit)) glUniform1i(u.location, u.unit);
                break;
            }
            case Role::Float:
                if (newMaterial) {
                    const float v = r.material->GetFloat(u.name);
                    if (Changed<1>(u, &v)) glUniform1f(u.location, v);
                }
                break;
            case Role::Int:
                if (newMaterial) {
                    const int i = r.material->GetInt(u.name);
                    float v;
                    // The integer's bits are stored instead of its converted value: as floats,
                    // 16777216 and 16777217 are equal, and a change between them would be missed.
                    std::memcpy(&v, &i, sizeof v);
                    if (Changed<1>(u, &v)) glUniform1i(u.location, i);
                }
                break;
            case Role::Vec4:
            case Role::Vec2:
                if (newMaterial) {
                    const Vec4 q = r.material->GetVector(u.name);
                    const float v[4] = {q.x, q.y, q.z, q.w};
                    // All four components are compared even for a Vec2, so a change in z or w
                    // alone causes one needless but harmless upload.
                    if (!Changed<4>(u, v)) break;
                    if (u.role == Role::Vec4) glUniform4f(u.location, v[0], v[1], v[2], v[3]);
                    else glUniform2f(u.location, v[0], v[1]);
                }
                break;
            case Role::Other: break;
        }
    }
    info.hasMaterial = true;
    info.materialId = r.materialId;
    info.materialVersion = r.materialVersion;
    for (size_t k = 0; k < info.samplers.size(); ++k) {
        // Samplers were listed as their units were handed out, so k and the unit agree.
        const int unit = info.uniforms[info.samplers[k]].unit;
        if (bound.texturesKnown[unit] && bound.textures[unit] == r.textures[k]) continue;
        if (bound.activeUnit != unit) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            bound.activeUnit = unit;
        }
        glBindTexture(GL_TEXTURE_2D, r.textures[k]);
        bound.textures[unit] = r.textures[k];
        bound.texturesKnown[unit] = true;
    }
    if (!bound.blendOn) {
        glEnable(GL_BLEND);
        bound.blendOn = true;
    }
    const GLenum src = GlFactor(r.blend.src), dst = GlFactor(r.blend.dst);
    if (src != bound.blendSrc || dst != bound.blendDst) {
        glBlendFunc(src, dst);
        bound.blendSrc = src;
        bound.blendDst = dst;
    }
    // The bool is compared as an int so that the initial -1 differs from both values.
    if (bound.colorWrite != static_cast<int>(item.colorWrite)) {
        glColorMask(item.colorWrite, item.colorWrite, item.colorWrite, item.colorWrite);
        bound.colorWrite = item.colorWrite;
    }
    // An item draws only where the stencil equals its reference, and Increment or Decrement then
    // changes those pixels. With reference 1, Increment turns 1 into 2, so a later item with
    // reference 2 appears only inside that shape; Decrement with reference 2 brings it back to 1.
    if (!bound.stencilKnown || bound.stencil != item.stencil || bound.stencilRef != item.stencilRef) {
        if (item.stencil == StencilMode::None) {
            if (!bound.stencilKnown || bound.stencil != StencilMode::None) glDisable(GL_STENCIL_TEST);
        } else {
            if (!bound.stencilKnown || bound.stencil == StencilMode::None) {
                glEnable(GL_STENCIL_TEST);
                // glStencilOp writes through this mask, so all eight bits are opened whenever the
                // test is switched on.
                glStencilMask(0xFF);
            }
            glStencilFunc(GL_EQUAL, item.stencilRef, 0xFF);
            GLenum op = item.stencil == StencilMode::Increment ? GL_INCR
                        : item.stencil == StencilMode::Decrement ? GL_DECR
                                                                   : GL_KEEP;
            // The last operation applies where the stencil test passes; Draw has the depth test
            // off, so nothing else can reject the pixel.
            glStencilOp(GL_KEEP, GL_KEEP, op);
        }
        bound.stencilKnown = true;
        bound.stencil = item.stencil;
        bound.stencilRef = item.stencilRef;
    }
}

// Whether two items (each with its shared page, 0: none) can go in one draw call.
bool SameState(const DrawItem& a, uint32_t pageA, const DrawItem& b, uint32_t pageB) {
    // In one page, different pictures may share a call because their coordinates already tell them
    // apart. Without a page the textures themselves must match. Clip rectangles count only when
    // clipping is on.
    if (pageA != pageB || (!pageA && a.texture != b.texture)) return false;
    return a.material == b.material && a.clip == b.clip &&
           (!a.clip || a.clipRect == b.clipRect) && a.stencil == b.stencil && a.stencilRef == b.stencilRef &&
           a.colorWrite == b.colorWrite;
}

// Staging buffers reused across frames.
std::vector<Vertex> g_verts;
std::vector<uint32_t> g_indices;
std::vector<GlDraw::Batch> g_batches;
std::vector<Resolved> g_resolved;
DrawList g_list;
}  // namespace

namespace GlDraw {
// GL may give a deleted program's name to a new one, which would then inherit wrong locations and
// remembered values. It must not run between resolving and drawing, as g_resolved points into this
// map.
void ForgetProgram(uint32_t program) { g_programs.erase(program); }

int Draw(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices, std::span<const Batch> batches,
         const Mat4& viewProj) {
    if (batches.empty() || vertices.empty()) return 0;
    EnsureObjects();
    // Programs, materials and textures (uploads included) first: the timed part below is
    // the hand-over to the driver.
    g_resolved.clear();
    // Resolving can upload textures and so change GL bindings; doing it before `bound` exists
    // keeps that from contradicting the tracked state. Empty batches still get an entry, so both
    // arrays keep the same index.
    for (const Batch& b : batches) g_resolved.push_back(b.indexCount ? Resolve(*b.item, b.page) : Resolved{});
    DriverTime driver;
    glBindVertexArray(g_gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g_gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_gl.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    BoundState bound;
    int calls = 0;
    for (size_t i = 0; i < batches.size(); ++i) {
        const Batch& b = batches[i];
        if (!b.indexCount || !g_resolved[i].program) continue;
        ApplyState(*b.item, g_resolved[i], viewProj, bound);
        // With an index buffer bound, the pointer argument is a byte offset: firstIndex 6 means
        // 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
        ++calls;
    }
    // Puts back what later GL code would trip over: a closed colour mask would also block glClear,
    // and a vertex array left bound would record someone else's index buffer. Blending stays on.
    if (bound.activeUnit > 0) glActiveTexture(GL_TEXTURE0);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
    return calls;
}

// Binds the active render texture, or the screen when there is none, with a viewport over all of
// it. On failure w and h are left as they were.
bool BindActiveTarget(int& w, int& h) {
    if (!GpuContext::Ensure()) return false;
    auto rt = RenderTexture::active();
    if (!rt) rt = ScreenTarget::get();
    GLuint f = rt->framebuffer();
    if (!f) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    w = rt->width();
    h = rt->height();
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    return true;
}

void CountDrawCalls(int n, int items, int vertices) {
    g_counters.drawCalls += n;
    g_counters.items += items;
    g_counters.vertices += vertices;
}
}  // namespace GlDraw

namespace FrameRenderer {

namespace {
bool g_measureCoverage = false;

// Area in pixels of the triangles as the viewport shows them (vertices clamped to it,
// exact for the axis-aligned quads that make up most of a frame; clip rectangles are
// not taken off).
double CoveredPixels(const Mat4& viewProj, int w, int h) {
    static std::vector<Vec2> px;
    px.resize(g_verts.size());
    const float* m = viewProj.m;
    // When the matrix's last row is 0, 0, 0, 1, the fourth coordinate is 1 for every vertex and
    // the division can be skipped.
    const bool affine = m[3] == 0.f && m[7] == 0.f && m[11] == 0.f && m[15] == 1.f;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (size_t i = 0; i < g_verts.size(); ++i) {
        const Vec3& p = g_verts[i].position;
        float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        if (!affine) {
            float cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
            if (cw != 0.f) x /= cw, y /= cw;
        }
        // Maps -1..1 to pixels: with w = 1920, x = 0 becomes 960.
        px[i] = {std::clamp((x * 0.5f + 0.5f) * fw, 0.f, fw), std::clamp((y * 0.5f + 0.5f) * fh, 0.f, fh)};
    }
    double total = 0;
    for (size_t i = 0; i + 2 < g_indices.size(); i += 3) {
        const Vec2 &a = px[g_indices[i]], &b = px[g_indices[i + 1]], &c = px[g_indices[i + 2]];
        // Half the cross product of two edges is the area, whatever the winding. A 100 by 50 quad
        // gives two triangles of 2500 pixels. Overlapping items are counted each time, so the
        // total can exceed the viewport.
        total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    }
    return total;
}
}  // namespace

void MeasureCoverage(bool on) { g_measureCoverage = on; }

const Stats& lastFrame() { return g_last; }
const Stats& counters() { return g_counters; }
void ResetStats() { g_counters = {}; }

namespace {
// Moves an item's staged vertices onto its picture's place in a shared page when its
// shader allows it and its coordinates stay inside the picture; returns the page (0: the
// item keeps its own texture). Items without a picture go to the white block of the page
// in use, so they join their neighbours' call.
uint32_t Share(const DrawItem& item, Vertex* v, uint32_t count, int& lastPage) {
    const Material& mat = IsAlive(item.material) ? *item.material : *Material::DefaultSprite();
    if (!StateOf(mat).pages) return 0;
    static const std::string kMainTex = "_MainTex";
    // What the submit would bind: the item's picture, else the material's, else white.
    const std::shared_ptr<Texture> texture = IsAlive(item.texture) ? item.texture : mat.GetTexture(kMainTex);
    DrawAtlas::Place place;
    if (texture) {
        // Outside 0..1 a coordinate would read a neighbour's texels in the page. The condition is
        // written as a negation so that NaN is refused too.
        for (uint32_t i = 0; i < count; ++i)
            if (!(v[i].uv.x >= 0.f && v[i].uv.x <= 1.f && v[i].uv.y >= 0.f && v[i].uv.y <= 1.f)) return 0;
        if (!DrawAtlas::Find(texture, place)) return 0;
    } else if (!DrawAtlas::White(lastPage, place)) {
        return 0;
    }
    // Only the staged copy is changed, not the list. With u0 = 0.25 and su = 0.125, u = 0.5
    // becomes 0.3125.
    for (uint32_t i = 0; i < count; ++i)
        v[i].uv = {place.u0 + v[i].uv.x * place.su, place.v0 + v[i].uv.y * place.sv};
    // Items that were not shared return earlier and leave lastPage alone, so a later item without
    // a picture still aims for the page last used.
    lastPage = place.pageIndex;
    return place.page;
}

// Sorts the items of `list` into `order` (buffers reused across frames).
void SortInto(const engine::DrawList& list, float cameraZ, std::vector<uint32_t>& order) {
    static std::vector<SortKey> keys;
    const auto& items = list.items();
    keys.resize(items.size());
    int lastLayerId = 0, lastLayerValue = SortingLayer::GetLayerValueFromID(0);
    bool sorted = true;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        // Consecutive items often share a layer, so its value is looked up only when the id
        // changes.
        if (it.sortingLayerID != lastLayerId) {
            lastLayerId = it.sortingLayerID;
            lastLayerValue = SortingLayer::GetLayerValueFromID(lastLayerId);
        }
        keys[i] = {lastLayerValue, it.sortingOrder, it.depth - cameraZ, it.tieId, it.sequence};
        // One pass finds out whether the items already come in drawing order, in which case the
        // sort is skipped. Equal neighbours count as unsorted; the stable sort then keeps their
        // original order.
        if (i > 0 && sorted && !DrawsBefore(keys[i - 1], keys[i])) sorted = false;
    }
    order.resize(items.size());
    std::iota(order.begin(), order.end(), 0u);
    if (!sorted)
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return DrawsBefore(keys[a], keys[b]); });
}
}  // namespace

std::vector<uint32_t> SortedOrder(const engine::DrawList& list, float cameraZ) {
    std::vector<uint32_t> order;
    SortInto(list, cameraZ, order);
    return order;
}

int Prepare(const engine::DrawList& list, float cameraZ) {
    static std::vector<uint32_t> order;
    g_verts.clear();
    g_indices.clear();
    g_batches.clear();
    if (list.empty()) return 0;
    SortInto(list, cameraZ, order);
    // Must come before the first Share: growing or restarting the pages would invalidate places
    // already written into staged vertices.
    DrawAtlas::BeginList();
    int lastPage = -1;
    const auto& items = list.items();
    const Vertex* sv = list.vertices().data();
    const uint32_t* si = list.indices().data();
    // Sized for the whole list and cut down to what was written at the end. The items' ranges must
    // not add up to more than the list holds, because the copies below write through raw pointers.
    g_verts.resize(list.vertices().size());
    g_indices.resize(list.indices().size());
    Vertex* dv = g_verts.data();
    uint32_t* di = g_indices.data();
    uint32_t nv = 0, ni = 0;
    for (uint32_t idx : order) {
        const DrawItem& it = items[idx];
        const uint32_t base = nv;
        const Vertex* src = sv + it.firstVertex;
        if (it.tint == Color::white()) {
            std::copy(src, src + it.vertexCount, dv + nv);
        } else {
            for (uint32_t v = 0; v < it.vertexCount; ++v) {
                dv[nv + v] = src[v];
                dv[nv + v].color = Color32::From(src[v].color.toColor() * it.tint);
            }
        }
        nv += it.vertexCount;
        const uint32_t first = ni;
        const uint32_t* is = si + it.firstIndex;
        // An item's indices count from its own first vertex, so they are moved to where its
        // vertices were staged: with base 4, the triangle 0, 1, 2 becomes 4, 5, 6.
        for (uint32_t k = 0; k < it.indexCount; ++k) di[ni + k] = base + is[k];
        ni += it.indexCount;
        const uint32_t page = Share(it, dv + base, it.vertexCount, lastPage);
        // Only the last batch is considered, which preserves the drawing order. Indices are
        // written in that same order, so extending indexCount is enough to take in the item.
        if (!g_batches.empty() && SameState(*g_batches.back().item, g_batches.back().page, it, page))
            g_batches.back().indexCount += it.indexCount;
        else
            g_batches.push_back({&it, first, it.indexCount, page});
    }
    g_verts.resize(nv);
    g_indices.resize(ni);
    return static_cast<int>(g_batches.size());
}

void DrawList(engine::DrawList& list, const RenderView& view, const Mat4& viewProj) {
    if (list.empty()) return;
    Prepare(list, view.cameraZ);
    int calls = GlDraw::Draw(g_verts, g_indices, g_batches, viewProj);
    // Counts the calls really issued, which can be fewer than the batches when some had no program
    // or no indices.
    GlDraw::CountDrawCalls(calls, static_cast<int>(list.size()), static_cast<int>(g_verts.size()));
    if (g_measureCoverage) g_counters.pixelsCovered += CoveredPixels(viewProj, view.pixelWidth, view.pixelHeight);
}

void RenderCamera(Camera& cam) {
    if (!GpuContext::Ensure()) return;
    std::shared_ptr<RenderTexture> target = IsAlive(cam.targetTexture) ? cam.targetTexture : ScreenTarget::get();
    GLuint f = target->framebuffer();
    if (!f) return;
    Rect pr = cam.pixelRect();
    GLint x = Mathf::RoundToInt(pr.x), y = Mathf::RoundToInt(pr.y);
    // A viewport at least one pixel wide and high remains even for a camera whose rectangle rounds
    // to nothing.
    GLsizei w = std::max(1, Mathf::RoundToInt(pr.width)), h = std::max(1, Mathf::RoundToInt(pr.height));
    {
        DriverTime driver;
        glBindFramebuffer(GL_FRAMEBUFFER, f);
        glViewport(x, y, w, h);
        // glClear ignores the viewport but respects the scissor, so this confines the clear to the
        // camera's rectangle.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        GLbitfield bits = 0;
        if (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox) {
            const Color& c = cam.backgroundColor;
            // The colour mask applies to clears as well, so it must be open here.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(c.r, c.g, c.b, c.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (cam.clearFlags != CameraClearFlags::Nothing) {
            glStencilMask(0xFF);
            glClearStencil(0);
            glClearDepthf(1.f);
            bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        }
        if (bits) glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }

    RenderView view;
    view.space = DrawSpace::World;
    view.camera = &cam;
    view.cullingMask = cam.cullingMask.value;
    view.worldRect = cam.worldRect();
    view.cameraZ = cam.transform().position().z;
    view.pixelWidth = w;
    view.pixelHeight = h;
    g_list.Clear();
    RenderQueue::Collect(g_list, view);
    DrawList(g_list, view, cam.viewProjection());
    // g_batches still points at the cleared items; nothing may read it before the next Prepare.
    g_list.Clear();
}

void RenderFrame() {
    if (!GpuContext::Current()) return;
    Stats before = g_counters;
    auto cams = Camera::allCameras();
    // The screen starts black unless the first camera clears all of it.
    auto screen = ScreenTarget::get();
    bool firstClearsScreen = !cams.empty() && !IsAlive(cams[0]->targetTexture) &&
                             cams[0]->clearFlags != CameraClearFlags::Depth &&
                             cams[0]->clearFlags != CameraClearFlags::Nothing && cams[0]->rect == Rect(0, 0, 1, 1);
    if (!firstClearsScreen) {
        DriverTime driver;
        screen->Clear(Color::black());
    }
    for (Camera* c : cams) RenderCamera(*c);

    // Screen pass: overlay geometry in pixels.
    GLuint f = screen->framebuffer();
    if (f) {
        int w = screen->width(), h = screen->height();
        {
            DriverTime driver;
            glBindFramebuffer(GL_FRAMEBUFFER, f);
            glViewport(0, 0, w, h);
        }
        RenderView view;
        view.space = DrawSpace::Screen;
        view.worldRect = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
        view.pixelWidth = w;
        view.pixelHeight = h;
        g_list.Clear();
        RenderQueue::Collect(g_list, view);
        // One unit is one pixel with the origin at the lower left, and z from -1000 to 1000 stays
        // visible.
        DrawList(g_list, view, Mat4::Ortho(0, static_cast<float>(w), 0, static_cast<float>(h), -1000.f, 1000.f));
        g_list.Clear();
    }
    g_last.drawCalls = g_counters.drawCalls - before.drawCalls;
    g_last.items = g_counters.items - before.items;
    g_last.vertices = g_counters.vertices - before.vertices;
    g_last.pixelsCovered = g_counters.pixelsCovered - before.pixelsCovered;
    g_last.cameras = static_cast<int>(cams.size());
    g_last.driverSeconds = g_counters.driverSeconds - before.driverSeconds;
    // A GL error is reported once per kind, so a broken shader or target is visible.
    static std::vector<GLenum> reported;
    // GL can hold several error flags at once, so they are read until none is left.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        if (std::find(reported.begin(), reported.end(), e) != reported.end()) continue;
        reported.push_back(e);
        Log::Error("GL error 0x" + [e] {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04x", e);
            return std::string(buf);
        }() + " during a frame");
    }
}

}  // namespace FrameRenderer

namespace {
// The initialiser exists for its side effect: it registers the frame hook during static
// initialisation, and the comma expression supplies the value.
const bool g_hook = (Engine::AddHook(Phase::Draw, [] { FrameRenderer::RenderFrame(); }), true);
}

}  // namespace engine
