/*
 * Turns quads, strips and triangle lists into vertices and indices and submits them at once as one
 * batch, with no sorting or queueing. The matrix is a current value plus a stack, both shared by
 * all callers and emptied on an engine reset. The DrawTexture, DrawTriangles, DrawStrip and
 * DrawQuads calls end in Immediate, which binds the active target first and then reads the current
 * matrix, so target and matrix must be set before the draw call. Blit builds on the same path, and
 * the two picture writers read pixels back from a target and pass them to ImageCodec.
 */
#include "engine/render/graphics.h"

#include <GLES3/gl3.h>

#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_draw.h"
#include "engine/render/gpu_context.h"
#include "engine/render/image_codec.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace engine {
namespace Graphics {

namespace {
// While set is false, m is ignored and the matrix is worked out anew at each use, so it follows a
// later change of active target.
struct MatrixState {
    bool set = false;  // false: the pixel matrix of the active target
    Mat4 m;
};
MatrixState g_current;
std::vector<MatrixState> g_stack;
// The comma expression runs the registration during static initialisation and yields true, giving
// the call a variable to live in.
const bool g_reset = (Engine::OnReset([] {
                          g_current = {};
                          g_stack.clear();
                      }),
                      true);

Mat4 PixelMatrixOfActive() {
    auto rt = RenderTexture::active();
    float w = static_cast<float>(rt ? rt->width() : ScreenTarget::width());
    float h = static_cast<float>(rt ? rt->height() : ScreenTarget::height());
    return Mat4::Ortho(0, w, 0, h, -1000.f, 1000.f);
}

// The vertices and indices are copied, so the caller's spans need to last only for this call.
void Immediate(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
               const std::shared_ptr<Material>& material, const std::shared_ptr<Texture>& texture) {
    int w = 0, h = 0;
    if (!GlDraw::BindActiveTarget(w, h)) {
        Log::Error("immediate drawing: no GL context");
        return;
    }
    std::vector<Vertex> v(vertices.begin(), vertices.end());
    std::vector<uint32_t> idx;
    idx.reserve(indices.size());
    // Indices beyond the vertex array are dropped so that GL never fetches outside the uploaded
    // geometry.
    for (uint32_t i : indices)
        if (i < v.size()) idx.push_back(i);
    // Cuts the list to whole triangles: 8 indices become 6. When nothing is left, no draw call is
    // made or counted.
    idx.resize(idx.size() - idx.size() % 3);
    if (idx.empty()) return;
    DrawItem item;
    item.material = material;
    item.texture = texture;
    // The batch points at the local item, which stays alive until Draw has returned.
    GlDraw::Batch b{&item, 0, static_cast<uint32_t>(idx.size())};
    int calls = GlDraw::Draw(v, idx, std::span<const GlDraw::Batch>(&b, 1), currentMatrix());
    GlDraw::CountDrawCalls(calls, 1, static_cast<int>(v.size()));
}
}  // namespace

void PushMatrix() { g_stack.push_back(g_current); }
// An extra pop is harmless: with the stack empty it falls back to the pixel matrix of the active
// target.
void PopMatrix() {
    if (g_stack.empty()) {
        g_current = {};
        return;
    }
    g_current = g_stack.back();
    g_stack.pop_back();
}
void LoadPixelMatrix() { g_current = {}; }
void LoadPixelMatrix(float left, float right, float bottom, float top) {
    g_current = {true, Mat4::Ortho(left, right, bottom, top, -1000.f, 1000.f)};
}
void LoadOrtho() { g_current = {true, Mat4::Ortho(0, 1, 0, 1, -1000.f, 1000.f)}; }
void LoadProjectionMatrix(const Mat4& m) { g_current = {true, m}; }
Mat4 currentMatrix() { return g_current.set ? g_current.m : PixelMatrixOfActive(); }

void DrawTexture(Rect r, const std::shared_ptr<Texture>& texture, const std::shared_ptr<Material>& material,
                 const Color& tint, Vec4 uv) {
    // Upright whatever the projection: under a y-down matrix the rectangle's (x, y)
    // corner is its top, so it takes the picture's top row.
    if (currentMatrix().at(1, 1) < 0) std::swap(uv.y, uv.w);
    Color32 c = Color32::From(tint);
    // Corners run from (x, y) along the x edge and around, so indices 0, 1, 2 and 2, 3, 0 share
    // the diagonal between corners 0 and 2.
    Vertex v[4] = {{{r.x, r.y, 0}, {uv.x, uv.y}, c},
                   {{r.xMax(), r.y, 0}, {uv.z, uv.y}, c},
                   {{r.xMax(), r.yMax(), 0}, {uv.z, uv.w}, c},
                   {{r.x, r.yMax(), 0}, {uv.x, uv.w}, c}};
    static const uint32_t idx[6] = {0, 1, 2, 2, 3, 0};
    Immediate(v, idx, material, texture);
}

void DrawTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                   const std::shared_ptr<Material>& material, const std::shared_ptr<Texture>& texture) {
    Immediate(vertices, indices, material, texture);
}

// Each vertex after the second adds a triangle with the two before it: 5 vertices give (0, 1, 2),
// (1, 2, 3) and (2, 3, 4). The winding is not flipped on odd triangles.
void DrawStrip(std::span<const Vertex> vertices, const std::shared_ptr<Material>& material,
               const std::shared_ptr<Texture>& texture) {
    if (vertices.size() < 3) return;
    std::vector<uint32_t> idx;
    for (uint32_t i = 0; i + 2 < vertices.size(); ++i) idx.insert(idx.end(), {i, i + 1, i + 2});
    Immediate(vertices, idx, material, texture);
}

void DrawQuads(std::span<const Vertex> vertices, const std::shared_ptr<Material>& material,
               const std::shared_ptr<Texture>& texture) {
    std::vector<uint32_t> idx;
    // Leftover vertices that do not fill a quad are ignored: with 10 vertices, q takes 0 and 4,
    // and the last two are not drawn.
    for (uint32_t q = 0; q + 3 < vertices.size(); q += 4) idx.insert(idx.end(), {q, q + 1, q + 2, q + 2, q + 3, q});
    Immediate(vertices, idx, material, texture);
}

void Clear(const Color& c, bool clearDepth) {
    auto rt = RenderTexture::active();
    if (!rt) rt = ScreenTarget::get();
    rt->Clear(c, clearDepth);
}

// Saves the active target and the matrix and puts both back at the end, so a blit in the middle of
// other drawing leaves the caller's state as it was.
void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& target,
          const std::shared_ptr<Material>& material) {
    auto prevActive = RenderTexture::active();
    RenderTexture::SetActive(target);
    PushMatrix();
    LoadOrtho();
    std::shared_ptr<Material> m = material;
    // The default copy material is built once, on first use. Its factors give source * 1 + target
    // * 0, so transparent source pixels replace what was there instead of blending with it.
    if (!m) {
        static std::shared_ptr<Material> copy = [] {
            auto mm = Material::Create("Sprites/Default", "blit");
            mm->SetFloat("_BlendSrc", static_cast<float>(BlendFactor::One));
            mm->SetFloat("_BlendDst", static_cast<float>(BlendFactor::Zero));
            return mm;
        }();
        m = copy;
    }
    DrawTexture(Rect(0, 0, 1, 1), source, m);
    PopMatrix();
    RenderTexture::SetActive(prevActive);
}

bool WriteScreenshot(const std::string& path) {
    // Only asks whether a context exists and does not create one, as a new context would hold no
    // frame to capture.
    if (!GpuContext::Current()) {
        Log::Error("screenshot: no renderer running");
        return false;
    }
    Image img = ScreenTarget::Capture();
    if (img.empty()) return false;
    return ImageCodec::WriteFile(path, ImageCodec::EncodePNG(img));
}

bool WriteCameraPicture(Camera& camera, const std::string& path) {
    // Rendering comes first so that the pixels read back are from this call. Only the camera's own
    // rectangle is read, since the target may be larger than its viewport.
    camera.Render();
    std::shared_ptr<RenderTexture> rt = camera.targetTexture ? camera.targetTexture : ScreenTarget::get();
    Rect pr = camera.pixelRect();
    Image img = rt->ReadPixels(static_cast<int>(pr.x), static_cast<int>(pr.y), camera.pixelWidth(), camera.pixelHeight());
    if (img.empty()) return false;
    return ImageCodec::WriteFile(path, ImageCodec::EncodePNG(img));
}

}  // namespace Graphics
}  // namespace engine
