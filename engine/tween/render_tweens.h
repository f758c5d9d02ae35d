// Tween shortcuts for drawn things: a sprite renderer's tint and alpha, the named
// properties of a material (floats, colours, vectors) and typing a world text. The renderer or material is the
// tween's target; the tween stops silently once it is destroyed.
#pragma once
#include <string>

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/tween.h"

namespace engine::Tweens {

Tween Fade(SpriteRenderer& r, float alpha, float duration);
Tween ColorTo(SpriteRenderer& r, Color to, float duration);

// The material's "_Color".
Tween Fade(Material& m, float alpha, float duration);
Tween ColorTo(Material& m, Color to, float duration);
Tween MaterialFloat(Material& m, const std::string& property, float to, float duration);
Tween MaterialColor(Material& m, const std::string& property, Color to, float duration);
Tween MaterialFade(Material& m, const std::string& property, float alpha, float duration);
Tween MaterialVector(Material& m, const std::string& property, Vec4 to, float duration);

// Types `text` into the renderer letter by letter (tags kept whole when `richText`).
Tween TypeText(TextRenderer& r, std::string text, float duration, bool richText = true);

}  // namespace engine::Tweens
