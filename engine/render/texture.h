// Textures: the common base, and Texture2D, an RGBA8 picture with CPU pixels.
//
// Pixel coordinates: (0, 0) is the lower-left pixel, rows go upward (see image_codec.h).
// A readable Texture2D keeps its pixels on the CPU; SetPixel/SetPixels change them and
// Apply() marks them for upload. The GPU copy is made lazily the first time the renderer
// binds the texture, and only when a GL context exists.
//
// Pictures decoded from files (FromBytes, FromImage) are drawn, rarely read: they keep
// their CPU pixels only until the upload, then the driver's copy is the only one. Code
// that reads such a picture's pixels calls KeepReadable() when it takes the picture; a
// read without it still works (the pixels are read back from the GPU once and kept from
// then on), only slower. Textures made with Create() keep their pixels.
// A picture that can be read again from its file (packaged resources set this up when
// they load it, see SetSource) also lets its driver copy go once it has not been drawn
// for ten seconds (ReleaseIdle, run by the engine once a second): it is decoded again when
// it is drawn or read next, with the same pixels.
// The GPU objects go with the last holder of a texture, or at Destroy().
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/asset.h"
#include "engine/render/image_codec.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture : public Asset {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 texelSize() const { return {width_ > 0 ? 1.f / width_ : 0.f, height_ > 0 ? 1.f / height_ : 0.f}; }
    TextureWrapMode wrapMode() const { return wrap_; }
    void setWrapMode(TextureWrapMode w) { wrap_ = w; samplerDirty_ = true; }
    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode f) { filter_ = f; samplerDirty_ = true; }

    // Renderer side: the GL texture name, uploading or creating it as needed.
    // 0 when there is no GL context or the texture is destroyed.
    virtual uint32_t GpuHandle() = 0;

    ~Texture() override;

protected:
    Texture() = default;
    int width_ = 0;
    int height_ = 0;
    TextureWrapMode wrap_ = TextureWrapMode::Clamp;
    FilterMode filter_ = FilterMode::Bilinear;
    bool samplerDirty_ = true;
    uint32_t gl_ = 0;
    uint32_t glGeneration_ = 0;
    void ApplySampler();  // on the bound texture
    void DeleteGpu();
};

class Texture2D : public Texture {
public:
    // A W x H RGBA texture filled with transparent black (sizes below 1 become 1).
    static std::shared_ptr<Texture2D> Create(int width, int height, const std::string& name = "");
    // From a decoded image; null when the image is empty.
    static std::shared_ptr<Texture2D> FromImage(Image image, const std::string& name = "");
    // Decodes PNG/JPEG bytes; null (and a log line) on bad data.
    static std::shared_ptr<Texture2D> FromBytes(const std::vector<uint8_t>& bytes, const std::string& name = "");
    // The shared 4 x 4 opaque white texture.
    static const std::shared_ptr<Texture2D>& whiteTexture();

    bool isReadable() const { return readable_; }
    // Keeps the CPU pixels after the upload (reading them back from the GPU when they
    // were dropped already). For code that reads the pixels of a loaded picture.
    void KeepReadable() const;
    // Whether the pixels are on the CPU now (false once a loaded picture is uploaded).
    bool hasCpuPixels() const { return !pixels_.empty(); }
    // Bytes of CPU pixels held by every live Texture2D.
    static size_t CpuPixelBytes();
    // Reads back the pixels of every texture whose only copy is on the GPU: called before
    // the GL context goes, so no picture is lost with it.
    static void KeepPixelsBeyondContext();

    // Where a loaded picture's pixels can be decoded again (null: nowhere). Its driver copy
    // may then be let go while it is not drawn. A picture whose pixels are read or written
    // keeps them and is never let go; LoadImage forgets the source.
    using Source = std::function<std::optional<Image>()>;
    void SetSource(Source source);
    // Lets go of the driver copy of every picture with a source that was not drawn in the
    // last `idleSeconds` (engine real time). Returns the bytes let go.
    static size_t ReleaseIdle(float idleSeconds);
    // Whether the driver copy was let go (the source is decoded when it is next drawn or read).
    bool isReleased() const { return released_; }

    // Reads follow the wrap mode (clamp or repeat) outside the texture. A non-readable or
    // destroyed texture logs an error and reads transparent black.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).toColor(); }
    // Bilinear read at texture coordinates u, v in 0..1.
    Color GetPixelBilinear(float u, float v) const;
    // Writes outside the texture are ignored.
    void SetPixel32(int x, int y, Color32 c);
    void SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32::From(c)); }
    const std::vector<Color32>& GetPixels32() const;
    std::vector<Color32> GetPixels32(int x, int y, int w, int h) const;  // block, clamped reads
    // Whole texture: `pixels` must hold width*height entries (else logged and ignored).
    void SetPixels32(const std::vector<Color32>& pixels);
    // A block; the part outside the texture is dropped.
    void SetPixels32(int x, int y, int w, int h, const std::vector<Color32>& pixels);
    void Fill(Color32 c);
    // Marks the pixels for upload; makeNoLongerReadable drops the CPU copy after it.
    void Apply(bool updateMipmaps = false, bool makeNoLongerReadable = false);
    // Changes the size; the content becomes transparent black.
    bool Reinitialize(int width, int height);

    // Copies a pixel block of the active render target (RenderTexture::active(), the
    // screen when none) into this texture at (destX, destY); call Apply() to upload.
    void ReadPixels(Rect source, int destX, int destY);

    // Replaces size and pixels with the decoded picture. False (texture unchanged) on bad data.
    bool LoadImage(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> EncodeToPNG() const;
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;
    Image ToImage() const;

    // Counts pixel changes (Apply, SetPixels, LoadImage, ...): cheap change detection.
    uint64_t contentVersion() const { return version_; }

    uint32_t GpuHandle() override;

    ~Texture2D() override;

protected:
    void Release() override;

private:
    Texture2D();
    static std::shared_ptr<Texture2D> Decoded(Image image, const std::string& name);
    bool CheckReadable(const char* what) const;
    // Puts the GPU copy back on the CPU (or decodes the source again when the copy was let
    // go); false when there is no copy to read.
    bool ReadBackFromGpu() const;
    bool DecodeSource() const;
    // The CPU copy comes and goes behind reads of a loaded picture, hence mutable.
    mutable std::vector<Color32> pixels_;
    bool readable_ = true;
    bool dropAfterUpload_ = false;
    mutable bool keepCpu_ = true;      // false: the CPU copy goes after the upload
    mutable bool cpuDropped_ = false;  // readable, but the pixels are on the GPU only
    mutable bool uploadPending_ = true;
    uint64_t version_ = 0;
    Source source_;
    mutable bool released_ = false;  // the driver copy was let go; the source gives the pixels
    float lastDrawn_ = 0;              // engine real time of the last bind
};

}  // namespace engine

// The packaged-resource loader of this type (Resources::Load<T>).
#include "engine/render/render_resources.h"
