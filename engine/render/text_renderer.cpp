/*
 * Draws a block of text in the world, redoing the layout only when its text or a setting has
 * changed. Emit() takes its quads from the cached layout() and places them with the object's
 * transform, while bounds() works from the settings' rectangle alone.
 */
#include "engine/render/text_renderer.h"

#include "engine/core/core.h"

namespace engine {

namespace {
// A field added to TextSettings has to be compared here too, or changing it leaves the stale
// layout in use.
bool Same(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.color == b.color && a.alignment == b.alignment &&
           a.rect == b.rect && a.richText == b.richText && a.lineSpacing == b.lineSpacing &&
           a.horizontalOverflow == b.horizontalOverflow && a.verticalOverflow == b.verticalOverflow &&
           a.pixelsPerUnit == b.pixelsPerUnit && a.bestFit == b.bestFit && a.minSize == b.minSize &&
           a.maxSize == b.maxSize;
}
}  // namespace

const TextLayoutResult& TextRenderer::layout() {
    if (!haveCache_ || cachedText_ != text || !Same(cachedSettings_, settings)) {
        cached_ = LayoutText(text, settings);
        cachedText_ = text;
        cachedSettings_ = settings;
        haveCache_ = true;
    }
    return cached_;
}

Bounds TextRenderer::bounds() const {
    Mat4 m = transform().localToWorldMatrix();
    Bounds b(m.MultiplyPoint(Vec3(settings.rect.x, settings.rect.y, 0)), Vec3::zero());
    b.Encapsulate(m.MultiplyPoint(Vec3(settings.rect.xMax(), settings.rect.yMax(), 0)));
    return b;
}

void TextRenderer::Emit(DrawList& out, const RenderView& view) {
    if (!isActiveAndEnabled() || view.space != DrawSpace::World || view.Culls(gameObject().layer())) return;
    // Comes after the tests above, so a hidden label costs no layout.
    const auto& l = layout();
    if (l.quads.empty()) return;
    l.AddTo(out, BaseItem(), transform().localToWorldMatrix());
    visible_ = true;
}

}  // namespace engine
