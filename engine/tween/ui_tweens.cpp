/*
 * Builds ready-made tweens for UI rectangles, groups, graphics, images and texts. Each builder
 * wraps access to one property in lambdas, hands them to To for a plain start-to-end value or to a
 * plugin through Custom for jumps, shakes, punches and typing, and ties the tween to its component
 * with SetTarget. The rectangle builders also pass the result through Snapped.
 */
#include "engine/tween/ui_tweens.h"

#include <algorithm>

#include "engine/tween/motion_plugins.h"
#include "engine/tween/typewriter.h"
#include "engine/tween/value_plugin.h"

namespace engine::Tweens {

// The tween checks its target's life before each step, so the raw pointers below are
// never used once the rectangle or group is gone.

namespace {
// Touches the tween only when snapping is wanted, so otherwise its plugin keeps its own default.
Tween Snapped(Tween t, bool snapping) {
    if (snapping) t.SetSnapping(true);
    return t;
}
// The motion plugins work on Vec3, so the 2D anchored position is widened here and narrowed again
// by AnchorSetter.
Vec3Getter AnchorGetter(RectTransform* p) {
    return [p] { return Vec3(p->anchoredPosition()); };
}
// Drops z, so whatever a plugin does on that axis never reaches the rectangle.
Vec3Setter AnchorSetter(RectTransform* p) {
    return [p](Vec3 v) { p->setAnchoredPosition(Vec2{v.x, v.y}); };
}
}  // namespace

Tween AnchorPos(RectTransform& rt, Vec2 to, float d, bool snap) {
    RectTransform* p = &rt;
    return Snapped(To<Vec2>([p] { return p->anchoredPosition(); }, [p](Vec2 v) { p->setAnchoredPosition(v); }, to, d)
                       .SetTarget(rt),
                   snap);
}

// The setter rereads y on every write, so a separate tween can move y meanwhile: with y at 40,
// writing x = 100 sets {100, 40}.
Tween AnchorPosX(RectTransform& rt, float to, float d, bool snap) {
    RectTransform* p = &rt;
    return Snapped(To<float>([p] { return p->anchoredPosition().x; },
                             [p](float x) { p->setAnchoredPosition({x, p->anchoredPosition().y}); }, to, d)
                       .SetTarget(rt),
                   snap);
}

Tween AnchorPosY(RectTransform& rt, float to, float d, bool snap) {
    RectTransform* p = &rt;
    return Snapped(To<float>([p] { return p->anchoredPosition().y; },
                             [p](float y) { p->setAnchoredPosition({p->anchoredPosition().x, y}); }, to, d)
                       .SetTarget(rt),
                   snap);
}

// Uses the 3D accessors, so z is animated too, unlike in AnchorPos.
Tween AnchorPos3D(RectTransform& rt, Vec3 to, float d, bool snap) {
    RectTransform* p = &rt;
    return Snapped(
        To<Vec3>([p] { return p->anchoredPosition3D(); }, [p](Vec3 v) { p->setAnchoredPosition3D(v); }, to, d)
            .SetTarget(rt),
        snap);
}

Tween SizeDelta(RectTransform& rt, Vec2 to, float d, bool snap) {
    RectTransform* p = &rt;
    return Snapped(To<Vec2>([p] { return p->sizeDelta(); }, [p](Vec2 v) { p->setSizeDelta(v); }, to, d).SetTarget(rt),
                   snap);
}

Tween JumpAnchorPos(RectTransform& rt, Vec2 to, float power, int jumps, float d, bool snap) {
    RectTransform* p = &rt;
    return Snapped(
        Custom(std::make_unique<JumpPlugin>(AnchorGetter(p), AnchorSetter(p), Vec3(to), power, jumps), d).SetTarget(rt),
        snap);
}

// The duration goes both to the plugin and to Custom; keep the two equal so the shake is planned
// for the time the tween really runs.
Tween ShakeAnchorPos(RectTransform& rt, float d, Vec2 strength, int vibrato, float randomness, bool snap,
                     bool fadeOut) {
    RectTransform* p = &rt;
    return Snapped(Custom(std::make_unique<ShakePlugin>(AnchorGetter(p), AnchorSetter(p), d, Vec3(strength), vibrato,
                                                        randomness, fadeOut),
                          d)
                       .SetTarget(rt),
                   snap);
}

// Uses one strength for both axes: 5 becomes {5, 5}.
Tween ShakeAnchorPos(RectTransform& rt, float d, float strength, int vibrato, float randomness, bool snap,
                     bool fadeOut) {
    return ShakeAnchorPos(rt, d, Vec2{strength, strength}, vibrato, randomness, snap, fadeOut);
}

Tween PunchAnchorPos(RectTransform& rt, Vec2 punch, float d, int vibrato, float elasticity, bool snap) {
    RectTransform* p = &rt;
    return Snapped(
        Custom(std::make_unique<PunchPlugin>(AnchorGetter(p), AnchorSetter(p), d, Vec3(punch), vibrato, elasticity), d)
            .SetTarget(rt),
        snap);
}

Tween Fade(CanvasGroup& g, float alpha, float d) {
    CanvasGroup* p = &g;
    return To<float>([p] { return p->alpha(); }, [p](float a) { p->setAlpha(a); }, alpha, d).SetTarget(g);
}

// Rereads the colour on each write and replaces only alpha, so red, green and blue may change
// while the fade runs.
Tween Fade(Graphic& g, float alpha, float d) {
    Graphic* p = &g;
    return To<float>([p] { return p->color().a; },
                     [p](float a) {
                         Color c = p->color();
                         c.a = a;
                         p->setColor(c);
                     },
                     alpha, d)
        .SetTarget(g);
}

// Writes the whole colour, alpha included, so running it alongside Fade on the same graphic makes
// both write alpha.
Tween ColorTo(Graphic& g, Color to, float d) {
    Graphic* p = &g;
    return To<Color>([p] { return p->color(); }, [p](Color c) { p->setColor(c); }, to, d).SetTarget(g);
}

// The target is limited to 0..1 before the tween is built: 1.5 aims for 1.
Tween FillAmount(UIImage& image, float to, float d) {
    UIImage* p = &image;
    return To<float>([p] { return p->fillAmount(); }, [p](float f) { p->setFillAmount(f); }, std::clamp(to, 0.f, 1.f), d)
        .SetTarget(image);
}

// Reads the rich-text setting once, at this call; changing it on the component later does not
// alter how this tween counts tags.
Tween TypeText(Text& t, std::string text, float d) { return TypeText(t, std::move(text), d, t.supportRichText()); }

// The plugin owns the string and has no getter: the component's current text is never read, just
// replaced from the first step on.
Tween TypeText(Text& t, std::string text, float d, bool richText) {
    Text* p = &t;
    return Custom(std::make_unique<TypewriterPlugin>([p](const std::string& s) { p->setText(s); }, std::move(text),
                                                     richText),
                  d)
        .SetTarget(t);
}

}  // namespace engine::Tweens
