// "hiddenItemsTest": the hidden-items panel at work. Five things (a star, a heart, an
// apple, a cherry, a candy) hide in a room; the panel at the bottom shows their shapes
// in grey and fills each one in colour when the child finds it; the hint button (a
// sparkle) points at one thing still hidden and rests for 5 s. After the last one the
// panel slides down and goes.
#include <string>

#include "content/content_pictures.h"
#include "content/screens_parts.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/io/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/levels/hidden/hidden_select_ui.h"
#include "src/tools/sprite/sprite_layer_input_manager.h"
#include "src/ui/particles/particle_2d_system.h"
#include "src/ui/widgets/display_sprite_frames.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec3;
using namespace screens_parts;

// Sizes the table of places and both loops. Raising it also takes a new place, an item and a found
// picture with the next number, a new spacing for the icon row, and a change to the total text,
// which is written as "5" by hand.
constexpr int kItems = 5;
const Vec3 kPlaces[kItems] = {{-2.4f, 3.3f, 0}, {2.3f, 2.1f, 0}, {-1.5f, -0.4f, 0}, {2.0f, -1.6f, 0}, {-2.5f, -2.6f, 0}};

std::shared_ptr<Particle2DConfig> Twinkle() {
    auto c = std::make_shared<Particle2DConfig>();
    c->maxParticles = 40;
    c->defaultDuration = 0.4f;
    c->lifespan = 0.8f;
    c->lifespanVariance = 0.2f;
    c->startSize = 40;
    c->startSizeVariance = 10;
    c->endSize = 6;
    // About pi radians to either side of the base angle, which together make a full circle, so the
    // sparkles fly out in all directions.
    c->emitAngleVariance = 3.1416f;
    c->speed = 180;
    c->speedVariance = 40;
    c->startColor = {1, 0.95f, 0.5f, 1};
    c->endColor = {1, 0.6f, 0.8f, 0.2f};
    return c;
}

// Makes the things, then the panel and the sparkle, and only then the component that ties them
// together, since it takes pointers to all of them.
void Build() {
    SceneObject& canvas = CameraAndCanvas({0.93f, 0.97f, 1, 1});
    engine::Transform& root = canvas.transform();
    Picture(Stretch("bg", root), Color::white(), "bg/level3").setRaycastTarget(false);

    // The hidden things, each a tap target whose second frame shows it found.
    SceneObject& hiddenRoot = SceneObject::Create("HiddenThings");
    // Thing and icon with the same index share a number and a picture, and both sets are created
    // in the same order. Keep the two loops in step, or a find could no longer be matched to its
    // shape.
    for (int i = 0; i < kItems; ++i) {
        const std::string n = std::to_string(i + 1);
        SceneObject& o = SceneObject::Create("thing" + n, &hiddenRoot.transform());
        o.transform().setPosition(kPlaces[i]);
        o.transform().setLocalScale({0.8f, 0.8f, 1});
        auto& sr = o.AddComponent<engine::SpriteRenderer>();
        sr.sprite = content::PackagedSprite("hidden/item_" + n);
        auto& frames = o.AddComponent<DisplaySpriteFrames>();
        // Frame 0 is the sprite the renderer already shows, so the thing looks the same until the
        // list moves on to frame 1.
        frames.displaySpriteList = {sr.sprite, content::PackagedSprite("hidden/found_" + n)};
        frames.displayRender = &sr;
        o.AddComponent<engine::BoxCollider2D>();
    }

    // The panel: grey shapes that fill in, the counter, the hint button.
    RectTransform& panel = Rect("HiddenPanel", root, {0, 0}, {720, 190});
    panel.setAnchorMin({0.5f, 0});
    panel.setAnchorMax({0.5f, 0});
    panel.setAnchoredPosition({0, 110});
    Picture(panel, {1, 0.97f, 0.9f, 0.95f}, "UI/icon_bg").setRaycastTarget(false);
    RectTransform& icons = Rect("Icons", panel.transform(), {-70, 0}, {560, 140});
    for (int i = 0; i < kItems; ++i) {
        const std::string n = std::to_string(i + 1);
        // Centres five icons in the 560 wide row: x is -224, -112, 0, 112 and 224, which leaves 12
        // between icons 100 wide.
        RectTransform& icon = Rect("icon" + n, icons.transform(), {-224.f + 112.f * i, 0}, {100, 100});
        Picture(icon, {0.3f, 0.3f, 0.3f, 0.45f}, "hidden/item_" + n).setRaycastTarget(false);
        RectTransform& found = Rect("found", icon.transform(), {0, 0}, {100, 100});
        Picture(found, Color::white(), "hidden/item_" + n).setRaycastTarget(false);
        // The coloured copy lies over the grey shape at scale zero, so it is there from the start
        // but invisible; growing it to full size covers the grey.
        found.setLocalScale({0, 0, 0});
    }
    RectTransform& hint = Rect("btnPrompt", panel.transform(), {290, 20}, {110, 110});
    // Unlike the other panel pictures this one stays a raycast target, because it is the button
    // that has to feel the tap.
    engine::UIImage& hintImg = Picture(hint, Color::white(), "hidden/hint");
    hint.gameObject().AddComponent<UITouchScale>();
    RectTransform& count = Rect("count", panel.transform(), {260, -62}, {60, 50});
    engine::Text& countText = Label(count, "0", 36, {0.4f, 0.25f, 0.2f, 1});
    Label(Rect("of", panel.transform(), {290, -62}, {30, 50}), "/", 36, {0.4f, 0.25f, 0.2f, 1});
    RectTransform& total = Rect("total", panel.transform(), {320, -62}, {60, 50});
    engine::Text& totalText = Label(total, "5", 36, {0.4f, 0.25f, 0.2f, 1});

    auto& sparkleObj = SceneObject::Create("HintSparkle");
    // The settings are in large, pixel-like numbers; this scale brings them to world size, so a
    // speed of 180 becomes 1.8 and a start size of 40 becomes 0.4.
    sparkleObj.transform().setLocalScale({0.01f, 0.01f, 1});
    auto& sparkle = sparkleObj.AddComponent<Particle2DSystem>();
    sparkle.m_Material = engine::Material::Create("Sprites/Default", "HintSparkle");
    sparkle.m_Material->setMainTexture(engine::Resources::Load<engine::Texture2D>("UI/sparkle"));
    sparkle.configValues = Twinkle();
    // Keeps the sparkle quiet when the scene opens, so that it first shows when a hint is given.
    sparkle.playOnAwake = false;
    sparkle.m_SortingOrder = 20;

    auto& ui = panel.gameObject().AddComponent<hidden::HiddenSelectUI>();
    ui.btnPrompt = &hintImg;
    // The panel gets the two parent transforms rather than lists, so any other child put under
    // either parent would be seen as one more item.
    ui.hiddContent = &icons.transform();
    ui.targetHiddContent = &hiddenRoot.transform();
    ui.hintParticle = &sparkle;
    ui.countText = &countText;
    ui.totalText = &totalText;

    auto& router = SceneObject::Create("InputRouter").AddComponent<SpriteLayerInputManager>();
    // The things are world sprites outside the canvas, so their taps come through this router,
    // which sends them on as messages to the panel's object, where HiddenSelectUI sits.
    router.messageReceiver = &panel.gameObject();
}

const engine::SceneRegistrar kHiddenItemsTest("hiddenItemsTest", Build);

}  // namespace
