/*
 * Builds the meshes of sprite and raw-texture graphics and answers the sprite's alpha hit test.
 * Setters store a value and mark the graphic dirty; OnPopulateMesh later picks a generator by
 * type, and each one appends quads or a triangle fan in local space. The generators share
 * activeSprite() for the picture, pixelsPerUnit() for converting sprite pixels to canvas units,
 * and OuterUV() for texture coordinates. Simple, Filled and the hit test also share DrawingRect(),
 * so they agree on where the sprite lies.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

Vec2 LerpRect(const Rect& r, Vec2 t) { return {r.x + r.width * t.x, r.y + r.height * t.y}; }

// Position -> uv over the drawing rectangle.
struct UVMap {
    Rect rect;
    Vec4 uv;
    Vec2 operator()(Vec2 p) const {
        // A zero-sized axis maps to the minimum uv instead of dividing by zero. Nothing is
        // clamped, so points outside the rectangle extrapolate past the uv range.
        float tx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
        float ty = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
        return {uv.x + (uv.z - uv.x) * tx, uv.y + (uv.w - uv.y) * ty};
    }
};

void AddQuad(VertexHelper& vh, Vec2 p0, Vec2 p1, Color32 c, Vec2 uv0, Vec2 uv1) {
    // Indices are offset by the vertices already present, so quads can be appended one after
    // another.
    int s = vh.currentVertCount();
    vh.AddVert({p0.x, p0.y, 0}, c, {uv0.x, uv0.y});
    vh.AddVert({p0.x, p1.y, 0}, c, {uv0.x, uv1.y});
    vh.AddVert({p1.x, p1.y, 0}, c, {uv1.x, uv1.y});
    vh.AddVert({p1.x, p0.y, 0}, c, {uv1.x, uv0.y});
    vh.AddTriangle(s, s + 1, s + 2);
    vh.AddTriangle(s + 2, s + 3, s);
}

// Where a ray from `c` (inside or on the rectangle) at `deg` leaves the rectangle.
Vec2 Exit(const Rect& r, Vec2 c, float deg) {
    float a = deg * Mathf::Deg2Rad;
    Vec2 d{std::cos(a), std::sin(a)};
    // t is the distance to the nearest edge line the ray heads for. From the centre of a 100 x 50
    // rectangle at 0 degrees only the right edge counts, so t = 50. The 1e-6 limits skip axes the
    // ray barely moves along, such as x at 90 degrees, where the float cosine is not exactly zero.
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
    // With no edge ahead, or one behind through rounding, the result is the start point itself.
    if (t > 1e29f || t < 0) t = 0;
    return {c.x + d.x * t, c.y + d.y * t};
}

float Wrap360(float a) {
    // fmod keeps the sign of its argument, hence the correction: -90 becomes 270.
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}

}  // namespace

void UIImage::setSprite(std::shared_ptr<Sprite> s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    SetAllDirty();
}

void UIImage::setOverrideSprite(std::shared_ptr<Sprite> s) {
    if (s == overrideSprite_) return;
    overrideSprite_ = std::move(s);
    SetAllDirty();
}

// An override that is set but no longer usable gives null; it does not fall back to the plain
// sprite.
std::shared_ptr<Sprite> UIImage::activeSprite() const {
    const auto& s = overrideSprite_ ? overrideSprite_ : sprite_;
    if (!s || !s->alive() || s->textureDestroyed()) return nullptr;
    return s;
}

void UIImage::setFillAmount(float f) {
    // Clamping before the comparison makes setting 1.5 on a full image a no-op, with no rebuild.
    f = Mathf::Clamp01(f);
    if (f == fillAmount_) return;
    fillAmount_ = f;
    SetVerticesDirty();
}

std::shared_ptr<Texture> UIImage::mainTexture() const {
    auto s = activeSprite();
    return s ? std::static_pointer_cast<Texture>(s->texture()) : nullptr;
}

// A sprite at 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels
// cover 32 canvas units. Without a sprite or a canvas, 100 stands in for the missing value.
float UIImage::pixelsPerUnit() const {
    auto s = activeSprite();
    float spritePpu = s ? s->pixelsPerUnit() : 100.f;
    float ref = 100.f;
    if (Canvas* c = canvas()) ref = c->referencePixelsPerUnit;
    return ref > 0 ? spritePpu / ref : 1.f;
}

void UIImage::SetNativeSize() {
    auto s = activeSprite();
    if (!s) return;
    float ppu = pixelsPerUnit();
    RectTransform& rt = rectTransform();
    // Anchors are collapsed to a point first, so that sizeDelta is the size itself and not an
    // offset from the parent's size.
    rt.setAnchorMax(rt.anchorMin());
    rt.setSizeDelta({s->rect().width / ppu, s->rect().height / ppu});
    SetAllDirty();
}

float UIImage::preferredWidth() const {
    auto s = activeSprite();
    if (!s) return 0;
    // Sliced and tiled images can stretch or repeat, so they ask only for their borders: 10 + 10
    // pixels at 2 pixels per unit prefer 10 units, and no border prefers 0.
    if (type_ == Type::Sliced || type_ == Type::Tiled) return (border_.x + border_.z) / pixelsPerUnit();
    return s->rect().width / pixelsPerUnit();
}

float UIImage::preferredHeight() const {
    auto s = activeSprite();
    if (!s) return 0;
    if (type_ == Type::Sliced || type_ == Type::Tiled) return (border_.y + border_.w) / pixelsPerUnit();
    return s->rect().height / pixelsPerUnit();
}

Vec4 UIImage::OuterUV() const {
    auto s = activeSprite();
    return s ? s->uv() : Vec4{0, 0, 1, 1};
}

Rect UIImage::DrawingRect() const {
    Rect r = GetPixelAdjustedRect();
    auto s = activeSprite();
    if (!preserveAspect_ || !s || s->rect().height <= 0 || r.height <= 0) return r;
    float spriteRatio = s->rect().width / s->rect().height;
    float rectRatio = r.width / r.height;
    Vec2 pivot = rectTransform().pivot();
    // The longer axis is cut and the spare room shared out by the pivot. A square sprite in a 200
    // x 100 rectangle gets w = 100 and, with pivot x 0.5, moves right by 50.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void UIImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    // Without a sprite the base rectangle is used whatever the type, except Filled, which replaces
    // it so that plain colour bars and dials still work. The generators below this branch run only
    // with an active sprite.
    if (!activeSprite()) {
        Graphic::OnPopulateMesh(vh);
        if (type_ == Type::Filled) {
            vh.Clear();
            GenerateFilled(vh);
        }
        return;
    }
    switch (type_) {
    case Type::Simple: GenerateSimple(vh); break;
    case Type::Sliced: GenerateSliced(vh); break;
    case Type::Tiled: GenerateTiled(vh); break;
    case Type::Filled: GenerateFilled(vh); break;
    }
}

void UIImage::GenerateSimple(VertexHelper& vh) const {
    Rect r = DrawingRect();
    Vec4 uv = OuterUV();
    AddQuad(vh, {r.x, r.y}, {r.xMax(), r.yMax()}, Color32::From(color_), {uv.x, uv.y}, {uv.z, uv.w});
}

void UIImage::GenerateSliced(VertexHelper& vh) const {
    auto s = activeSprite();
    // Without a border there is nothing to slice; the simple path also honours preserveAspect,
    // which the sliced layout ignores.
    if (!s || (border_.x + border_.y + border_.z + border_.w) <= 0) {
        GenerateSimple(vh);
        return;
    }
    Rect r = GetPixelAdjustedRect();
    Vec4 uv = OuterUV();
    float ppu = pixelsPerUnit();
    Vec4 b{border_.x / ppu, border_.y / ppu, border_.z / ppu, border_.w / ppu};
    // Shrink the borders when the rectangle is smaller than them.
    float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.f;
    float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.f;
    // Both borders of an axis shrink by one factor so that they meet without crossing: 30 and 30
    // on a width of 40 become 20 and 20, leaving the middle column no width.
    b = {b.x * sx, b.y * sy, b.z * sx, b.w * sy};
    Rect sr = s->rect();
    float us = (uv.z - uv.x) / sr.width, vs = (uv.w - uv.y) / sr.height;
    float xs[4] = {r.x, r.x + b.x, r.xMax() - b.z, r.xMax()};
    float ys[4] = {r.y, r.y + b.y, r.yMax() - b.w, r.yMax()};
    // The uv cuts use the unshrunk pixel border, so a squeezed corner still shows its whole
    // artwork, only smaller.
    float us4[4] = {uv.x, uv.x + border_.x * us, uv.z - border_.z * us, uv.z};
    float vs4[4] = {uv.y, uv.y + border_.y * vs, uv.w - border_.w * vs, uv.w};
    Color32 c = Color32::From(color_);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            // Skips cells without area, such as the column of a zero border or a squeezed-out
            // middle.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            AddQuad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, c, {us4[x], vs4[y]}, {us4[x + 1], vs4[y + 1]});
        }
}

// Needs an active sprite, which OnPopulateMesh has checked; the sprite is dereferenced without a
// test here.
void UIImage::GenerateTiled(VertexHelper& vh) const {
    auto s = activeSprite();
    Rect r = GetPixelAdjustedRect();
    Vec4 uv = OuterUV();
    float ppu = pixelsPerUnit();
    float tw = s->rect().width / ppu, th = s->rect().height / ppu;
    if (tw <= 0 || th <= 0) return;
    // Bound the quad count: very small tiles on a large rectangle grow the tile.
    const float kMaxTiles = 10000.f;
    float n = std::ceil(r.width / tw) * std::ceil(r.height / th);
    if (n > kMaxTiles) {
        // Both sides grow by the square root of the excess: 40000 tiles give k = 2, so tiles twice
        // as wide and high, about a quarter as many.
        float k = std::sqrt(n / kMaxTiles);
        tw *= k;
        th *= k;
    }
    Color32 c = Color32::From(color_);
    // The 1e-4 slack keeps rounding in the running sum from adding a sliver tile at the far edge.
    for (float y = r.y; y < r.yMax() - 1e-4f; y += th)
        for (float x = r.x; x < r.xMax() - 1e-4f; x += tw) {
            float x1 = std::min(x + tw, r.xMax()), y1 = std::min(y + th, r.yMax());
            // Tiles at the right and top edges are cut, not squeezed: with 20 units left of a 50
            // unit tile, the quad takes 0.4 of the u range.
            Vec2 uv1{uv.x + (uv.z - uv.x) * (x1 - x) / tw, uv.y + (uv.w - uv.y) * (y1 - y) / th};
            AddQuad(vh, {x, y}, {x1, y1}, c, {uv.x, uv.y}, uv1);
        }
}

void UIImage::GenerateFilled(VertexHelper& vh) const {
    if (fillAmount_ <= 0.001f) return;
    Rect r = DrawingRect();
    // The map spans the full drawing rectangle, so a partial fill reveals part of the sprite
    // instead of squeezing all of it in.
    UVMap map{r, OuterUV()};
    Color32 c = Color32::From(color_);
    float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Vec2 p0{r.x, r.y}, p1{r.xMax(), r.yMax()};
        if (fillMethod_ == FillMethod::Horizontal) {
            // Origin 1 fills from the right (or top), any other value from the left (or bottom).
            // At 0.25 on a width of 200, the left origin draws the first 50 units.
            if (fillOrigin_ == 1) p0.x = r.xMax() - r.width * f;
            else p1.x = r.x + r.width * f;
        } else {
            if (fillOrigin_ == 1) p0.y = r.yMax() - r.height * f;
            else p1.y = r.y + r.height * f;
        }
        AddQuad(vh, p0, p1, c, map(p0), map(p1));
        return;
    }
    // Radial: a fan from the centre of rotation over the rectangle's boundary.
    Vec2 centre;
    float start = 0, sweep = 360.f;
    // Angles run counter-clockwise from the positive x axis, so a clockwise fill steps through
    // them negatively.
    float dir = fillClockwise_ ? -1.f : 1.f;
    if (fillMethod_ == FillMethod::Radial90) {
        // Corners: bottom-left, top-left, top-right, bottom-right; the span is the
        // quarter between the corner's two edges.
        const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float spanStart[4] = {0, 270, 180, 90};
        // The double modulo brings any integer into 0..3, negatives included: -1 becomes 3.
        int o = ((fillOrigin_ % 4) + 4) % 4;
        centre = LerpRect(r, corners[o]);
        sweep = 90;
        // spanStart is the counter-clockwise beginning of the span, so a clockwise fill starts
        // from its other end. Bottom-left covers 0 to 90 and runs clockwise from 90 down to 0.
        start = fillClockwise_ ? spanStart[o] + 90 : spanStart[o];
    } else if (fillMethod_ == FillMethod::Radial180) {
        const Vec2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float spanStart[4] = {0, 270, 180, 90};
        int o = ((fillOrigin_ % 4) + 4) % 4;
        centre = LerpRect(r, mids[o]);
        sweep = 180;
        start = fillClockwise_ ? spanStart[o] + 180 : spanStart[o];
    } else {
        const float starts[4] = {270, 0, 90, 180};  // bottom, right, top, left
        int o = ((fillOrigin_ % 4) + 4) % 4;
        centre = r.center();
        start = starts[o];
    }
    float amount = sweep * f;
    // Each entry pairs the degrees swept from the start with a boundary point.
    std::vector<std::pair<float, Vec2>> pts;
    pts.push_back({0.f, Exit(r, centre, start)});
    const Vec2 rc[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    for (const Vec2& k : rc) {
        Vec2 d = k - centre;
        // The corner that is the centre itself (Radial90) has no direction.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float ang = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Swept angle of the corner in fill direction. On a square filled clockwise from the
        // bottom (start 270), the lower-left corner at -135 gives 405, wrapped to 45. At half fill
        // the sweep is 180, so corners at 45 and 135 are kept, those at 225 and 315 dropped.
        float s = Wrap360((ang - start) * dir);
        // The margins drop corners that coincide with the first or last point, which are added
        // separately.
        if (s > 1e-4f && s < amount - 1e-4f) pts.push_back({s, k});
    }
    pts.push_back({amount, Exit(r, centre, start + dir * amount)});
    // Corners were added in fixed order; the fan needs them in sweep order or its triangles would
    // overlap.
    std::sort(pts.begin(), pts.end(), [](auto& a, auto& b) { return a.first < b.first; });
    int base = vh.currentVertCount();
    vh.AddVert({centre.x, centre.y, 0}, c, map(centre));
    for (auto& p : pts) vh.AddVert({p.second.x, p.second.y, 0}, c, map(p.second));
    // Point i - 1 is vertex base + i, so n points make n - 1 triangles: 4 points give three, the
    // last using base + 3 and base + 4.
    for (size_t i = 1; i + 1 < pts.size() + 1; ++i) {
        if (i + 1 > pts.size()) break;
        vh.AddTriangle(base, base + static_cast<int>(i), base + static_cast<int>(i) + 1);
    }
}

bool UIImage::IsRaycastLocationValid(Vec2 screen, const Camera* cam) const {
    if (alphaHitTestMinimumThreshold <= 0) return true;
    // Alpha does not exceed 1, so a higher threshold rejects every point.
    if (alphaHitTestMinimumThreshold > 1) return false;
    auto s = activeSprite();
    if (!s) return true;
    auto tex = s->texture();
    // Pixels that cannot be read leave the decision to the rectangle test: the hit is accepted.
    if (!tex || !tex->isReadable()) return true;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screen, cam, local)) return false;
    Rect r = DrawingRect();
    if (r.width <= 0 || r.height <= 0) return false;
    Vec2 uv = UVMap{r, OuterUV()}(local);
    return tex->GetPixelBilinear(uv.x, uv.y).a >= alphaHitTestMinimumThreshold;
}

// ------------------------------------------------------------------------ RawImage

void RawImage::setTexture(std::shared_ptr<Texture> t) {
    if (t == texture_) return;
    texture_ = std::move(t);
    SetVerticesDirty();
    SetMaterialDirty();
}

// A destroyed texture reads as null even while this graphic still holds the pointer.
std::shared_ptr<Texture> RawImage::mainTexture() const { return IsAlive(texture_.get()) ? texture_ : nullptr; }

void RawImage::SetNativeSize() {
    auto t = mainTexture();
    if (!t) return;
    RectTransform& rt = rectTransform();
    rt.setAnchorMax(rt.anchorMin());
    // One texture pixel becomes one unit, scaled by the uv part shown: 256 pixels with a uv width
    // of 0.5 give 128.
    rt.setSizeDelta({std::round(t->width() * uvRect_.width), std::round(t->height() * uvRect_.height)});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Rect r = GetPixelAdjustedRect();
    // uvRect passes through unclamped, so a width of 2 spans the texture range twice.
    AddQuad(vh, {r.x, r.y}, {r.xMax(), r.yMax()}, Color32::From(color_), {uvRect_.x, uvRect_.y},
            {uvRect_.xMax(), uvRect_.yMax()});
}

}  // namespace engine
