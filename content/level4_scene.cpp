// "Level4", the cupcake level: a plain cupcake on a cake stand before a counter, last
// time's cupcake (its stored choices, with a smiling face) in a picture frame on the
// wall above it, and the picture sets "cupcake1" and "cupcake2" with the bars cup, frosting, sugar (20 stickers),
// glitter and topper.
#include "content/content_pictures.h"
#include "content/level4_scene_parts.h"
#include "content/screens_parts.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"
#include "engine/io/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "src/levels/level4/game_view_controller.h"
#include "src/levels/level4/stored_choices.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using namespace level45_parts;

// Where each part of a cupcake sits on it (the plain cake's centre is the origin).
struct PartPlace {
    const char* category;
    Vec3 pos;
};
constexpr PartPlace kParts[] = {
    {"cup", {0, 0, -0.01f}},
    {"frosting", {0, 1.25f, -0.02f}},
    {"glitter", {0, 1.3f, -0.03f}},
    {"topper", {0, 2.35f, -0.04f}},
};

// A looping sparkle shown while its object is active.
SceneObject& Effect(const std::string& name, Vec3 pos, Color c, float radius) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().setPosition(pos);
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.main.loop = true;
    ps.main.playOnAwake = true;
    ps.main.startLifetime = 1.f;
    ps.main.startSpeed = 1.2f;
    ps.main.startSize = 0.25f;
    ps.main.startColor = c;
    ps.emission.rateOverTime = 30;
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = radius;
    o.SetActive(false);
    return o;
}

void Build() {
    SceneObject& canvas = LevelCanvas({1, 0.9f, 0.85f, 1});
    SceneObject& sets = IconSets(canvas, {{"cupcake1", {{"cup"}, {"frosting"}, {"sugar", 20}, {"glitter"}, {"topper"}}},
                                          {"cupcake2", {{"cup"}, {"frosting"}, {"sugar", 20}, {"glitter"}, {"topper"}}}});
    SceneObject& forward = ForwardButton(canvas);
    canvas.AddComponent<Level4::GameUIController>();

    // The world: background, counter, cake stand, the cupcake and last time's cupcake.
    SceneObject& bg = SceneObject::Create("Bg");
    bg.transform().setPosition({0, 0, 5});
    bg.transform().setLocalScale({1.2f, 1.2f, 1});
    WorldSprite("picture", &bg.transform(), {0, 0, 0}, "bg/level4", -10).transform().setLocalScale({2.05f, 2.05f, 1});

    SceneObject& container = SceneObject::Create("Container");
    engine::Transform& c = container.transform();
    SceneObject& table = WorldSprite("Table", &c, {0, -4.3f, 1}, "level4/table", -5);
    table.transform().setLocalScale({1, 0, 1});
    WorldSprite("WTF", &c, {-0.21f, -8.f, 0.5f}, "level4/stand", -4).transform().setLocalScale({1.4f, 1.4f, 1});

    SceneObject& cupCake = SceneObject::Create("CupCake", &c);
    cupCake.transform().setLocalPosition({-7.f, -2.28f, 0});
    WorldSprite("cake", &cupCake.transform(), {0, 0, 0});  // "cake.png" at creation
    for (const PartPlace& p : kParts) WorldSprite(p.category, &cupCake.transform(), p.pos);
    SceneObject& sugar = SceneObject::Create("sugar", &cupCake.transform());
    sugar.transform().setLocalPosition({0, 1.35f, -0.05f});
    SceneObject& area = SceneObject::Create("CakeArea", &cupCake.transform());
    area.setLayer(Level4::GameViewController::CakeAreaLayer());
    area.transform().setLocalPosition({0, 0.9f, 0});
    auto& box = area.AddComponent<engine::BoxCollider2D>();
    box.setSize({2.6f, 3.2f});
    box.setIsTrigger(true);

    // Last time's cupcake, a picture in a frame on the wall: one child per stored key,
    // named like the key, and the frame behind them (no key names it).
    SceneObject& deco = SceneObject::Create("Decoration", &c);
    deco.transform().setLocalPosition({7.f, 1.88f, -1.f});
    deco.transform().setLocalScale({0.42f, 0.42f, 1});
    WorldSprite("Frame", &deco.transform(), {0, 1.23f, 0.05f}, "level4/frame", -3);
    SceneObject& plain = WorldSprite("cake", &deco.transform(), {0, 0, 0});
    plain.GetComponent<engine::SpriteRenderer>()->sprite = content::AssetFolderSprite("cake.png");
    for (const PartPlace& p : kParts)
        WorldSprite(Level4::ChoiceKey(p.category), &deco.transform(), p.pos);
    const Vec3 stickerPlaces[] = {{-0.7f, 1.1f, 0}, {0.7f, 1.2f, 0}, {0, 1.7f, 0}, {-0.4f, 0.7f, 0}, {0.45f, 0.75f, 0}, {0, 1.1f, 0}};
    for (int n = 0; n < 6; ++n) {
        SceneObject& s = WorldSprite(Level4::StickerKey(n), &deco.transform(), stickerPlaces[n]);
        s.transform().setLocalPosition(stickerPlaces[n] + Vec3{0, 0, -0.06f});
    }
    WorldSprite("Face", &c, {0, 0, 0}, "level4/face", 1).transform().setLocalScale({0.4f, 0.4f, 1});

    SceneObject& make = SceneObject::Create("Make");

    SceneObject& pageObj = SceneObject::Create("Page");
    auto& page = pageObj.AddComponent<Level4::LevelPageManager>();
    page.bgMusic = engine::Resources::Load<engine::AudioClip>("Sounds/bg_level");

    SceneObject& viewObj = SceneObject::Create("GameView");
    auto& view = viewObj.AddComponent<Level4::GameViewController>();
    view.container = &container;
    view.bg = &bg;
    view.make = &make;
    view.secondIconParent = &sets;
    view.forwardButton = &forward;
    view.startPart = &Effect("StartPart", {0, 0, -2}, {1, 0.9f, 0.5f, 1}, 2.5f);
    view.endPart = &Effect("EndPart", {0, 0, -2}, {1, 0.7f, 0.85f, 1}, 3.f);
    view.choosPart = &Effect("ChoosPart", {0, -0.5f, -2}, {0.7f, 0.9f, 1, 1}, 2.f);
    if (SceneObject* small = SceneObject::Find("tool_small")) view.tool_small = small->GetComponent<engine::ParticleSystem>();
}

const engine::SceneRegistrar kLevel4("Level4", Build);

}  // namespace
