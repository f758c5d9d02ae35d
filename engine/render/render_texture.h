// RenderTexture: an off-screen RGBA8 colour target (optionally with a stencil buffer)
// that cameras and immediate-mode drawing render into, and that materials sample.
// It lives on the GPU: using it makes a GL context exist (a hidden off-screen one when
// the game has no window). Read pixels back with Texture2D::ReadPixels while it is
// the active target (RenderTexture::SetActive) or with RenderTexture::ReadPixels.
#pragma once
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    // depthBits 0: colour only; otherwise an 8-bit stencil buffer too (for masks: nothing
    // draws with depth testing, so no depth buffer is made).
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 0, const std::string& name = "");
    // Temporary targets (plain Create here; kept for the callers' symmetry).
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0) {
        return Create(width, height, depthBits, "temporary");
    }

    // Makes the GPU objects now; false when GL cannot start.
    bool CreateNow();
    bool IsCreated() const { return fbo_ != 0; }
    // Frees the GPU objects; the target is made again on its next use.
    void ReleaseGpu();
    // Sizes below 1 are refused. Changing the size drops the content.
    void setWidth(int w);
    void setHeight(int h);
    int depth() const { return depthBits_; }

    // The target of immediate-mode drawing and read-back; null = the screen.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(const std::shared_ptr<RenderTexture>& rt);

    // Clears the whole target (binds it, restores the previous binding).
    void Clear(const Color& c, bool clearDepth = true);
    // Copies a pixel block (lower-left origin) into a new image, reading the GPU.
    Image ReadPixels(int x, int y, int w, int h);

    uint32_t GpuHandle() override;
    uint32_t framebuffer();  // binds nothing; 0 when GL is unavailable

    ~RenderTexture() override { ReleaseGpu(); }

protected:
    void Release() override { ReleaseGpu(); }

private:
    RenderTexture() = default;
    int depthBits_ = 0;
    uint32_t fbo_ = 0;
    uint32_t depthRb_ = 0;
    uint32_t fboGeneration_ = 0;
};

// The screen the cameras draw to when they have no target: an off-screen target of the
// window's size, shown by the window at present time and read back for screenshots.
namespace ScreenTarget {
int width();
int height();
// The size cameras and the Screen pass use (design size 768 x 1136 by default).
void SetSize(int width, int height);
const std::shared_ptr<RenderTexture>& get();
// Bottom-row-first pixels of the last frame (alpha forced opaque).
Image Capture();
}  // namespace ScreenTarget

}  // namespace engine
