// Font: a TrueType face (SDL2_ttf) rasterised on demand into shared glyph atlas
// textures (1024 x 1024 pages, white with coverage in alpha). A glyph is cached per
// (code point, pixel size). Without the font file, Font::Default() still exists and
// lays out nothing (and logs once).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/asset.h"
#include "engine/render/texture.h"

namespace engine {

class Font : public Asset {
public:
    // DejaVu Sans from fonts-dejavu-core (or $GLACIMO_FONT).
    static const std::shared_ptr<Font>& Default();
    // A font file; null (and a log line) when it cannot be opened.
    static std::shared_ptr<Font> Load(const std::string& file, const std::string& name = "");

    struct Glyph {
        int page = -1;   // atlas page, -1: nothing to draw (space, missing)
        Rect atlasRect;  // pixels in the page, lower-left origin
        int width = 0;   // cell size in pixels (height = the size's font height)
        int advance = 0;
    };
    // Metrics of a pixel size (clamped to 1..512).
    struct Metrics {
        int height = 0;    // ascent - descent
        int ascent = 0;
        int lineSkip = 0;  // distance between baselines
    };
    const Glyph& GetGlyph(char32_t codePoint, int pixelSize);
    Metrics GetMetrics(int pixelSize);
    const std::vector<std::shared_ptr<Texture2D>>& pages() const { return pages_; }
    bool usable() const { return !file_.empty(); }
    ~Font() override;

protected:
    void Release() override;

private:
    Font() = default;
    void* Face(int size);  // TTF_Font*
    bool Place(int w, int h, int& x, int& y);
    std::string file_;
    std::map<int, void*> faces_;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
    std::vector<std::shared_ptr<Texture2D>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

}  // namespace engine
