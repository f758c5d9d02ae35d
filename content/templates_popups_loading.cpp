// The scene-transition overlay "Loading" and the intermediate scene "LoadingPage".
#include <string>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/core/packaged_pictures.h"
#include "src/ui/loading.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Transform;
using engine::UIImage;

RectTransform& Rect(const std::string& name, Transform* parent, engine::Vec2 pos, engine::Vec2 size) {
    SceneObject& o = SceneObject::Create(name, parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return rt;
}

RectTransform& Stretch(const std::string& name, Transform* parent) {
    RectTransform& rt = Rect(name, parent, {0, 0}, {0, 0});
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    rt.setSizeDelta({0, 0});
    return rt;
}

UIImage& Picture(RectTransform& rt, Color c, const std::string& sprite = "") {
    UIImage& img = rt.gameObject().AddComponent<UIImage>();
    img.setColor(c);
    if (!sprite.empty()) img.setSprite(packaged_pictures::Load<engine::Sprite>(sprite));
    return img;
}

// An overlay canvas of its own, drawn above every scene canvas. Its content: the
// ordinary transition (a band of stars over a cream screen) and the studio animation
// shown at launch (a sparkle on a deep blue screen).
SceneObject& BuildLoading(Transform* parent) {
    SceneObject& root = SceneObject::Create("Loading", parent);
    root.AddComponent<RectTransform>();
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    canvas.setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas.setSortingOrder(1000);
    engine::CanvasScaler& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    root.AddComponent<engine::GraphicRaycaster>();

    SceneObject& content = Stretch("content", &root.transform()).gameObject();
    RectTransform& transition = Stretch("transitionAnim", &content.transform());
    Picture(transition, {1.f, 0.95f, 0.86f, 1});
    for (int i = 0; i < 5; ++i)
        Picture(Rect("star" + std::to_string(i), &transition.transform(), {-240.f + 120.f * i, (i % 2) ? 30.f : -30.f},
                     {96, 96}),
                Color::white(), "UI/star");
    RectTransform& studio = Stretch("studioAnim", &content.transform());
    Picture(studio, {0.16f, 0.22f, 0.45f, 1});
    Picture(Rect("sparkle", &studio.transform(), {0, 0}, {256, 256}), Color::white(), "UI/sparkle");
    // Catches every pointer hit; fades to black and back at the removal.
    UIImage& block = Picture(Stretch("block", &root.transform()), {0, 0, 0, 0});

    Loading& l = root.AddComponent<Loading>();
    l.canvas = &canvas;
    l.block = &block;
    l.content = &content;
    l.transitionAnim = &transition.gameObject();
    l.studioAnim = &studio.gameObject();
    return root;
}

const engine::TemplateRegistrar kLoading(Loading::kTemplate, &BuildLoading);

// Nothing but a camera: the overlay stays on screen while the old scene's assets go.
const engine::SceneRegistrar kLoadingPage(Loading::kLoadingPage, [] {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>();
});

}  // namespace
