/*
 * Flattens a decorated treat, made of sprites and painted canvases, into one texture that can be
 * eaten. Layers gathers and sorts what shows, TreatPicture draws it at 100 pixels per world unit,
 * and HideTreat switches off the same layers. TreatPicture must therefore run before HideTreat, as
 * hidden layers are no longer gathered. FittedPicture scales a finished picture into a given size,
 * and EdibleCheckPoints lays the grid of points by which eating is measured.
 */
#include "src/levels/eating/treat_picture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/paint_canvas.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_check_data.h"

namespace eating {

namespace {

// True for a listed transform itself as well as for anything below it; null entries are ignored.
bool Under(const engine::Transform& t, const std::vector<const engine::Transform*>& skip) {
    for (const engine::Transform* s : skip)
        if (s && (&t == s || t.IsChildOf(*s))) return true;
    return false;
}

// Exactly one of `sprite` and `painter` is set, and that choice decides how the layer is drawn and
// hidden.
struct Layer {
    int order = 0;
    size_t index = 0;
    engine::SpriteRenderer* sprite = nullptr;
    RenderTexturePainter* painter = nullptr;
};

// What shows under the roots, in sorting order (ties keep scene order); a root under
// another one adds nothing of its own.
std::vector<Layer> Layers(const std::vector<engine::Transform*>& roots, const std::vector<const engine::Transform*>& skip) {
    std::vector<Layer> layers;
    std::vector<const engine::Transform*> seen;
    for (engine::Transform* root : roots) {
        // This catches a root listed twice or listed after its ancestor; the loop below catches
        // one listed before its ancestor. Without both, layers would be drawn twice and
        // half-transparent ones would come out too dense.
        if (!root || Under(*root, seen)) continue;
        bool nested = false;
        for (const engine::Transform* other : roots) nested = nested || (other && root->IsChildOf(*other) && other != root);
        if (nested) continue;
        seen.push_back(root);
        for (auto* r : root->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(false))
            if (r->enabled() && r->sprite && r->sprite->texture() && !Under(r->transform(), skip))
                layers.push_back({r->sortingOrder(), layers.size(), r, nullptr});
        // Painters are gathered after the sprites of the same root, so at an equal sorting order
        // the paint lies over the sprite.
        for (auto* p : root->gameObject().GetComponentsInChildren<RenderTexturePainter>(false))
            if (p->renderTexture() && !Under(p->transform(), skip))
                layers.push_back({p->sortingOrder(), layers.size(), nullptr, p});
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    return layers;
}

// Whether the material clips by its "_Rect" in world units (a clip shader); a "_Rect"
// that only carries numbers for a component of the object is not a clip.
bool ClipsByRect(const engine::Material* mat) {
    return mat && mat->IsSet("_Rect") && mat->shader() && mat->shader()->HasProperty("_Rect");
}

// A picture turned half round (a pop turned over) shows flipped both ways; other turns
// are drawn as they stand.
bool HalfTurned(const engine::Transform& t) {
    // Taking the absolute value and the remainder makes -180 and 540 both count as 180; the 1
    // degree tolerance absorbs rounding in the angles.
    const float turn = std::fmod(std::fabs(t.eulerAngles().z), 360.f);
    return std::fabs(turn - 180.f) < 1.f;
}

// Reversing both axes is a half turn: pixel (0, 0) takes the colour of (width - 1, height - 1).
engine::PaintCanvas TurnedOver(const engine::PaintCanvas& c) {
    engine::PaintCanvas out(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) out.set(x, y, c.at(c.width() - 1 - x, c.height() - 1 - y));
    return out;
}

std::shared_ptr<engine::Texture2D> ToTexture(const engine::PaintCanvas& canvas) {
    engine::Image image = canvas.ToImage();
    auto tex = engine::Texture2D::Create(canvas.width(), canvas.height(), "treat picture");
    tex->SetPixels32(image.pixels);
    tex->Apply();
    return tex;
}

}  // namespace

// Returns null instead of a blank texture when there is no layer or nothing drawn is visible, so
// callers must test the result. `centre` is the world point that falls on the middle of the
// picture.
std::shared_ptr<engine::Texture2D> TreatPicture(const std::vector<engine::Transform*>& roots, engine::Vec3 centre,
                                                int width, int height, const std::vector<const engine::Transform*>& skip) {
    const std::vector<Layer> layers = Layers(roots, skip);
    if (layers.empty()) return nullptr;

    engine::PaintCanvas out(width, height);
    // With centre.x 0 and width 400, a layer from x -1 to 1 starts at -100 + 200 = pixel 100 and
    // is 200 pixels wide.
    auto toPixels = [&](engine::Vec2 worldMin, engine::Vec2 worldMax) {
        return engine::Rect((worldMin.x - centre.x) * 100.f + width / 2.f, (worldMin.y - centre.y) * 100.f + height / 2.f,
                            (worldMax.x - worldMin.x) * 100.f, (worldMax.y - worldMin.y) * 100.f);
    };
    for (const Layer& l : layers) {
        if (l.sprite) {
            const engine::Sprite& s = *l.sprite->sprite;
            const engine::Transform& t = l.sprite->transform();
            const engine::Vec3 pos = t.position(), scale = t.lossyScale();
            const engine::Vec2 mn = s.localMin(), mx = s.localMax();
            const bool halfTurn = HalfTurned(t);
            float x0 = pos.x + mn.x * scale.x, x1 = pos.x + mx.x * scale.x;
            float y0 = pos.y + mn.y * scale.y, y1 = pos.y + mx.y * scale.y;
            // Mirrors the edges about the pivot: with pos.x 1, edges 0.5 and 2.5 become 1.5 and
            // -0.5. The edges are now reversed, which the swaps below turn into a flip.
            if (halfTurn) {
                x0 = 2 * pos.x - x0;
                x1 = 2 * pos.x - x1;
                y0 = 2 * pos.y - y0;
                y1 = 2 * pos.y - y1;
            }
            auto tex = s.texture();
            const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
            const engine::Rect r = s.rect();
            // The sprite may be only a part of its texture, so its pixel rectangle is turned into
            // 0 to 1 texture coordinates.
            float u0 = r.x / tw, u1 = r.xMax() / tw, v0 = r.y / th, v1 = r.yMax() / th;
            // The rectangle needs a positive size, so reversed edges are swapped along with their
            // texture coordinates; the flip then survives as u0 > u1. A negative scale and a half
            // turn on the same axis cancel out.
            if (x0 > x1) {
                std::swap(x0, x1);
                std::swap(u0, u1);
            }
            if (y0 > y1) {
                std::swap(y0, y1);
                std::swap(v0, v1);
            }
            // A layer shown only inside its clip rectangle (world xMin, yMin, xMax, yMax).
            const auto& mat = l.sprite->sharedMaterial();
            if (ClipsByRect(mat.get())) {
                const engine::Vec4 c = mat->GetVector("_Rect");
                // Trims one axis and its texture range by the same share: edges 0 to 4 cut to 1 to
                // 3 turn coordinates 0 to 1 into 0.25 to 0.75, so the picture is cropped, not
                // squeezed.
                auto cut = [](float& a, float& b, float& ua, float& ub, float lo, float hi) {
                    const float na = std::max(a, lo), nb = std::min(b, hi);
                    // Nothing left inside the clip drops the layer. A layer of zero width also
                    // ends here, before the division by b - a.
                    if (!(nb > na)) return false;
                    const float k0 = (na - a) / (b - a), k1 = (nb - a) / (b - a);
                    const float nua = ua + (ub - ua) * k0, nub = ua + (ub - ua) * k1;
                    a = na, b = nb, ua = nua, ub = nub;
                    return true;
                };
                if (!cut(x0, x1, u0, u1, c.x, c.z) || !cut(y0, y1, v0, v1, c.y, c.w)) continue;
            }
            out.DrawTexture(*tex, toPixels({x0, y0}, {x1, y1}), l.sprite->color, engine::BlendState::Normal(), 0.f,
                            {u0, v0, u1, v1});
        } else {
            const engine::Transform& t = l.painter->transform();
            // A coat painted on a pop turned over is turned with it.
            const engine::PaintCanvas shown =
                HalfTurned(t) ? TurnedOver(l.painter->DisplayedPicture()) : l.painter->DisplayedPicture();
            const engine::Vec3 pos = t.position(), scale = t.lossyScale();
            // Dividing by 200 gives half the size at 100 pixels per unit: a canvas 400 pixels wide
            // at scale 1 reaches 2 units to each side.
            const float hw = shown.width() / 200.f * scale.x, hh = shown.height() / 200.f * scale.y;
            out.DrawCanvas(shown, toPixels({pos.x - hw, pos.y - hh}, {pos.x + hw, pos.y + hh}));
        }
    }
    if (out.Coverage() <= 0.f) return nullptr;
    return ToTexture(out);
}

// Keeps the proportions and centres the result: a 200 x 100 picture in 100 x 100 gets k = 0.5,
// becomes 100 x 50 and sits 25 pixels from the bottom. Smaller pictures are enlarged. Any size of
// 0 or less gives null.
std::shared_ptr<engine::Texture2D> FittedPicture(const engine::Texture2D& picture, int width, int height) {
    if (picture.width() <= 0 || picture.height() <= 0 || width <= 0 || height <= 0) return nullptr;
    const float k = std::min(static_cast<float>(width) / picture.width(), static_cast<float>(height) / picture.height());
    const float w = picture.width() * k, h = picture.height() * k;
    engine::PaintCanvas out(width, height);
    out.DrawTexture(picture, engine::Rect((width - w) / 2.f, (height - h) / 2.f, w, h), engine::Color::white(),
                    engine::BlendState::Normal(), 0.f, {0, 0, 1, 1});
    return ToTexture(out);
}

// Given the same roots and skip list, this hides just what TreatPicture draws. A sprite loses only
// its renderer, so objects below it stay active; a painter's whole object is switched off.
void HideTreat(const std::vector<engine::Transform*>& roots, const std::vector<const engine::Transform*>& skip) {
    for (const Layer& l : Layers(roots, skip)) {
        if (l.sprite) l.sprite->setEnabled(false);
        if (l.painter) l.painter->gameObject().SetActive(false);
    }
}

// Samples the middle of each grid cell and keeps the points where the picture is more than half
// opaque, so the empty surroundings do not count as something to eat.
std::shared_ptr<ScribbleCheckData> EdibleCheckPoints(const engine::Texture2D& picture, float cell) {
    auto data = std::make_shared<ScribbleCheckData>();
    const int w = picture.width(), h = picture.height();
    data->canvasWidth = w;
    data->canvasHeight = h;
    data->gridSize = {cell, cell};
    // A step of 0 or less would keep the loops below from ending, so the data returns with its
    // sizes but no points added.
    if (!(cell > 0.f)) return data;
    picture.KeepReadable();
    // For a width of 100 and a cell of 20 the samples lie at 10, 30, 50, 70 and 90; the first is
    // stored as (10 - 50) / 100 = -0.4, in units from the picture's centre.
    for (float y = cell / 2; y < h; y += cell)
        for (float x = cell / 2; x < w; x += cell)
            if (picture.GetPixelBilinear(x / w, y / h).a > 0.5f)
                data->checkPoints->push_back({(x - w / 2.f) / 100.f, (y - h / 2.f) / 100.f});
    return data;
}

}  // namespace eating
