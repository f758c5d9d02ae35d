/*
 * Makes the basic objects that scene builders put together: a camera with its canvas, placed
 * rectangles, and the graphics, buttons and particles that go on them. A builder usually calls
 * CameraAndCanvas first, makes a rectangle with Rect or Stretch under the canvas, then hands that
 * rectangle to Picture, Label or ButtonOn, which add one component to it. The functions keep no
 * state. References they return point to objects and components of the scene, so callers don't
 * free them.
 */
#include "content/screens_parts.h"

#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/core/packaged_pictures.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace screens_parts {

using engine::RectTransform;
using engine::SceneObject;

// The camera is made first because the canvas is tied to it. It stands at z -10, so things placed
// around z 0 are in front of it.
SceneObject& CameraAndCanvas(engine::Color background) {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    engine::Camera& camera = cam.AddComponent<engine::Camera>();
    camera.backgroundColor = background;

    SceneObject& canvasObj = SceneObject::Create("Canvas");
    canvasObj.setTag("Canvas");
    canvasObj.AddComponent<RectTransform>();
    engine::Canvas& canvas = canvasObj.AddComponent<engine::Canvas>();
    canvas.setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas.setWorldCamera(&camera);
    auto& scaler = canvasObj.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    canvasObj.AddComponent<engine::GraphicRaycaster>();
    // The raycaster finds which graphic lies under a touch and the event system delivers the tap;
    // the buttons need both.
    SceneObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    return canvasObj;
}

// Leaves the anchors at their defaults. A caller that moves them should set the position
// afterwards, since it is measured from the anchors.
RectTransform& Rect(const std::string& name, engine::Transform& parent, engine::Vec2 pos, engine::Vec2 size) {
    SceneObject& o = SceneObject::Create(name, &parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return rt;
}

RectTransform& Stretch(const std::string& name, engine::Transform& parent) {
    RectTransform& rt = Rect(name, parent, {0, 0}, {0, 0});
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    // Size here is the difference from the area between the anchors, so zero means exactly as
    // large as the parent, at any screen size.
    rt.setSizeDelta({0, 0});
    return rt;
}

// Without a sprite, or when loading gives none, the image remains as a plain tinted shape. Each
// call adds a component, so call it once per rectangle.
engine::UIImage& Picture(RectTransform& rt, engine::Color c, const std::string& sprite) {
    engine::UIImage& img = rt.gameObject().AddComponent<engine::UIImage>();
    img.setColor(c);
    if (!sprite.empty())
        if (auto s = packaged_pictures::Load<engine::Sprite>(sprite)) img.setSprite(std::move(s));
    return img;
}

engine::RawImage& RawPicture(RectTransform& rt, const std::string& picture) {
    engine::RawImage& img = rt.gameObject().AddComponent<engine::RawImage>();
    if (auto t = packaged_pictures::Load<engine::Texture2D>(picture)) img.setTexture(std::move(t));
    return img;
}

engine::Text& Label(RectTransform& rt, const std::string& text, int size, engine::Color c) {
    engine::Text& t = rt.gameObject().AddComponent<engine::Text>();
    t.setText(text);
    t.setFontSize(size);
    t.setColor(c);
    t.setAlignment(engine::TextAnchor::MiddleCenter);
    // Text usually lies on a button or panel and must not take its taps.
    t.setRaycastTarget(false);
    return t;
}

engine::Button& ButtonOn(RectTransform& rt) { return rt.gameObject().AddComponent<engine::Button>(); }

void StepButtons(engine::Transform& root, engine::Vec2 nextPos, float size) {
    struct Button {
        const char* name;
        const char* picture;
        engine::Vec2 pos;
    };
    // With nextPos {290, -290}, Next lands at the lower right and Before at {-290, -290}. Only the
    // look is made here; the click handlers are left to the level's UI.
    for (Button b : {Button{"NextBtn", "UI/btn_next", nextPos}, Button{"BeforeBtn", "UI/btn_back", {-nextPos.x, nextPos.y}}}) {
        RectTransform& rt = Rect(b.name, root, b.pos, {size, size});
        Picture(rt, engine::Color::white(), b.picture);
        rt.gameObject().AddComponent<UITouchScale>();
    }
}

engine::ParticleSystem& Sparkle(const std::string& name, engine::Transform* parent, engine::Color c, float duration) {
    SceneObject& o = SceneObject::Create(name, parent);
    engine::ParticleSystem& ps = o.AddComponent<engine::ParticleSystem>();
    ps.main.duration = duration;
    ps.main.loop = false;
    ps.main.playOnAwake = false;
    ps.main.startLifetime = 0.8f;
    ps.main.startSpeed = 3.f;
    ps.main.startSize = 0.3f;
    ps.main.startColor = c;
    // Nothing flows out over time: each play throws 24 particles at once at time 0. They live 0.8,
    // so with a duration of 0.5 they outlast the system's own run.
    ps.emission.rateOverTime = 0;
    ps.emission.bursts.push_back({0.f, 24});
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.3f;
    return ps;
}

}  // namespace screens_parts
