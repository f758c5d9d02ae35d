// Immediate-mode drawing into the active target (RenderTexture::active(), or the
// screen target when none) under the current projection matrix.
//
//   Graphics::PushMatrix();
//   Graphics::LoadPixelMatrix(0, W, H, 0);          // pixels, y = 0 at the top
//   RenderTexture::SetActive(canvas);
//   Graphics::DrawTexture(Rect(x, y, w, h), pen, penMaterial);
//   RenderTexture::SetActive(nullptr);
//   Graphics::PopMatrix();
//
// Each call is drawn at once (one draw call) with the material's shader and blend; a
// null material uses "Sprites/Default". DrawTexture draws the picture upright: `uv`
// (uMin, vMin, uMax, vMax) spans the rectangle with vMax at its visual top, also under
// a y-down pixel matrix.
#pragma once
#include <memory>
#include <span>
#include <string>

#include "engine/core/math.h"
#include "engine/render/render_queue.h"

namespace engine {

class Texture;
class Material;
class RenderTexture;
class Camera;

namespace Graphics {
void PushMatrix();
void PopMatrix();
// Pixel coordinates of the active target: (0, 0) lower-left, (width, height) upper-right.
void LoadPixelMatrix();
// Pixel coordinates with explicit edges (bottom > top gives y downward).
void LoadPixelMatrix(float left, float right, float bottom, float top);
// 0..1 over the active target.
void LoadOrtho();
void LoadProjectionMatrix(const Mat4& m);
Mat4 currentMatrix();

void DrawTexture(Rect rect, const std::shared_ptr<Texture>& texture, const std::shared_ptr<Material>& material = nullptr,
                 const Color& tint = Color::white(), Vec4 uv = {0, 0, 1, 1});
// Triangles (indices into vertices). `texture` null: the material's "_MainTex".
void DrawTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                   const std::shared_ptr<Material>& material, const std::shared_ptr<Texture>& texture = nullptr);
void DrawStrip(std::span<const Vertex> vertices, const std::shared_ptr<Material>& material,
               const std::shared_ptr<Texture>& texture = nullptr);
// Quads of four vertices each (0, 1, 2), (2, 3, 0).
void DrawQuads(std::span<const Vertex> vertices, const std::shared_ptr<Material>& material,
               const std::shared_ptr<Texture>& texture = nullptr);
// Clears the active target.
void Clear(const Color& c, bool clearDepth = true);
// Copies `source` over the whole of `target` (null: the screen target), through
// `material` when given.
void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& target,
          const std::shared_ptr<Material>& material = nullptr);

// Writes the last frame (the screen target) as a PNG; false and a log line on failure.
bool WriteScreenshot(const std::string& path);
// Renders `camera` into its target now and writes that picture as a PNG.
bool WriteCameraPicture(Camera& camera, const std::string& path);
}  // namespace Graphics

}  // namespace engine
