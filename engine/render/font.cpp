/*
 * Rasterises glyphs the first time they are asked for and keeps them in atlas pages. GetGlyph
 * consults its cache, gets the size's face from Face, renders the character, takes a cell from
 * Place and uploads the coverage into the newest page. Place fills that page in rows and never
 * goes back to an earlier one. Release drops faces, cached glyphs and pages together, because a
 * cached glyph means nothing without its page.
 */
#include "engine/render/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kPage = 1024;

bool InitTtf() {
    // The static result means one attempt per process: a failed start is logged once and not
    // retried.
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

// UTF-8 of one code point.
std::string Utf8(char32_t c) {
    // U+00E9 takes the two-byte branch: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits 0x29
    // give 0xA9.
    std::string s;
    if (c < 0x80) s += static_cast<char>(c);
    else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}
}  // namespace

const std::shared_ptr<Font>& Font::Default() {
    static std::shared_ptr<Font> f = [] {
        const char* env = std::getenv("GLACIMO_FONT");
        std::string file = env && *env ? env : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        auto font = Load(file, "DejaVuSans");
        if (!font) {
            font = std::shared_ptr<Font>(new Font());
            font->setName("missing font");
        }
        return font;
    }();
    return f;
}

std::shared_ptr<Font> Font::Load(const std::string& file, const std::string& name) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("text: font file '" + file + "' not found (install fonts-dejavu-core)");
        return nullptr;
    }
    if (!InitTtf()) return nullptr;
    // Opening at size 16 tests the file, and the face is kept as the cached one for that size.
    TTF_Font* probe = TTF_OpenFont(file.c_str(), 16);
    if (!probe) {
        Log::Error("text: '" + file + "' is not a font: " + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->setName(name.empty() ? std::filesystem::path(file).stem().string() : name);
    f->file_ = file;
    f->faces_[16] = probe;
    return f;
}

Font::~Font() { Release(); }

void Font::Release() {
    // Faces are closed only while SDL_ttf is running, since after its shutdown they can no longer
    // be closed.
    for (auto& [s, face] : faces_)
        if (face && TTF_WasInit()) TTF_CloseFont(static_cast<TTF_Font*>(face));
    faces_.clear();
    glyphs_.clear();
    for (auto& p : pages_)
        if (p) p->Destroy();
    pages_.clear();
}

void* Font::Face(int size) {
    if (file_.empty() || !alive()) return nullptr;
    size = std::clamp(size, 1, 512);
    auto it = faces_.find(size);
    if (it != faces_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file_.c_str(), size);
    if (!f) Log::Error("text: cannot open '" + file_ + "' at size " + std::to_string(size));
    // A failed open is stored as null too, so each size is tried and logged once.
    faces_[size] = f;
    return f;
}

Font::Metrics Font::GetMetrics(int size) {
    Metrics m;
    auto* f = static_cast<TTF_Font*>(Face(size));
    if (!f) {
        m.height = m.lineSkip = m.ascent = std::clamp(size, 1, 512);
        return m;
    }
    m.height = TTF_FontHeight(f);
    m.ascent = TTF_FontAscent(f);
    m.lineSkip = TTF_FontLineSkip(f);
    return m;
}

// Cells keep a one-texel gap. With w = 20 and h = 30 on a fresh page the first cell is at (1, 1)
// and the next at (22, 1); once the row is full, the next row starts at y = 32. False means the
// cell cannot fit even an empty page.
bool Font::Place(int w, int h, int& x, int& y) {
    if (w + 2 > kPage || h + 2 > kPage) return false;
    if (pages_.empty() || shelfX_ + w + 1 > kPage) {
        shelfX_ = 1;
        shelfY_ += shelfH_ + 1;
        shelfH_ = 0;
    }
    if (pages_.empty() || shelfY_ + h + 1 > kPage) {
        auto page = Texture2D::Create(kPage, kPage, name() + " glyphs " + std::to_string(pages_.size()));
        page->Fill(Color32{255, 255, 255, 0});
        pages_.push_back(page);
        shelfX_ = 1;
        shelfY_ = 1;
        shelfH_ = 0;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t cp, int size) {
    size = std::clamp(size, 1, 512);
    auto key = std::make_pair(cp, size);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // The entry exists before rendering, so every early return below caches an undrawable glyph.
    // References into the map survive later insertions.
    Glyph& g = glyphs_[key];
    auto* f = static_cast<TTF_Font*>(Face(size));
    if (!f) return g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) == 0) g.advance = adv;
    if (cp == U' ' || cp == U'\t' || cp < 0x20) return g;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, Utf8(cp).c_str(), white);
    if (!s) return g;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(s);
    if (!rgba) return g;
    int x = 0, y = 0;
    if (Place(rgba->w, rgba->h, x, y)) {
        auto& page = pages_.back();
        std::vector<Color32> block(static_cast<size_t>(rgba->w) * rgba->h);
        SDL_LockSurface(rgba);
        for (int r = 0; r < rgba->h; ++r) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(r) * rgba->pitch;
            // The surface runs top down and the page bottom up: with 3 rows, row 0 lands in row 2.
            // Rows are stepped by pitch because they may be padded.
            for (int c = 0; c < rgba->w; ++c)
                block[static_cast<size_t>(rgba->h - 1 - r) * rgba->w + c] = Color32{255, 255, 255, row[c * 4 + 3]};
        }
        SDL_UnlockSurface(rgba);
        page->SetPixels32(x, y, rgba->w, rgba->h, block);
        page->Apply();
        g.page = static_cast<int>(pages_.size()) - 1;
        g.atlasRect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(rgba->w),
                           static_cast<float>(rgba->h));
        g.width = rgba->w;
    }
    SDL_FreeSurface(rgba);
    return g;
}

}  // namespace engine
