#include "engine/render/draw_atlas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/gpu_context.h"
#include "engine/render/texture.h"

namespace engine {
namespace DrawAtlas {

namespace {

constexpr int kWhiteSide = 4;
constexpr int kFirstHeight = 512;

struct Page {
    GLuint texture = 0;
    int height = kFirstHeight;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
    int whiteX = 0, whiteY = 0;  // the white block's corner (its border included)
};

struct Entry {
    std::weak_ptr<Texture> texture;
    int id = 0;  // instance id of the picture
    uint64_t version = 0;
    int page = -1;
    int x = 0, y = 0, w = 0, h = 0;  // the picture's texels in the page (border outside)
};

struct State {
    uint32_t generation = 0;
    std::vector<Page> pages;
    std::unordered_map<const Texture*, Entry> entries;
    GLuint readFbo = 0, drawFbo = 0;
    bool startOver = false;
    bool grow = false;
};

State& S() {
    static State s;
    return s;
}

const bool kReset = (Engine::OnReset([] { Clear(); }), true);

// A picture whose pixels stay as they are: a loaded picture that nobody reads.
bool Shareable(const Texture& t) {
    auto* t2 = dynamic_cast<const Texture2D*>(&t);
    if (!t2 || !t2->alive() || t2->hasCpuPixels()) return false;
    if (t.wrapMode() != TextureWrapMode::Clamp || t.filterMode() == FilterMode::Point) return false;
    return t.width() >= 1 && t.height() >= 1 && t.width() <= kMaxSide && t.height() <= kMaxSide;
}

// The GL objects of another context are gone with it.
void CheckContext() {
    State& s = S();
    if (s.generation == GpuContext::Generation()) return;
    s = State{};
    s.generation = GpuContext::Generation();
}

// Copies `w` x `h` texels of `source` at (sx, sy) to (dx, dy) of the page bound for drawing.
void Copy(int sx, int sy, int w, int h, int dx, int dy) {
    glBlitFramebuffer(sx, sy, sx + w, sy + h, dx, dy, dx + w, dy + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Runs `copies` with `source` bound for reading and `target` for drawing (the caller's
// framebuffers and scissor come back after).
template <class Copies>
bool WithFramebuffers(GLuint source, GLuint target, Copies copies) {
    State& s = S();
    if (!s.readFbo) glGenFramebuffers(1, &s.readFbo);
    if (!s.drawFbo) glGenFramebuffers(1, &s.drawFbo);
    GLint prevRead = 0, prevDraw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &prevRead);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &prevDraw);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.readFbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.drawFbo);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    const bool ok = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                    glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) copies();
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(prevRead));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(prevDraw));
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return ok;
}

// Copies a picture into its place with its border (edge texels repeated).
bool CopyIn(GLuint source, GLuint page, int x, int y, int w, int h) {
    return WithFramebuffers(source, page, [&] {
        Copy(0, 0, w, h, x, y);
        Copy(0, 0, 1, h, x - 1, y);  // left and right columns
        Copy(w - 1, 0, 1, h, x + w, y);
        Copy(0, 0, w, 1, x, y - 1);  // bottom and top rows
        Copy(0, h - 1, w, 1, x, y + h);
        Copy(0, 0, 1, 1, x - 1, y - 1);  // corners
        Copy(w - 1, 0, 1, 1, x + w, y - 1);
        Copy(0, h - 1, 1, 1, x - 1, y + h);
        Copy(w - 1, h - 1, 1, 1, x + w, y + h);
    });
}

GLuint NewTexture(int height) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageWidth, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return t;
}

// Doubles the height of a page, its content kept in place.
bool Grow(Page& page) {
    if (page.height >= kPageWidth) return false;
    GLuint bigger = NewTexture(page.height * 2);
    const int h = page.height;
    if (!WithFramebuffers(page.texture, bigger, [&] { Copy(0, 0, kPageWidth, h, 0, 0); })) {
        glDeleteTextures(1, &bigger);
        return false;
    }
    glDeleteTextures(1, &page.texture);
    page.texture = bigger;
    page.height *= 2;
    return true;
}

// A free spot of (w + 2) x (h + 2) texels in `page` (shelves, left to right, bottom up).
bool Allocate(Page& page, int w, int h, int& x, int& y) {
    const int ew = w + 2, eh = h + 2;
    if (page.cursorX + ew > kPageWidth) {
        page.shelfY += page.shelfHeight;
        page.shelfHeight = 0;
        page.cursorX = 0;
    }
    if (page.shelfY + eh > page.height || ew > kPageWidth) return false;
    x = page.cursorX + 1;
    y = page.shelfY + 1;
    page.cursorX += ew;
    page.shelfHeight = std::max(page.shelfHeight, eh);
    return true;
}

bool NewPage() {
    State& s = S();
    if (static_cast<int>(s.pages.size()) >= kMaxPages) return false;
    Page p;
    p.texture = NewTexture(p.height);
    GLuint white = Texture2D::whiteTexture()->GpuHandle();
    int x = 0, y = 0;
    if (!white || !Allocate(p, kWhiteSide, kWhiteSide, x, y) ||
        !CopyIn(white, p.texture, x, y, kWhiteSide, kWhiteSide)) {
        glDeleteTextures(1, &p.texture);
        return false;
    }
    p.whiteX = x;
    p.whiteY = y;
    s.pages.push_back(p);
    return true;
}

Place PlaceOf(const Entry& e) {
    const Page& p = S().pages[static_cast<size_t>(e.page)];
    const float iw = 1.f / static_cast<float>(kPageWidth), ih = 1.f / static_cast<float>(p.height);
    return {p.texture, e.page, static_cast<float>(e.x) * iw, static_cast<float>(e.y) * ih,
            static_cast<float>(e.w) * iw, static_cast<float>(e.h) * ih};
}

}  // namespace

void BeginList() {
    State& s = S();
    if (s.grow && GpuContext::Current() && s.generation == GpuContext::Generation()) {
        s.grow = false;
        for (Page& p : s.pages)
            if (p.height < kPageWidth) {
                if (Grow(p)) s.startOver = false;
                break;
            }
    }
    if (!s.startOver) return;
    s.startOver = false;
    s.entries.clear();
    for (Page& p : s.pages) {
        // The white block stays where it is, at the start of the first shelf.
        p.shelfY = 0;
        p.cursorX = kWhiteSide + 2;
        p.shelfHeight = kWhiteSide + 2;
    }
}

bool Find(const std::shared_ptr<Texture>& texture, Place& out) {
    if (!texture || !GpuContext::Current() || !Shareable(*texture)) return false;
    CheckContext();
    State& s = S();
    auto* t2 = static_cast<Texture2D*>(texture.get());
    auto it = s.entries.find(texture.get());
    if (it != s.entries.end() && !it->second.texture.expired() && it->second.id == texture->GetInstanceID() &&
        it->second.w == texture->width() && it->second.h == texture->height()) {
        Entry& e = it->second;
        if (e.version == t2->contentVersion()) {
            out = PlaceOf(e);
            return true;
        }
        // New pixels in the same size: copied again over the old ones.
        GLuint source = t2->GpuHandle();
        if (!source || !CopyIn(source, s.pages[static_cast<size_t>(e.page)].texture, e.x, e.y, e.w, e.h)) return false;
        e.version = t2->contentVersion();
        out = PlaceOf(e);
        return true;
    }
    GLuint source = t2->GpuHandle();
    if (!source) return false;
    Entry e;
    e.texture = texture;
    e.id = texture->GetInstanceID();
    e.version = t2->contentVersion();
    e.w = texture->width();
    e.h = texture->height();
    for (size_t i = 0; i < s.pages.size() && e.page < 0; ++i)
        if (Allocate(s.pages[i], e.w, e.h, e.x, e.y)) e.page = static_cast<int>(i);
    if (e.page < 0) {
        // Full: a page grows before the next list (one page of neighbours keeps their
        // calls joined); then a new page; when neither can be, the pages start over at
        // the next list if some picture in them is gone.
        for (const Page& p : s.pages)
            if (p.height < kPageWidth) {
                s.grow = true;
                return false;
            }
        if (NewPage() && Allocate(s.pages.back(), e.w, e.h, e.x, e.y)) e.page = static_cast<int>(s.pages.size()) - 1;
    }
    if (e.page < 0) {
        for (const auto& [key, old] : s.entries) {
            auto held = old.texture.lock();
            if (!held || !held->alive()) {
                s.startOver = true;
                break;
            }
        }
        return false;
    }
    if (!CopyIn(source, s.pages[static_cast<size_t>(e.page)].texture, e.x, e.y, e.w, e.h)) return false;
    s.entries[texture.get()] = e;
    out = PlaceOf(e);
    return true;
}

bool White(int pageIndex, Place& out) {
    if (!GpuContext::Current()) return false;
    CheckContext();
    State& s = S();
    if (s.pages.empty() && !NewPage()) return false;
    if (pageIndex < 0 || pageIndex >= static_cast<int>(s.pages.size())) pageIndex = 0;
    const Page& p = s.pages[static_cast<size_t>(pageIndex)];
    // The middle of the block: all four texels the filter reads there are white.
    out = {p.texture, pageIndex, (static_cast<float>(p.whiteX) + kWhiteSide * 0.5f) / static_cast<float>(kPageWidth),
           (static_cast<float>(p.whiteY) + kWhiteSide * 0.5f) / static_cast<float>(p.height), 0.f, 0.f};
    return true;
}

int PageCount() { return static_cast<int>(S().pages.size()); }

void Clear() {
    State& s = S();
    if (GpuContext::Current() && s.generation == GpuContext::Generation()) {
        for (Page& p : s.pages) glDeleteTextures(1, &p.texture);
        if (s.readFbo) glDeleteFramebuffers(1, &s.readFbo);
        if (s.drawFbo) glDeleteFramebuffers(1, &s.drawFbo);
    }
    s = State{};
}

}  // namespace DrawAtlas
}  // namespace engine
