/*
 * Manages off-screen GL targets, the currently active one and the one that stands for the screen.
 * Create only records the size; the GL objects appear when framebuffer() or GpuHandle() first
 * calls CreateNow, and again after a release or a change of GL context. Clear and both ReadPixels
 * go through that same path, so they need no explicit creation. The context generation stored with
 * the GL names decides whether they may still be used or deleted. ScreenTarget keeps one lazily
 * made target whose size follows SetSize.
 */
#include "engine/render/render_texture.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/gpu_context.h"

namespace engine {

namespace {
// Holds a strong reference, so the active target is not freed while it is set here.
std::shared_ptr<RenderTexture>& Active() {
    static std::shared_ptr<RenderTexture> a;
    return a;
}
struct ScreenState {
    int w = 768, h = 1136;
    std::shared_ptr<RenderTexture> rt;
};
ScreenState& Scr() {
    static ScreenState s;
    return s;
}
// The comma expression exists to run OnReset during static initialisation; the hook drops the
// active target when the engine resets.
const bool g_reset = (Engine::OnReset([] { Active().reset(); }), true);
}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits, const std::string& name) {
    // The constructor is private, so make_shared cannot be used here.
    std::shared_ptr<RenderTexture> rt(new RenderTexture());
    rt->setName(name);
    // Sizes below 1 are raised to 1 here, whereas the setters ignore them.
    rt->width_ = std::max(1, width);
    rt->height_ = std::max(1, height);
    rt->depthBits_ = depthBits;
    return rt;
}

bool RenderTexture::CreateNow() {
    if (!alive()) return false;
    // GL names mean something only in the context that made them, so a changed generation forces a
    // rebuild even though fbo_ is set.
    if (fbo_ && fboGeneration_ == GpuContext::Generation() && GpuContext::Current()) return true;
    // Names from a replaced context are forgotten, not deleted: the same numbers could belong to
    // other objects in the new one.
    fbo_ = 0;
    gl_ = 0;
    depthRb_ = 0;
    if (!GpuContext::Ensure()) {
        Log::Error("render texture '" + name() + "': no GL context");
        return false;
    }
    // Creation can happen lazily in the middle of someone's drawing, so the framebuffer and
    // texture bindings are saved and put back.
    GLint prevFbo = 0, prevTex = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &prevTex);
    GLuint tex = 0, fbo = 0, rb = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl_ = tex;
    ApplySampler();
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    if (depthBits_ > 0) {
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // A driver that takes stencil only packed with depth.
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
            // Redefines the storage of the same renderbuffer, so rb stays the one name to free.
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
        }
    }
    // Must be queried while the new framebuffer is still bound; the result is acted on after the
    // fields are set.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glClearColor(0, 0, 0, 0);
    // Storage allocated without data has undefined content, so a new target starts out cleared to
    // transparent black.
    glClear(GL_COLOR_BUFFER_BIT | (depthBits_ > 0 ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(prevTex));
    // Stored before the status is judged, so that ReleaseGpu can find and delete the objects of an
    // incomplete framebuffer.
    fbo_ = fbo;
    depthRb_ = rb;
    fboGeneration_ = glGeneration_ = GpuContext::Generation();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("render texture '" + name() + "': framebuffer incomplete");
        ReleaseGpu();
        return false;
    }
    return true;
}

void RenderTexture::ReleaseGpu() {
    // Deletes only in the context generation that made the names; otherwise they are just zeroed.
    // Calling this twice is harmless, since zero names are skipped.
    if (fbo_ && GpuContext::Current() && fboGeneration_ == GpuContext::Generation()) {
        GLuint f = fbo_, r = depthRb_;
        glDeleteFramebuffers(1, &f);
        if (r) glDeleteRenderbuffers(1, &r);
    }
    fbo_ = 0;
    depthRb_ = 0;
    DeleteGpu();
}

void RenderTexture::setWidth(int w) {
    if (w < 1 || w == width_) return;
    // The storage has a fixed size, so it is released and the next use allocates it at the new
    // width.
    ReleaseGpu();
    width_ = w;
}

void RenderTexture::setHeight(int h) {
    if (h < 1 || h == height_) return;
    ReleaseGpu();
    height_ = h;
}

uint32_t RenderTexture::GpuHandle() {
    if (!alive() || !CreateNow()) return 0;
    // Sampler settings changed since the last use are applied now, when the texture is certain to
    // exist.
    if (samplerDirty_) {
        glBindTexture(GL_TEXTURE_2D, gl_);
        ApplySampler();
    }
    return gl_;
}

uint32_t RenderTexture::framebuffer() {
    if (!alive() || !CreateNow()) return 0;
    return fbo_;
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
    auto& a = Active();
    // A destroyed target is dropped here, so callers see null, which stands for the screen.
    if (a && !a->alive()) a.reset();
    return a;
}

void RenderTexture::SetActive(const std::shared_ptr<RenderTexture>& rt) { Active() = rt; }

void RenderTexture::Clear(const Color& c, bool clearDepth) {
    GLuint f = framebuffer();
    if (!f) return;
    GLint prev = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    // Scissor and colour mask also limit glClear, so they are opened to reach the whole target.
    // Only the framebuffer binding is restored afterwards.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(c.r, c.g, c.b, c.a);
    GLbitfield bits = GL_COLOR_BUFFER_BIT;
    if (clearDepth && depthBits_ > 0) {
        // The stencil write mask limits the clear as well, so all 8 bits are enabled first.
        glStencilMask(0xFF);
        glClearStencil(0);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    glClear(bits);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
}

Image RenderTexture::ReadPixels(int x, int y, int w, int h) {
    Image img;
    GLuint f = framebuffer();
    if (!f) return img;
    // The request is clipped to the target but the image keeps the requested size. With x = -2 and
    // w = 5 on a wide target, columns 0 to 2 are read and land in image columns 2 to 4; the rest
    // keep the default Color32.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    if (w <= 0 || h <= 0) return img;
    img.width = w;
    img.height = h;
    img.pixels.assign(static_cast<size_t>(w) * h, Color32{});
    if (x1 <= x0 || y1 <= y0) return img;
    GLint prev = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &prev);
    // Only the read binding changes, so the caller's draw target stays in place.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, f);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<Color32> block(static_cast<size_t>(x1 - x0) * (y1 - y0));
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(prev));
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i)
            img.pixels[static_cast<size_t>(j - y) * w + (i - x)] = block[static_cast<size_t>(j - y0) * (x1 - x0) + (i - x0)];
    return img;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
    if (!CheckReadable("ReadPixels")) return;
    auto rt = RenderTexture::active();
    if (!rt) rt = ScreenTarget::get();
    // The casts truncate toward zero: a source x of 10.9 reads from column 10.
    int x = static_cast<int>(source.x), y = static_cast<int>(source.y);
    int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    Image img = rt->ReadPixels(x, y, w, h);
    // Empty when GL is unavailable or the truncated width or height is not positive; the texture
    // then keeps its pixels.
    if (img.empty()) return;
    SetPixels32(destX, destY, img.width, img.height, img.pixels);
}

namespace ScreenTarget {
int width() { return Scr().w; }
int height() { return Scr().h; }
void SetSize(int w, int h) {
    if (w < 1 || h < 1) return;
    Scr().w = w;
    Scr().h = h;
    // The existing target is resized in place, so pointers to it stay valid.
    if (Scr().rt) {
        Scr().rt->setWidth(w);
        Scr().rt->setHeight(h);
    }
}
const std::shared_ptr<RenderTexture>& get() {
    auto& s = Scr();
    // Any depth value above 0 requests a stencil buffer, which masks need. A destroyed target is
    // replaced at the current size.
    if (!s.rt || !s.rt->alive()) s.rt = RenderTexture::Create(s.w, s.h, 24, "screen");
    return s.rt;
}
Image Capture() {
    Image img = get()->ReadPixels(0, 0, Scr().w, Scr().h);
    // The target may hold partly transparent pixels, so alpha is forced to 255. When the read
    // failed, the image is empty and the loop does nothing.
    for (auto& p : img.pixels) p.a = 255;
    return img;
}
}  // namespace ScreenTarget

}  // namespace engine
