// "uikitTest": the 2D particle hosts and the small UI kit pieces on one screen: a
// world star fountain, a UI spiral of stars, a thumb stick, a progress bar, a
// gradient panel, an image with a margin and a sheared picture.
#include "engine/core/core.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/render/render_resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/ui/kit/center_view.h"
#include "src/ui/kit/extend_image.h"
#include "src/ui/kit/gradient.h"
#include "src/ui/kit/joystick_controller.h"
#include "src/ui/kit/progress_bar.h"
#include "src/ui/kit/u_sprite.h"
#include "src/ui/particles/particle_2d_system.h"

namespace content {

using namespace engine;

namespace {

RectTransform& Rect2(const std::string& name, Transform& parent, Vec2 pos, Vec2 size) {
    auto& rt = SceneObject::Create(name, &parent).AddComponent<RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return rt;
}

UIImage& Img(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, Color c) {
    auto& img = Rect2(name, parent, pos, size).gameObject().AddComponent<UIImage>();
    img.setColor(c);
    return img;
}

// The angle is about a quarter turn in radians, so the stars start upwards and gravity pulls them
// back. At speed 320 against 300 a star peaks after about 1.07 s, some 170 units up, and with a
// mean life of 1.6 s it is falling again when it fades.
std::shared_ptr<Particle2DConfig> Fountain() {
    auto c = std::make_shared<Particle2DConfig>();
    c->maxParticles = 120;
    c->lifespan = 1.6f;
    c->lifespanVariance = 0.4f;
    c->startSize = 48;
    c->startSizeVariance = 16;
    c->endSize = 12;
    c->emitAngle = 1.5708f;
    c->emitAngleVariance = 0.5f;
    c->speed = 320;
    c->speedVariance = 60;
    c->gravityY = -300;
    c->startColor = {1, 0.9f, 0.4f, 1};
    c->endColor = {1, 0.4f, 0.7f, 0.2f};
    c->endRotation = 3;
    return c;
}

std::shared_ptr<Particle2DConfig> Spiral() {
    auto c = std::make_shared<Particle2DConfig>();
    c->emitterType = Particle2DConfig::EmitterType::RADIAL;
    c->maxParticles = 60;
    c->lifespan = 2;
    c->lifespanVariance = 0.2f;
    c->startSize = 40;
    c->startSizeVariance = 8;
    c->endSize = 8;
    c->maxRadius = 150;
    c->rotatePerSecond = 2.5f;
    c->emitAngleVariance = 3.1416f;
    c->startColor = {0.6f, 0.9f, 1, 1};
    c->endColor = {1, 1, 1, 0.3f};
    return c;
}

void Build() {
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({0, 0, -10});
    camObj.AddComponent<Camera>().backgroundColor = {0.14f, 0.18f, 0.3f, 1};

    auto star = Resources::Load<Texture2D>("UI/star");
    // When the texture does not load, the sprite is null too, and the pieces below that share it
    // are given that null.
    auto starSprite = star ? Sprite::Create(star) : nullptr;

    // World fountain (host units are texture pixels: scaled to world units).
    auto& fx = SceneObject::Create("StarFountain");
    fx.transform().setPosition({-1.8f, -4.2f, 0});
    // At this scale a star of 48 pixels is 0.48 world units wide, and the fountain's climb of
    // about 170 pixels is 1.7 units.
    fx.transform().setLocalScale({0.01f, 0.01f, 1});
    auto& fountain = fx.AddComponent<Particle2DSystem>();
    fountain.m_Material = Material::Create("Sprites/Default", "StarFountain");
    fountain.m_Material->setMainTexture(star);
    fountain.configValues = Fountain();
    fountain.prewarm = true;
    fountain.m_SortingOrder = 5;

    auto& canvasObj = SceneObject::Create("Canvas");
    canvasObj.setTag("Canvas");
    canvasObj.AddComponent<Canvas>();
    auto& scaler = canvasObj.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {768, 1136};
    canvasObj.AddComponent<GraphicRaycaster>();
    SceneObject::Create("EventSystem").AddComponent<EventSystem>();
    Transform& root = canvasObj.transform();

    // UI spiral of stars.
    auto& spiralRt = Rect2("StarSpiral", root, {180, 330}, {300, 300});
    auto& spiral = spiralRt.gameObject().AddComponent<Particle2DPGUI>();
    // The UI host needs a material of its own: it draws with the UI shader and the world fountain
    // with the sprite shader, though both show the same texture.
    auto uiMat = Material::Create("UI/Default", "StarSpiral");
    uiMat->setMainTexture(star);
    spiral.setMaterial(uiMat);
    spiral.configValues = Spiral();
    spiral.prewarm = true;

    // Gradient panel.
    auto& panel = Img("GradientPanel", root, {-190, 330}, {280, 200}, Color::white());
    auto& grad = panel.gameObject().AddComponent<Gradient>();
    // These colours are given in steps of 0 to 255, unlike the 0 to 1 values used elsewhere in the
    // scene.
    grad.topColor = {255, 214, 90, 255};
    grad.bottomColor = {240, 80, 140, 255};

    // Progress bar: fill, marker and shine.
    auto& track = Img("ProgressBar", root, {0, 80}, {400, 48}, {0.1f, 0.12f, 0.2f, 1});
    // The track is 400 wide, so x = -200 is its left end. The pivot on the fill's left edge keeps
    // that end in place and lets a change of width grow to the right.
    auto& fill = Img("probar", track.transform(), {-200, 0}, {30, 36}, {0.4f, 0.85f, 0.45f, 1});
    fill.rectTransform().setPivot({0, 0.5f});
    auto& marker = Img("bar", track.transform(), {-200, 0}, {20, 56}, Color::white());
    // The shine starts beyond the track: its left edge is at 258, while the track ends at 200.
    auto& shine = Img("lights", track.transform(), {270, 0}, {24, 36}, {1, 1, 1, 0.5f});
    auto& bar = track.gameObject().AddComponent<ProgressBar>();
    bar.probar = &fill.rectTransform();
    bar.bar = &marker.rectTransform();
    bar.lights = &shine.rectTransform();
    // Set last, when the fill, marker and shine are all linked, so that the bar has its parts to
    // move.
    bar.setProgress(0.6f);

    // Thumb stick.
    auto& pad = Img("Joystick", root, {-220, -300}, {180, 180}, {1, 1, 1, 0.25f});
    // The knob is a sibling of the pad and not its child, so its position counts from the canvas
    // and not from the pad. Being made after the pad, it draws over it.
    auto& knob = Img("Knob", root, {0, 0}, {80, 80}, {1, 0.85f, 0.3f, 1});
    auto& stick = pad.gameObject().AddComponent<JoystickController>();
    stick.handle = &knob.rectTransform();
    stick.radius = 60;
    stick.pressedColor = {1, 0.6f, 0.2f, 1};
    stick.pressedScale = 1.2f;

    // An image with a margin around its native-size picture.
    auto& framed = Img("ExtendedStar", root, {40, -300}, {100, 100}, {0.3f, 0.3f, 0.45f, 1});
    auto& ext = SceneObject::Create("StarInMargin", &framed.transform()).AddComponent<RectTransform>()
                    .gameObject().AddComponent<ExtendImage>();
    ext.setSprite(starSprite);
    ext.setExtend({40, 40});
    // The size is taken last, once both the sprite and the margin of 40 are in place.
    ext.SetNativeSize();

    // A sheared star.
    auto& skewRt = Rect2("SkewedStar", root, {240, -300}, {96, 96});
    auto& skew = skewRt.gameObject().AddComponent<USpritePGUI>();
    // The sprite and the skew are plain fields of the component, so there is no setter call to
    // keep in order here.
    skew.m_Sprite = starSprite;
    skew.m_skewX = 0.5f;

    // A carousel of stars resting on its second item.
    auto& carousel = Img("CenterView", root, {0, -470}, {600, 150}, {1, 1, 1, 0.1f});
    auto& items = Rect2("Content", carousel.transform(), {0, 0}, {900, 150});
    for (int i = 0; i < 6; ++i) {
        // Items of 110 at steps of 130 leave gaps of 20. The last centre is at 650 and its right
        // edge at 705, which fits in the content's width of 900.
        auto& item = Img("Item" + std::to_string(i), items, {130.f * i, 0}, {110, 110},
                         {1, 0.6f + 0.07f * i, 0.3f + 0.1f * i, 1});
        item.setSprite(starSprite);
        // Positions count from the content's left edge, where the view centres item 0.
        item.rectTransform().setAnchorMin({0, 0.5f});
        item.rectTransform().setAnchorMax({0, 0.5f});
        // The position is given again because the anchors have moved from the content's middle to
        // its left edge, and it counts from them.
        item.rectTransform().setAnchoredPosition({130.f * i, 0});
    }
    // The view is added once the six items exist, and it gets its content before Build returns.
    auto& view = carousel.gameObject().AddComponent<CenterView>();
    view.content = &items;
    view.vertical = false;
    view.clickItemToCenter = true;
}

// Constructing this constant at program start ties the scene name to Build; nothing else in the
// code refers to Build.
const SceneRegistrar kScene("uikitTest", &Build);

}  // namespace
}  // namespace content
