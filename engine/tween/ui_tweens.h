// Tween shortcuts for UI rectangles (anchored position, per axis, and size), graphics
// (colour, alpha), an image's fill amount, typing a text and canvas groups (alpha). Anchored positions are canvas pixels. The rectangle or group is the
// tween's target; the tween stops silently once it is destroyed.
#pragma once
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::Tweens {

Tween AnchorPos(RectTransform& rt, Vec2 to, float duration, bool snapping = false);
Tween AnchorPosX(RectTransform& rt, float to, float duration, bool snapping = false);
Tween AnchorPosY(RectTransform& rt, float to, float duration, bool snapping = false);
Tween AnchorPos3D(RectTransform& rt, Vec3 to, float duration, bool snapping = false);
Tween SizeDelta(RectTransform& rt, Vec2 to, float duration, bool snapping = false);

Tween JumpAnchorPos(RectTransform& rt, Vec2 to, float power, int numJumps, float duration, bool snapping = false);
// A single strength shakes both axes.
Tween ShakeAnchorPos(RectTransform& rt, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                     bool snapping = false, bool fadeOut = true);
Tween ShakeAnchorPos(RectTransform& rt, float duration, float strength = 100, int vibrato = 10,
                     float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween PunchAnchorPos(RectTransform& rt, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1,
                     bool snapping = false);

Tween Fade(CanvasGroup& g, float alpha, float duration);

// Types `text` into the UI text letter by letter, from empty; rich-text tags are kept
// whole (and closed at the cut) when the text supports rich text. Ends on `text` as
// given; a kill leaves it where the typing stood.
Tween TypeText(Text& t, std::string text, float duration);
Tween TypeText(Text& t, std::string text, float duration, bool richText);
Tween Fade(Graphic& g, float alpha, float duration);
Tween ColorTo(Graphic& g, Color to, float duration);
// Fill amount of a filled image, 0 to 1.
Tween FillAmount(UIImage& image, float to, float duration);

}  // namespace engine::Tweens
