// Small builders shared by the screens' scenes and popup templates: a camera with a
// scene canvas, anchored rectangles, pictures, buttons and sparkle particles.
#pragma once
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class Camera;
class ParticleSystem;
class RawImage;
class RectTransform;
class Text;
class UIImage;
}  // namespace engine

namespace screens_parts {

// "Main Camera" (tagged) and "Canvas" (tagged, screen space over that camera) with an
// event system. Returns the canvas object.
engine::SceneObject& CameraAndCanvas(engine::Color background);
engine::RectTransform& Rect(const std::string& name, engine::Transform& parent, engine::Vec2 pos, engine::Vec2 size);
engine::RectTransform& Stretch(const std::string& name, engine::Transform& parent);
// A UI image, tinted, with an optional packaged picture.
engine::UIImage& Picture(engine::RectTransform& rt, engine::Color c, const std::string& sprite = "");
// A raw image showing a packaged picture as its texture.
engine::RawImage& RawPicture(engine::RectTransform& rt, const std::string& picture);
engine::Text& Label(engine::RectTransform& rt, const std::string& text, int size, engine::Color c);
// A button on `rt` (which already carries its graphic).
engine::Button& ButtonOn(engine::RectTransform& rt);
// A level's Next button "NextBtn" at `nextPos` and its Before button "BeforeBtn" at the
// mirrored place, `size` pixels square, each with its picture and a press-scale.
void StepButtons(engine::Transform& root, engine::Vec2 nextPos, float size);
// A short non-looping sparkle burst, not playing on awake.
engine::ParticleSystem& Sparkle(const std::string& name, engine::Transform* parent, engine::Color c, float duration = 1.f);

}  // namespace screens_parts
