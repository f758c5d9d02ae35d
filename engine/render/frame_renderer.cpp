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
#include "engine/render/gl_draw.h"
#include "engine/render/gpu_context.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
FrameRenderer::Stats g_last, g_counters;

struct GlObjects {
    uint32_t generation = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
};
GlObjects g_gl;

struct UniformInfo {
    std::string name;
    GLint location;
    GLenum type;
};
struct ProgramInfo {
    uint32_t generation = 0;
    std::vector<UniformInfo> uniforms;
};
std::map<GLuint, ProgramInfo> g_programs;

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
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
}

const ProgramInfo& Info(GLuint program) {
    ProgramInfo& p = g_programs[program];
    if (p.generation == GpuContext::Generation() && !p.uniforms.empty()) return p;
    p.generation = GpuContext::Generation();
    p.uniforms.clear();
    GLint n = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &n);
    for (GLint i = 0; i < n; ++i) {
        char name[128];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, &len, &size, &type, name);
        std::string s(name, static_cast<size_t>(len));
        if (auto b = s.find('['); b != std::string::npos) s.resize(b);
        p.uniforms.push_back({s, glGetUniformLocation(program, s.c_str()), type});
    }
    return p;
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

GLuint TextureOrWhite(const std::shared_ptr<Texture>& t) {
    GLuint h = IsAlive(t) ? t->GpuHandle() : 0;
    if (!h) h = Texture2D::whiteTexture()->GpuHandle();
    return h;
}

// Applies the state of `item` (program, uniforms, textures, blend, clip, stencil).
// Whether the item needs the clipping of the shader prelude (most items need none).
bool Clipped(const DrawItem& item, const Material& mat) {
    if (item.clip) return true;
    constexpr float kFar = 1e20f;
    const Vec4 r = mat.GetVector("_UIClipRect");
    return !(r.x <= -kFar && r.y <= -kFar && r.x + r.z >= kFar && r.y + r.w >= kFar);
}

bool ApplyState(const DrawItem& item, const Mat4& viewProj) {
    std::shared_ptr<Material> mat = IsAlive(item.material) ? item.material : Material::DefaultSprite();
    GLuint prog = mat->shader() ? mat->shader()->GpuProgram(Clipped(item, *mat)) : 0;
    if (!prog) {
        mat = Material::DefaultSprite();
        prog = mat->shader()->GpuProgram(Clipped(item, *mat));
        if (!prog) return false;
    }
    glUseProgram(prog);
    int unit = 0;
    for (const UniformInfo& u : Info(prog).uniforms) {
        if (u.location < 0) continue;
        if (u.name == "u_ViewProj") {
            glUniformMatrix4fv(u.location, 1, GL_FALSE, viewProj.m);
        } else if (u.name == "u_Clip") {
            if (item.clip)
                glUniform4f(u.location, item.clipRect.x, item.clipRect.y, item.clipRect.xMax(), item.clipRect.yMax());
            else
                glUniform4f(u.location, -1e30f, -1e30f, 1e30f, 1e30f);
        } else if (u.name == "_Time") {
            glUniform1f(u.location, Time::time());
        } else if (u.type == GL_SAMPLER_2D) {
            std::shared_ptr<Texture> t;
            if (u.name == "_MainTex" && IsAlive(item.texture)) t = item.texture;
            else t = mat->GetTexture(u.name);
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, TextureOrWhite(t));
            glUniform1i(u.location, unit);
            ++unit;
        } else if (u.type == GL_FLOAT) {
            glUniform1f(u.location, mat->GetFloat(u.name));
        } else if (u.type == GL_INT) {
            glUniform1i(u.location, mat->GetInt(u.name));
        } else if (u.type == GL_FLOAT_VEC4) {
            Vec4 v = mat->GetVector(u.name);
            glUniform4f(u.location, v.x, v.y, v.z, v.w);
        } else if (u.type == GL_FLOAT_VEC2) {
            Vec4 v = mat->GetVector(u.name);
            glUniform2f(u.location, v.x, v.y);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    BlendState b = mat->blend();
    glEnable(GL_BLEND);
    glBlendFunc(GlFactor(b.src), GlFactor(b.dst));
    glColorMask(item.colorWrite, item.colorWrite, item.colorWrite, item.colorWrite);
    if (item.stencil == StencilMode::None) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glStencilFunc(GL_EQUAL, item.stencilRef, 0xFF);
        GLenum op = item.stencil == StencilMode::Increment ? GL_INCR
                    : item.stencil == StencilMode::Decrement ? GL_DECR
                                                               : GL_KEEP;
        glStencilOp(GL_KEEP, GL_KEEP, op);
    }
    return true;
}

bool SameState(const DrawItem& a, const DrawItem& b) {
    return a.texture == b.texture && a.material == b.material && a.clip == b.clip &&
           (!a.clip || a.clipRect == b.clipRect) && a.stencil == b.stencil && a.stencilRef == b.stencilRef &&
           a.colorWrite == b.colorWrite;
}

// Staging buffers reused across frames.
std::vector<Vertex> g_verts;
std::vector<uint32_t> g_indices;
std::vector<GlDraw::Batch> g_batches;
DrawList g_list;
}  // namespace

namespace GlDraw {
int Draw(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices, std::span<const Batch> batches,
         const Mat4& viewProj) {
    if (batches.empty() || vertices.empty()) return 0;
    const auto start = std::chrono::steady_clock::now();
    EnsureObjects();
    glBindVertexArray(g_gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g_gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_gl.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    int calls = 0;
    for (const Batch& b : batches) {
        if (!b.indexCount || !ApplyState(*b.item, viewProj)) continue;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
        ++calls;
    }
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
    g_counters.driverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return calls;
}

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
        px[i] = {std::clamp((x * 0.5f + 0.5f) * fw, 0.f, fw), std::clamp((y * 0.5f + 0.5f) * fh, 0.f, fh)};
    }
    double total = 0;
    for (size_t i = 0; i + 2 < g_indices.size(); i += 3) {
        const Vec2 &a = px[g_indices[i]], &b = px[g_indices[i + 1]], &c = px[g_indices[i + 2]];
        total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    }
    return total;
}
}  // namespace

void MeasureCoverage(bool on) { g_measureCoverage = on; }

const Stats& lastFrame() { return g_last; }
const Stats& counters() { return g_counters; }
void ResetStats() { g_counters = {}; }

std::vector<uint32_t> SortedOrder(const engine::DrawList& list, float cameraZ) {
    const auto& items = list.items();
    std::vector<SortKey> keys;
    keys.reserve(items.size());
    for (const auto& it : items) keys.push_back(SortKeyOfItem(it, cameraZ));
    std::vector<uint32_t> order(items.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return DrawsBefore(keys[a], keys[b]); });
    return order;
}

int Prepare(const engine::DrawList& list, float cameraZ) {
    g_verts.clear();
    g_indices.clear();
    g_batches.clear();
    if (list.empty()) return 0;
    auto order = SortedOrder(list, cameraZ);
    const auto& items = list.items();
    const auto& sv = list.vertices();
    const auto& si = list.indices();
    g_verts.reserve(sv.size());
    g_indices.reserve(si.size());
    for (uint32_t idx : order) {
        const DrawItem& it = items[idx];
        uint32_t base = static_cast<uint32_t>(g_verts.size());
        bool tinted = !(it.tint == Color::white());
        for (uint32_t v = 0; v < it.vertexCount; ++v) {
            Vertex vx = sv[it.firstVertex + v];
            if (tinted) vx.color = Color32::From(vx.color.toColor() * it.tint);
            g_verts.push_back(vx);
        }
        uint32_t first = static_cast<uint32_t>(g_indices.size());
        for (uint32_t k = 0; k < it.indexCount; ++k) g_indices.push_back(base + si[it.firstIndex + k]);
        if (!g_batches.empty() && SameState(*g_batches.back().item, it))
            g_batches.back().indexCount += it.indexCount;
        else
            g_batches.push_back({&it, first, it.indexCount});
    }
    return static_cast<int>(g_batches.size());
}

void DrawList(engine::DrawList& list, const RenderView& view, const Mat4& viewProj) {
    if (list.empty()) return;
    Prepare(list, view.cameraZ);
    int calls = GlDraw::Draw(g_verts, g_indices, g_batches, viewProj);
    GlDraw::CountDrawCalls(calls, static_cast<int>(list.size()), static_cast<int>(g_verts.size()));
    if (g_measureCoverage) g_counters.pixelsCovered += CoveredPixels(viewProj, view.pixelWidth, view.pixelHeight);
}

void RenderCamera(Camera& cam) {
    if (!GpuContext::Ensure()) return;
    std::shared_ptr<RenderTexture> target = IsAlive(cam.targetTexture) ? cam.targetTexture : ScreenTarget::get();
    GLuint f = target->framebuffer();
    if (!f) return;
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    Rect pr = cam.pixelRect();
    GLint x = Mathf::RoundToInt(pr.x), y = Mathf::RoundToInt(pr.y);
    GLsizei w = std::max(1, Mathf::RoundToInt(pr.width)), h = std::max(1, Mathf::RoundToInt(pr.height));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    GLbitfield bits = 0;
    if (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox) {
        const Color& c = cam.backgroundColor;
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
    if (!firstClearsScreen) screen->Clear(Color::black());
    for (Camera* c : cams) RenderCamera(*c);

    // Screen pass: overlay geometry in pixels.
    GLuint f = screen->framebuffer();
    if (f) {
        glBindFramebuffer(GL_FRAMEBUFFER, f);
        int w = screen->width(), h = screen->height();
        glViewport(0, 0, w, h);
        RenderView view;
        view.space = DrawSpace::Screen;
        view.worldRect = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
        view.pixelWidth = w;
        view.pixelHeight = h;
        g_list.Clear();
        RenderQueue::Collect(g_list, view);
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
const bool g_hook = (Engine::AddHook(Phase::Draw, [] { FrameRenderer::RenderFrame(); }), true);
}

}  // namespace engine
