/*
 * Holds a picture in up to two places, CPU pixels and a GL texture, and moves it between them on
 * demand. Writes change the CPU pixels, Apply() flags them, and GpuHandle() uploads them at the
 * next bind, after which a decoded picture gives up its CPU copy. Pixel reads and writes pass
 * through CheckReadable(), which first fetches dropped pixels back from the GPU or the source. The
 * flags readable_, cpuDropped_ and released_ tell these states apart. GL names are tied to a
 * context generation, so a name from an earlier context is discarded rather than used.
 */
#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/gpu_context.h"

namespace engine {

namespace {
// Repeat folds an index into 0..n-1 and Clamp stops at the edge. With n = 4, index -1 gives 3
// under Repeat and 0 under Clamp; index 5 gives 1 and 3. n must be at least 1.
int WrapIndex(int v, int n, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Repeat) {
        int m = v % n;
        return m < 0 ? m + n : m;
    }
    return std::clamp(v, 0, n - 1);
}

// Every live Texture2D (main thread only). Never freed, so textures held by statics can
// leave it during exit.
std::unordered_set<Texture2D*>& Live() {
    static auto* live = new std::unordered_set<Texture2D*>();
    return *live;
}
}  // namespace

// Pictures not drawn for this long let their driver copy go (checked once a second).
constexpr float kIdleSeconds = 10.f;
// Registered during static initialisation; the comma operator discards what AddHook gives and
// leaves true for the constant. A clock that reads lower than `last` lets the scan run and resets
// `last`, instead of blocking it until the clock catches up.
const bool g_releaseHook = (Engine::AddHook(Phase::Present, [] {
                                static float last = 0;
                                const float now = Time::realtimeSinceStartup();
                                if (now >= last && now - last < 1.f) return;
                                last = now;
                                Texture2D::ReleaseIdle(kIdleSeconds);
                            }),
                            true);

Texture::~Texture() { DeleteGpu(); }

void Texture::ApplySampler() {
    GLint wrap = wrap_ == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Trilinear becomes GL_LINEAR, as Bilinear does: uploads define level 0 only, and a mipmapped
    // filter would leave the texture incomplete.
    GLint filt = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filt);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filt);
    samplerDirty_ = false;
}

void Texture::DeleteGpu() {
    // A name from an earlier generation went with its context. In the current one the same number
    // may belong to another texture, so it is only forgotten, not deleted.
    if (gl_ && GpuContext::Current() && glGeneration_ == GpuContext::Generation()) {
        GLuint t = gl_;
        glDeleteTextures(1, &t);
    }
    gl_ = 0;
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, const std::string& name) {
    std::shared_ptr<Texture2D> t(new Texture2D());
    t->setName(name);
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->pixels_.assign(static_cast<size_t>(t->width_) * t->height_, Color32{});
    return t;
}

Texture2D::Texture2D() { Live().insert(this); }

Texture2D::~Texture2D() { Live().erase(this); }

std::shared_ptr<Texture2D> Texture2D::Decoded(Image image, const std::string& name) {
    // Pixel indexing relies on pixels_ holding exactly width_ * height_ entries, so an image that
    // breaks this is refused.
    if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height) return nullptr;
    std::shared_ptr<Texture2D> t(new Texture2D());
    t->setName(name);
    t->width_ = image.width;
    t->height_ = image.height;
    t->pixels_ = std::move(image.pixels);
    t->keepCpu_ = false;
    return t;
}

std::shared_ptr<Texture2D> Texture2D::FromImage(Image image, const std::string& name) {
    return Decoded(std::move(image), name);
}

std::shared_ptr<Texture2D> Texture2D::FromBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
    auto img = ImageCodec::DecodeImage(bytes);
    if (!img) {
        Log::Error("texture '" + name + "': not a PNG or JPEG picture");
        return nullptr;
    }
    return Decoded(std::move(*img), name);
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static std::shared_ptr<Texture2D> white = [] {
        auto t = Create(4, 4, "white");
        t->Fill(Color32{255, 255, 255, 255});
        return t;
    }();
    return white;
}

// On true, pixels_ holds the whole picture and may be indexed. Although const, it may refill
// pixels_ and issue GL calls, so the first read of a dropped picture can be slow.
bool Texture2D::CheckReadable(const char* what) const {
    if (!alive()) {
        Log::Error(std::string("texture '") + name() + "': " + what + " on a destroyed texture");
        return false;
    }
    if (!readable_) {
        Log::Error(std::string("texture '") + name() + "': " + what + " on a texture that is not readable");
        return false;
    }
    if (cpuDropped_) {
        // A loaded picture read without KeepReadable(): its pixels come back once.
        Log::Info(std::string("texture '") + name() + "': " + what + " reads the picture back from the GPU");
        // Set before the pixels return, so the next upload in GpuHandle() does not drop them again
        // and later reads need no second read-back.
        keepCpu_ = true;
        if (!ReadBackFromGpu()) {
            Log::Error(std::string("texture '") + name() + "': " + what + ": the pixels are lost with the GL context");
            return false;
        }
    }
    return true;
}

void Texture2D::KeepReadable() const {
    keepCpu_ = true;
    if (cpuDropped_ && !ReadBackFromGpu())
        Log::Error("texture '" + name() + "': the pixels are lost with the GL context");
}

void Texture2D::SetSource(Source source) { source_ = std::move(source); }

bool Texture2D::DecodeSource() const {
    std::optional<Image> img = source_ ? source_() : std::nullopt;
    // The replacement must have the size the texture already has: width_ and height_ are not
    // updated here, and pixel indexing depends on them.
    if (!img || img->width != width_ || img->height != height_ ||
        img->pixels.size() != static_cast<size_t>(width_) * height_) {
        Log::Error("texture '" + name() + "': its picture cannot be read again from its file");
        return false;
    }
    Log::Info("texture '" + name() + "': decoded again from its file");
    pixels_ = std::move(img->pixels);
    cpuDropped_ = false;
    released_ = false;
    uploadPending_ = true;
    return true;
}

size_t Texture2D::ReleaseIdle(float idleSeconds) {
    if (!GpuContext::Current()) return 0;
    const float now = Time::realtimeSinceStartup();
    size_t bytes = 0;
    for (Texture2D* t : Live()) {
        // The CPU copy is already gone here, so only a picture with a source may lose its GL copy
        // as well. keepCpu_ rules out pictures whose dropped pixels were fetched back, since these
        // may have been edited and differ from the source.
        if (!t->source_ || !t->gl_ || !t->cpuDropped_ || t->keepCpu_ || t->released_ || !t->alive() ||
            now - t->lastDrawn_ < idleSeconds)
            continue;
        t->DeleteGpu();
        // cpuDropped_ stays set, which is how the next CheckReadable() or GpuHandle() knows to
        // decode the source.
        t->released_ = true;
        // Worked out from the size at four bytes a pixel: 1024 x 1024 counts as 4,194,304 bytes.
        bytes += static_cast<size_t>(t->width_) * t->height_ * sizeof(Color32);
    }
    return bytes;
}

bool Texture2D::ReadBackFromGpu() const {
    if (!cpuDropped_) return true;
    const bool gpuCopy = !released_ && gl_ && GpuContext::Current() && glGeneration_ == GpuContext::Generation();
    if (!gpuCopy) return source_ && DecodeSource();
    // OpenGL ES has no glGetTexImage, so the texture is attached to a temporary framebuffer and
    // read from there. The caller's read binding is saved and put back, or its later reads would
    // come from the wrong framebuffer.
    GLint prevRead = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &prevRead);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl_, 0);
    const bool ok = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        pixels_.assign(static_cast<size_t>(width_) * height_, Color32{});
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Rows arrive in the order glTexImage2D was given them, so no flip is needed. Both copies
        // now match, so no upload is requested.
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        cpuDropped_ = false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(prevRead));
    glDeleteFramebuffers(1, &fbo);
    return ok;
}

size_t Texture2D::CpuPixelBytes() {
    size_t n = 0;
    // Counts capacity rather than size, because that is the memory actually held.
    for (const Texture2D* t : Live()) n += t->pixels_.capacity() * sizeof(Color32);
    return n;
}

// Has to run while the old context is still current; afterwards ReadBackFromGpu() finds no GPU
// copy, and these pictures have no source.
void Texture2D::KeepPixelsBeyondContext() {
    for (Texture2D* t : Live()) {
        if (!t->cpuDropped_ || t->source_) continue;  // a picture with a source reads it again
        t->keepCpu_ = true;
        if (!t->ReadBackFromGpu()) Log::Warning("texture '" + t->name() + "': its pixels are lost with the GL context");
    }
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (!CheckReadable("GetPixel")) return {};
    x = WrapIndex(x, width_, wrap_);
    y = WrapIndex(y, height_, wrap_);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!CheckReadable("GetPixelBilinear")) return Color::clear();
    // Pixel centres lie at half steps, hence the -0.5. With width 4, u = 0.5 gives fx = 1.5, so x0
    // = 1 and tx = 0.5: an even mix of columns 1 and 2.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    // floor, not a plain cast: u = 0 gives fx = -0.5, which must become x0 = -1 with tx = 0.5. A
    // cast would give 0 and a negative weight.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) {
        return pixels_[static_cast<size_t>(WrapIndex(y, height_, wrap_)) * width_ + WrapIndex(x, width_, wrap_)].toColor();
    };
    Color a = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
    Color b = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::Lerp(a, b, ty);
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (!CheckReadable("SetPixel")) return;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
    // Counts the change but requests no upload; Apply() does that, so many writes can share one.
    ++version_;
}

// Returns the texture's own vector, not a copy: later writes show through it, and an upload that
// drops the CPU pixels empties it.
const std::vector<Color32>& Texture2D::GetPixels32() const {
    static const std::vector<Color32> none;
    if (!CheckReadable("GetPixels")) return none;
    return pixels_;
}

std::vector<Color32> Texture2D::GetPixels32(int x, int y, int w, int h) const {
    std::vector<Color32> out;
    if (!CheckReadable("GetPixels") || w <= 0 || h <= 0) return out;
    out.reserve(static_cast<size_t>(w) * h);
    // Outside the texture the edge pixel repeats, whatever the wrap mode: x = -1 with w = 3 reads
    // columns 0, 0, 1.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            out.push_back(pixels_[static_cast<size_t>(std::clamp(y + j, 0, height_ - 1)) * width_ +
                                  std::clamp(x + i, 0, width_ - 1)]);
    return out;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (!CheckReadable("SetPixels")) return;
    if (pixels.size() != pixels_.size()) {
        Log::Error("texture '" + name() + "': SetPixels needs " + std::to_string(pixels_.size()) + " pixels, got " +
                   std::to_string(pixels.size()));
        return;
    }
    pixels_ = pixels;
    ++version_;
}

void Texture2D::SetPixels32(int x, int y, int w, int h, const std::vector<Color32>& pixels) {
    if (!CheckReadable("SetPixels")) return;
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * h) {
        Log::Error("texture '" + name() + "': SetPixels block size does not match its pixels");
        return;
    }
    for (int j = 0; j < h; ++j) {
        int ty = y + j;
        if (ty < 0 || ty >= height_) continue;
        for (int i = 0; i < w; ++i) {
            int tx = x + i;
            if (tx < 0 || tx >= width_) continue;
            // The source index uses the unclipped i and j, so clipping does not shift the block:
            // at x = -1 with w = 3, source columns 1 and 2 land in texture columns 0 and 1.
            pixels_[static_cast<size_t>(ty) * width_ + tx] = pixels[static_cast<size_t>(j) * w + i];
        }
    }
    ++version_;
}

void Texture2D::Fill(Color32 c) {
    if (!CheckReadable("Fill")) return;
    std::fill(pixels_.begin(), pixels_.end(), c);
    ++version_;
}

// Makes no GL upload itself; it sets flags that GpuHandle() acts on. The first argument is
// ignored.
void Texture2D::Apply(bool, bool makeNoLongerReadable) {
    if (!alive()) return;
    ++version_;
    // A released picture has neither copy, so it is decoded now to have pixels for a last upload.
    if (released_ && makeNoLongerReadable) DecodeSource();
    if (cpuDropped_) {
        // Nothing changed on the CPU (a write would have read the pixels back first).
        if (makeNoLongerReadable) {
            readable_ = false;
            cpuDropped_ = false;
        }
        return;
    }
    uploadPending_ = true;
    // The pixels are still needed until GpuHandle() has sent them, so the drop is only noted here.
    if (makeNoLongerReadable) dropAfterUpload_ = true;
}

bool Texture2D::Reinitialize(int width, int height) {
    // Must come before the size changes: a read-back uses width_ and height_ to fetch the old
    // picture.
    if (!CheckReadable("Reinitialize") || width < 1 || height < 1) return false;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, Color32{});
    uploadPending_ = true;
    ++version_;
    return true;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
    if (!alive()) return false;
    // Decoded into a local first, so bad data leaves the members as they were. The old pixels are
    // not needed, so a texture that is not readable is accepted too.
    auto img = ImageCodec::DecodeImage(bytes);
    if (!img) {
        Log::Error("texture '" + name() + "': LoadImage got no PNG or JPEG picture; texture unchanged");
        return false;
    }
    width_ = img->width;
    height_ = img->height;
    pixels_ = std::move(img->pixels);
    readable_ = true;
    cpuDropped_ = false;
    released_ = false;
    // The old source would bring back the previous picture after a release.
    source_ = nullptr;
    uploadPending_ = true;
    ++version_;
    return true;
}

Image Texture2D::ToImage() const {
    Image img;
    if (!CheckReadable("encode")) return img;
    img.width = width_;
    img.height = height_;
    img.pixels = pixels_;
    return img;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    // Checked here as well so that the log names this method and a failed read yields no bytes
    // instead of encoding an empty image.
    if (!CheckReadable("EncodeToPNG")) return {};
    return ImageCodec::EncodePNG(ToImage());
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    if (!CheckReadable("EncodeToJPG")) return {};
    return ImageCodec::EncodeJPG(ToImage(), quality);
}

uint32_t Texture2D::GpuHandle() {
    if (!alive() || !GpuContext::Current()) return 0;
    // Stamped on each call, even when nothing is uploaded, since ReleaseIdle() measures idleness
    // from it.
    lastDrawn_ = Time::realtimeSinceStartup();
    if (gl_ && glGeneration_ != GpuContext::Generation()) {
        gl_ = 0;  // made under a context that is gone
        uploadPending_ = true;
    }
    if (!gl_) {
        // A source that fails is forgotten, so later binds return 0 without decoding and logging
        // again.
        if (cpuDropped_ && readable_ && source_ && !DecodeSource()) source_ = nullptr;
        if (!readable_ || cpuDropped_) return 0;  // pixels were dropped and the GPU copy is lost
        GLuint t = 0;
        glGenTextures(1, &t);
        gl_ = t;
        glGeneration_ = GpuContext::Generation();
        uploadPending_ = true;
        // A new GL texture starts with default sampling, whose minifying filter expects mipmaps.
        samplerDirty_ = true;
    }
    if (uploadPending_ || samplerDirty_) {
        // Binds only when there is something to send, so a caller cannot count on the texture
        // being bound on return.
        glBindTexture(GL_TEXTURE_2D, gl_);
        if (uploadPending_ && readable_) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Defined anew on each upload: the size may have changed since the last upload.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
            uploadPending_ = false;
            // dropAfterUpload_ ends reading for good, while cpuDropped_ leaves the picture
            // readable through a later read-back.
            if (dropAfterUpload_ || !keepCpu_) {
                if (dropAfterUpload_) readable_ = false;
                else cpuDropped_ = true;
                pixels_.clear();
                pixels_.shrink_to_fit();
            }
        }
        if (samplerDirty_) ApplySampler();
    }
    return gl_;
}

void Texture2D::Release() {
    // Drops both copies but leaves the object in Live() until its destructor runs, so loops over
    // that set meet textures in this state.
    DeleteGpu();
    pixels_.clear();
    pixels_.shrink_to_fit();
}

}  // namespace engine
