// "Level1": the fruit ice-pop kitchen. The view finds its objects by name and counts
// children of the fruits, the bowl holders, the blender's "Content" and the pops, so
// the order and number of children below are part of the level's contract:
//   a knife fruit holds only its slices (the banana its peel first); a spoon fruit its
//   flesh then its holes; the bowl's "Front" and the blender's "Front" hold nothing at
//   start; every pop holds [cavity, "Color", "Mouth"], and the nine cavities have
//   names of their own ("Cav_<mould>_<pop>").
// Colliders that only tools and drags look for (pieces, walls, cavities, sticks, the
// freezer's inside) sit on the "Ignore Raycast" layer, so taps on the lid, the
// blender's button and the freezer always find their own collider on top.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/level1_scene.h"
#include "content/icepop_decorate_parts.h"
#include "content/screens_parts.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/io/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/levels/level1/game_view_controller.h"
#include "src/shell/screens/comm_ui_button_controller.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/drag_types.h"
#include "src/tools/paint/scribble_tool.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"
#include "src/tools/sprite/sprite_touch.h"
#include "src/ui/widgets/progress_indicator.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace level1_scene {

using engine::Color;
using engine::RectTransform;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using Level1::GameViewController;
using namespace screens_parts;

namespace {

constexpr int kQuietLayer = 2;  // "Ignore Raycast": found by tools and drags only
constexpr int kInBowlOrder = 6;  // pieces in the bowl: over its back (5), under its front
const engine::LayerMask kTapMask{~(1u << kQuietLayer)};

std::shared_ptr<engine::Sprite> Pic(const std::string& path) { return engine::Resources::Load<engine::Sprite>(path); }

// A vertical strip `i` of `n` of a packaged picture (the slices of a whole fruit).
std::shared_ptr<engine::Sprite> Strip(const std::string& path, int i, int n) {
    auto tex = engine::Resources::Load<engine::Texture2D>(path);
    if (!tex) return nullptr;
    const float w = static_cast<float>(tex->width()) / static_cast<float>(n);
    return engine::Sprite::Create(tex, engine::Rect{w * static_cast<float>(i), 0, w, static_cast<float>(tex->height())},
                                  Vec2{0.5f, 0.5f}, 100.f, path);
}

SceneObject& Obj(const std::string& name, Transform* parent, Vec3 local = {}) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.transform().setLocalPosition(local);
    return o;
}

engine::SpriteRenderer& SpriteOn(SceneObject& o, std::shared_ptr<engine::Sprite> s, int order = 0, float scale = 1.f) {
    auto& sr = o.AddComponent<engine::SpriteRenderer>();
    sr.sprite = std::move(s);
    sr.setSortingOrder(order);
    if (scale != 1.f) o.transform().setLocalScale(Vec3{scale, scale, 1});
    return sr;
}

SceneObject& SpriteObj(const std::string& name, Transform* parent, Vec3 local, const std::string& pic, int order = 0,
                       float scale = 1.f) {
    SceneObject& o = Obj(name, parent, local);
    SpriteOn(o, Pic(pic), order, scale);
    return o;
}

// Tap, drag and hover areas are triggers: only the pieces, the bowl's bottom and the
// blender's walls collide.
engine::BoxCollider2D& Box(SceneObject& o, Vec2 size, bool on = true, int layer = 0, bool solid = false) {
    auto& b = o.AddComponent<engine::BoxCollider2D>();
    b.setSize(size);
    b.setEnabled(on);
    b.setIsTrigger(!solid);
    o.setLayer(layer);
    return b;
}

SpriteTouch& Touch(SceneObject& o, bool on) {
    SpriteTouch& t = o.AddComponent<SpriteTouch>();
    t.layerMask = kTapMask;
    t.setEnabled(on);
    return t;
}

// A sprite drag as the level's steps use it: the origin follows the finger a little
// above it, the object comes forward while dragged, and the hover over the listener's
// targets reaches `onHover`.
template <class F>
SpriteDragHoverListener& DragWithListener(SceneObject& o, std::vector<engine::Collider2D*> targets, bool on, F onHover,
                                          bool listenerOn = true) {
    SpriteDrag& d = o.AddComponent<SpriteDrag>();
    d.dragTarget = &o.transform();
    d.triggerPos = &o.transform();
    d.dragCheckPGUI = false;
    d.dragIgnoreTop = false;
    d.isDragOriginPoint = true;
    d.dragOffset = {-0.25f, 0.25f};
    d.dragOffsetZ = -1.f;
    d.sendHoverEvent = true;
    d.dragSortLayerName = "Default";
    d.setEnabled(on);
    SpriteDragHoverListener& l = o.AddComponent<SpriteDragHoverListener>();
    for (auto* c : targets) l.specifiedTargets.emplace_back(c);
    l.setEnabled(listenerOn);
    Ref<SpriteDragHoverListener> lr(&l);
    l.callBack.OnHoverEnterEvent.AddListener([lr, onHover](SceneObject&, SceneObject&) {
        if (lr && lr->enabled()) onHover(*lr);
    });
    return l;
}

engine::ParticleSystem& Burst(const std::string& name, Transform* parent, Color c, int count = 20) {
    engine::ParticleSystem& ps = Sparkle(name, parent, c);
    ps.emission.bursts.clear();
    ps.emission.bursts.push_back({0.f, count});
    return ps;
}

RectTransform& UiPic(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, const std::string& pic,
                     Color tint = Color::white()) {
    RectTransform& rt = Rect(name, parent, pos, size);
    Picture(rt, tint, pic);
    return rt;
}

// A UI tool dragged over world targets.
CollisionTriggerTool& UiTool(RectTransform& rt, Transform& dragParent, bool dragOn) {
    PGUIDrag& drag = rt.gameObject().AddComponent<PGUIDrag>();
    drag.dragTarget = &rt;
    drag.triggerPos = &rt.transform();
    drag.dragingParentNode = &dragParent;
    drag.rayCastMask = engine::LayerMask::Everything();
    // Sent home (a miss, a finished cut, scoop or pour) it flies back.
    drag.backEffect = PGUIDrag::DragBackEffect::TweenPosition;
    drag.backDuring = 0.3f;
    drag.setEnabled(dragOn);
    return rt.gameObject().AddComponent<CollisionTriggerTool>();
}

// What lies under the cup's trigger (about its spout) now.
ColliderList UnderCup(CollisionTriggerTool& cup) {
    PGUIDrag* d = cup.GetComponent<PGUIDrag>();
    if (!d || !d->triggerPos) return {};
    return drag::QueryTrigger(static_cast<drag::TriggerShape>(d->triggerType), *d->triggerPos, d->triggerRadius,
                              d->triggerRange, d->rayCastMask, d->raycastDepth);
}

const char* const kFruitPic[8] = {"kitchen/fruit_1", "kitchen/fruit_2", "kitchen/fruit_3", "kitchen/fruit_4",
                                  "kitchen/fruit_5", "kitchen/fruit_6", "kitchen/fruit_7", "kitchen/fruit_8"};

}  // namespace

void Build() {
    if (!engine::SortingLayer::Exists("UI")) engine::SortingLayer::SetLayers({"Default", "UI"});
    SceneObject& canvasObj = CameraAndCanvas({0.98f, 0.93f, 0.86f, 1});
    engine::Canvas* canvas = canvasObj.GetComponent<engine::Canvas>();
    if (canvas) {
        // In front of the kitchen and drawn over its sprites (popups still draw above).
        canvas->setPlaneDistance(5.f);
        canvas->setSortingOrder(100);
    }
    Transform& root = canvasObj.transform();
    engine::Camera* cam = engine::Camera::main();

    // ---- shared level objects ----
    Sparkle("leveldone", nullptr, {1, 0.85f, 0.3f, 1}, 1.5f);
    Sparkle("tooldone_fullscreen", nullptr, {0.6f, 0.9f, 1, 1});
    Sparkle("tool_small", nullptr, {1, 1, 1, 1}, 0.5f);

    // ---- background ----
    SceneObject& bg = SpriteObj("Bg", nullptr, {0, 0, 5}, "level1/make/kitchen", -100, 1.f);
    SceneObject& bg1 = Obj("Bg1", &bg.transform());
    SpriteObj("desk", &bg1.transform(), {0, -3.2f, 0}, "level1/make/desk", -90);

    // ---- the world objects ----
    SceneObject& container = Obj("Container", nullptr);
    SceneObject& make = Obj("Make", &container.transform());
    SceneObject& fruitPiece = Obj("FruitPiece", &make.transform());
    SceneObject& bowl = SpriteObj("Bowl", &make.transform(), {7, -0.42f, 0}, "kitchen/bowl", 5, 1.25f);
    engine::BoxCollider2D& bowlBox = Box(bowl, {2.4f, 1.6f});
    SceneObject& mixer = Obj("Mixer", &make.transform(), {-7, -1.2f, 0});
    SceneObject& mould = Obj("Mould", &make.transform(), {-7, 0, 0});
    SceneObject& sticks = Obj("Sticks", &make.transform(), {0, 1.5f, 0});
    SceneObject& freezer = SpriteObj("IceMachine", &make.transform(), {7, -0.3f, 0}, "kitchen/freezer_2", -40, 1.2f);
    SpriteObj("Board", &make.transform(), {-7, -1.35f, 0}, "level1/make/board", 1);
    SceneObject& tips = SpriteObj("Tips", &make.transform(), {0, 4.3f, 0}, "level1/make/tips", 30);
    tips.SetActive(false);

    SceneObject& dec = Obj("Dec", &container.transform());
    Box(Obj("Candy", &dec.transform()), {2.f, 3.f}, false);
    Obj("Coating", &dec.transform()).AddComponent<engine::SpriteRenderer>();
    for (const char* n : {"Fruit", "Stick"}) {
        SceneObject& o = Obj(n, &dec.transform());
        o.AddComponent<engine::SpriteRenderer>();
        o.SetActive(false);
    }
    SceneObject& snow = Obj("SnowBall", &dec.transform());
    snow.AddComponent<engine::CircleCollider2D>().setEnabled(false);
    Obj("CoatLayers", &dec.transform());

    SceneObject& particles = Obj("Particles", &container.transform());
    Burst("Tool_Full", &particles.transform(), {1, 0.9f, 0.5f, 1}, 40);
    engine::ParticleSystem& toolSmall = Burst("Tool_Small", &particles.transform(), {1, 1, 0.7f, 1});

    // Bowl: its drop point, its bottom, and one holder per fruit; its front is drawn
    // over what lies in it.
    Obj("Top", &bowl.transform(), {0, 0.6f, 0});
    // A glass bowl: what lies in it shows through its front.
    SpriteObj("Rim", &bowl.transform(), {0, 0, 0}, "level1/make/bowl_front", kInBowlOrder + 1)
        .GetComponent<engine::SpriteRenderer>()
        ->color = Color{1, 1, 1, 0.7f};
    SceneObject& bowlFront = Obj("Front", &bowl.transform());
    bowlFront.setLayer(kQuietLayer);
    auto& bottom = bowlFront.AddComponent<engine::PolygonCollider2D>();
    bottom.setPoints({{-1.2f, 0.5f}, {-1.05f, -0.75f}, {1.05f, -0.75f}, {1.2f, 0.5f}, {1.05f, 0.5f},
                      {0.9f, -0.55f}, {-0.9f, -0.55f}, {-1.05f, 0.5f}});
    bottom.setEnabled(false);
    for (int id = 1; id <= 8; ++id) {
        SceneObject& holder = Obj(std::to_string(id), &bowl.transform());
        const int pieces = id >= 7 ? 4 : id >= 5 ? 3 : 0;
        for (int k = 0; k < pieces; ++k) {
            const std::string pic = id >= 7 ? "level1/make/berry_" + std::to_string(id) : "level1/make/scoop_" + std::to_string(id);
            SceneObject& p = SpriteObj("p" + std::to_string(k), &holder.transform(),
                                       {-0.5f + 0.33f * static_cast<float>(k), 0.2f + 0.15f * static_cast<float>(k % 2), 0}, pic,
                                       kInBowlOrder);
            p.setLayer(kQuietLayer);
            p.AddComponent<engine::CircleCollider2D>().setRadius(id >= 7 ? 0.18f : 0.28f);
            p.AddComponent<engine::Rigidbody2D>();
            p.SetActive(false);
        }
    }

    // Blender: the glass (receives the pieces), the juices, lid, button, swirl, foam.
    SceneObject& mixFront = SpriteObj("Front", &mixer.transform(), {0, 0.55f, 0}, "level1/make/blender_jar", -11, 1.2f);
    (void)mixFront;
    SceneObject& content = Obj("Content", &mixer.transform(), {0, 0.3f, 0});
    for (int i = 0; i < 4; ++i) {
        SceneObject& slot = Obj("Slot" + std::to_string(i), &content.transform());
        auto& sr = SpriteOn(slot, nullptr, 9, 1.25f);
        sr.color = Color{1, 1, 1, 0};
        slot.SetActive(false);
    }
    SceneObject& lid = SpriteObj("Gaizi", &mixer.transform(), {-0.01f, 2.452f, 0}, "level1/make/blender_lid", 12);
    Box(lid, {2.1f, 0.6f});
    SpriteTouch& lidTouch = Touch(lid, false);
    SceneObject& button = SpriteObj("Button", &mixer.transform(), {0, -1.05f, 0}, "level1/make/blender_base", 13);
    Box(button, {2.2f, 0.9f});
    SpriteTouch& buttonTouch = Touch(button, false);
    SceneObject& quan = SpriteObj("Quan", &mixer.transform(), {0, 0.3f, 0}, "level1/make/swirl", 10);
    quan.SetActive(false);
    SpriteObj("Mask", &mixer.transform(), {0, -0.9f, 0}, "level1/make/foam", 10).GetComponent<engine::SpriteRenderer>()->color =
        Color{1, 1, 1, 0.55f};
    Burst("Part1", &mixer.transform(), {1, 0.8f, 0.9f, 1});
    SceneObject& walls = Obj("Walls", &mixer.transform());
    walls.setLayer(kQuietLayer);
    // The walls lean with the glass (wider at the top), so nothing pokes through it.
    for (float side : {-1.f, 1.f}) {
        SceneObject& wall = Obj("wall", &walls.transform(), {side * 0.96f, 0.85f, 0});
        wall.transform().setLocalEulerAngles(Vec3{0, 0, -side * 5.f});
        Box(wall, {0.15f, 3.f}, true, kQuietLayer, true);
    }
    Box(Obj("floor", &walls.transform(), {0, -0.55f, 0}), {1.7f, 0.15f}, true, kQuietLayer, true);
    // The drop area is the whole jug and the mouth above it, where a child holds the bowl.
    SceneObject& mixTarget = Obj("Target", &mixer.transform(), {0, 1.3f, 0});
    engine::BoxCollider2D& mixBox = Box(mixTarget, {3.f, 4.4f}, true, kQuietLayer);
    mixBox.setIsTrigger(true);

    // Freezer: closed and open door, frost, and the inside the mould is carried into.
    SceneObject& d1 = SpriteObj("D1", &freezer.transform(), {0, 0, 0}, "kitchen/freezer_1", 20);
    (void)d1;
    SceneObject& d2 = SpriteObj("D2", &freezer.transform(), {-1.9f, 0, 0}, "level1/make/freezer_door", -39);
    d2.SetActive(false);
    SceneObject& fog = SpriteObj("Fog", &freezer.transform(), {0, 0, 0}, "level1/make/frost", 21);
    fog.GetComponent<engine::SpriteRenderer>()->color = Color{1, 1, 1, 0};
    SceneObject& inside = Obj("Inside", &freezer.transform(), {0.23f, -0.46f, 0});
    engine::BoxCollider2D& insideBox = Box(inside, {1.9f, 1.1f}, true, kQuietLayer);
    insideBox.setIsTrigger(true);
    Box(freezer, {3.1f, 4.1f});
    SpriteTouch& freezerTouch = Touch(freezer, false);

    // Mould: three shapes, each a tray of three pops with unique cavities.
    Obj("Mask", &mould.transform()).AddComponent<engine::SpriteRenderer>();
    SceneObject& mouldLid = SpriteObj("Lid", &mould.transform(), {-7, 2.6f, 0}, "level1/make/mould_lid", 9);
    Box(mouldLid, {5.f, 0.8f});
    SpriteTouch& mouldLidTouch = Touch(mouldLid, true);
    std::vector<engine::Collider2D*> cavities;
    for (int m = 1; m <= 3; ++m) {
        SceneObject& shape = Obj(std::to_string(m), &mould.transform());
        SpriteObj("Bottom", &shape.transform(), {0, 0, 0}, "level1/make/tray", -10);
        SpriteObj("Up", &shape.transform(), {0, -1.55f, 0}, "level1/make/tray_rim", 7);
        for (int k = 1; k <= 3; ++k) {
            const float x = k == 1 ? 0.f : k == 2 ? -1.57f : 1.57f;
            SceneObject& pop = Obj(std::to_string(k), &shape.transform(), {x, 0, 0});
            SceneObject& cav = Obj("Cav_" + std::to_string(m) + "_" + std::to_string(k), &pop.transform());
            SpriteOn(cav, nullptr, -3).color = Color{1, 1, 1, 0};
            cavities.push_back(&Box(cav, {1.3f, 2.4f}, false, kQuietLayer));
            Obj("Color", &pop.transform());
            SpriteObj("Mouth", &pop.transform(), {0, 0, 0}, "level1/make/cavity_" + std::to_string(m), -8);
        }
        shape.SetActive(false);
    }
    Box(mould, {5.f, 3.f}, false);

    // Sticks wait off screen and slide in over the mould.
    for (int k = 1; k <= 3; ++k) {
        const float park = k == 2 ? -8.f : 8.f + static_cast<float>(k);
        SceneObject& st = SpriteObj(std::to_string(k), &sticks.transform(), {park, 1.39f, 0}, "level1/sticks/1/stick_1", 4);
        Box(st, {0.5f, 2.4f}, true, kQuietLayer);
        Obj("Tip", &st.transform(), {0, -1.1f, 0});  // goes in first
    }

    // ---- the fruits ----
    std::vector<engine::Collider2D*> knifeTargets, spoonTargets;
    for (int id = 1; id <= 8; ++id) {
        SceneObject& f = Obj(std::to_string(id), &fruitPiece.transform(), {-7, 0, 0});
        if (id <= 4) {
            if (id == 4) SpriteObj("Peel", &f.transform(), {0, 0, 0}, "level1/make/banana_peel", 8, 1.2f);
            const std::string whole = id == 4 ? "level1/make/banana_flesh" : std::string(kFruitPic[id - 1]);
            const int n = 4;
            for (int i = 0; i < n; ++i) {
                const float x = (static_cast<float>(i) - 1.5f) * 0.6f;
                SceneObject& s = Obj("slice" + std::to_string(i), &f.transform(), {x, 0, 0});
                SpriteOn(s, Strip(whole, i, n), 3, 1.2f);
                s.setLayer(kQuietLayer);
                // As big as its picture, so none of it pokes through the bowl or the jug.
                s.AddComponent<engine::PolygonCollider2D>().setPoints(
                    {{-0.2f, -0.8f}, {0.2f, -0.8f}, {0.2f, 0.8f}, {-0.2f, 0.8f}});
                if (i > 0) {
                    SceneObject& line = SpriteObj("cutline", &s.transform(), {-0.25f, 0, 0}, "level1/make/cutline", 4);
                    line.GetComponent<engine::SpriteRenderer>()->setSortingLayerName("UI");
                    line.transform().setLocalScale(Vec3{0, 0, 0});
                }
            }
            knifeTargets.push_back(&Box(f, {2.6f, 2.6f}, false));  // the whole fruit
        } else if (id <= 6) {
            SpriteObj("Flesh", &f.transform(), {0, 0, 0}, kFruitPic[id - 1], 3, 1.6f);
            for (int h = 1; h <= 3; ++h) {
                SceneObject& hole = SpriteObj("Hole" + std::to_string(h), &f.transform(),
                                              {-0.55f + 0.55f * static_cast<float>(h - 1), 0.1f - 0.12f * static_cast<float>(h % 2), 0},
                                              "level1/make/hole_" + std::to_string(id), 4);
                hole.SetActive(false);
            }
            spoonTargets.push_back(&Box(f, {3.f, 2.f}, false));  // the whole half fruit
        } else {
            SpriteOn(f, Pic(kFruitPic[id - 1]), 3, 1.8f);
            Box(f, {1.4f, 1.4f});
            SpriteTouch& t = Touch(f, false);
            (void)t;
        }
    }

    // ---- the level UI ----
    RectTransform& levelUI = Stretch("LevelUI", root);
    RectTransform& toolsRt = Stretch("Tools", levelUI.transform());
    Transform& toolsT = toolsRt.transform();

    RectTransform& shelf = UiPic("FruitShelf", toolsT, {0, -1400}, {720, 520}, "level1/make/shelf");
    RectTransform& row = Rect("1", shelf.transform(), {0, 0}, {700, 500});
    for (int id = 1; id <= 8; ++id) {
        const int col = (id - 1) % 4, line = (id - 1) / 4;
        RectTransform& item = UiPic(std::to_string(id), row.transform(),
                                    {-255.f + 170.f * static_cast<float>(col), 115.f - 235.f * static_cast<float>(line)},
                                    {150, 150}, kFruitPic[id - 1]);
        item.gameObject().AddComponent<UITouchScale>();
    }

    RectTransform& knife = UiPic("Knife", toolsT, {613, 168}, {200, 200}, "kitchen/knife");
    CollisionTriggerTool& knifeTool = UiTool(knife, toolsT, false);
    for (auto* c : knifeTargets) knifeTool.colliders.emplace_back(c);
    RectTransform& spoonRt = UiPic("Spoon", toolsT, {600, 174}, {200, 200}, "kitchen/spoon");
    CollisionTriggerTool& spoonTool = UiTool(spoonRt, toolsT, false);
    for (auto* c : spoonTargets) spoonTool.colliders.emplace_back(c);
    RectTransform& scoop = UiPic("Scoop", spoonRt.transform(), {-30, 40}, {90, 70}, "level1/make/scoop_5");
    scoop.gameObject().SetActive(false);

    RectTransform& moulds = Rect("Moulds", toolsT, {0, 900}, {600, 900});
    UiPic("Panel", moulds.transform(), {0, 0}, {520, 860}, "level1/make/panel");
    std::vector<engine::Button*> mouldButtons;
    for (int m = 1; m <= 3; ++m) {
        RectTransform& b = UiPic(std::to_string(m), moulds.transform(), {0, 280.f - 280.f * static_cast<float>(m - 1)},
                                 {380, 240}, "kitchen/mould_" + std::to_string(m));
        b.setLocalScale(Vec3{0, 0, 0});
        mouldButtons.push_back(&ButtonOn(b));
    }
    // The banana itself is the button (the tap hint points at it); a small peel tab
    // on its tip shows that it comes off.
    RectTransform& banana = Rect("BananaButton", toolsT, {0, -154}, {260, 190});
    Picture(banana, Color{1, 1, 1, 0});
    UiPic("Tab", banana.transform(), {120, 60}, {90, 90}, "level1/make/peel_button").gameObject().GetComponent<engine::UIImage>()->setRaycastTarget(false);
    engine::Button& bananaBtn = ButtonOn(banana);
    banana.gameObject().SetActive(false);
    RectTransform& popButtons = Rect("IcePopButtons", toolsT, {0, 0}, {768, 1136});
    std::vector<engine::Button*> popBtns;
    const Vec2 popAt[3] = {{0, 290}, {-150, 30}, {150, 30}};
    for (int k = 0; k < 3; ++k) {
        RectTransform& b = Rect(std::to_string(k + 1), popButtons.transform(), popAt[k], {170, 320});
        Picture(b, Color{1, 1, 1, 0});
        popBtns.push_back(&ButtonOn(b));
    }
    popButtons.gameObject().SetActive(false);

    std::vector<CollisionTriggerTool*> cupTools;
    std::vector<Ref<SceneObject>> cupObjs;
    for (int i = 0; i < 4; ++i) {
        // The cup turns about its spout when it pours, and the stream hangs straight
        // down from the spout: the cup's place is its spout's.
        const float y = i < 2 ? -240.f : -410.f;
        RectTransform& cup = UiPic("Cup" + std::to_string(i), toolsT, {i % 2 ? 700.f : -700.f, y}, {130, 165}, "level1/make/cup");
        cup.setPivot({0.08f, 0.86f});
        cup.setAnchoredPosition({i % 2 ? 700.f : -700.f, y});
        RectTransform& j1 = UiPic("J1", cup.transform(), {0, -12}, {100, 120}, "");
        RectTransform& j2 = UiPic("J2", cup.transform(), {0, 46}, {106, 36}, "");
        RectTransform& flow = UiPic("Flow", cup.transform(), {-55, 60}, {36, 200}, "");
        flow.setPivot({0.5f, 1.f});
        flow.setAnchoredPosition({-55, 60});
        flow.setLocalEulerAngles(Vec3{0, 0, -GameViewController::kPourTilt});
        flow.gameObject().GetComponent<engine::UIImage>()->setRaycastTarget(false);
        flow.gameObject().SetActive(false);
        (void)j1;
        (void)j2;
        engine::ParticleSystem& drops = Burst("Part", &cup.transform(), {1, 0.5f, 0.6f, 1}, 8);
        drops.gameObject().SetActive(false);
        CollisionTriggerTool& tool = UiTool(cup, toolsT, true);
        for (auto* c : cavities) tool.colliders.emplace_back(c);
        // It pours into the cavity just below its spout too, as when held over the mouth.
        PGUIDrag* cupDrag = cup.gameObject().GetComponent<PGUIDrag>();
        cupDrag->triggerType = PGUIDrag::TriggerType::Circle;
        cupDrag->triggerRadius = 0.8f;
        cupTools.push_back(&tool);
        cupObjs.emplace_back(&cup.gameObject());
    }

    RectTransform& nike = UiPic("NikeIcon", levelUI.transform(), {0, 0}, {70, 70}, "level1/make/tick");
    nike.gameObject().SetActive(false);

    // Below the top buttons; the flake runs from the bar's left end (anchored x 30) to
    // its right end (anchored x 400).
    RectTransform& ind = Rect("IceIndicator", levelUI.transform(), {0, 360}, {430, 70});
    ProgressIndicator& indicator = ind.gameObject().AddComponent<ProgressIndicator>();
    RectTransform& barBg = UiPic("Background", ind.transform(), {0, 0}, {430, 70}, "level1/make/bar_back");
    RectTransform& barFill = UiPic("Fill", barBg.transform(), {0, 0}, {410, 50}, "level1/make/bar_fill");
    engine::UIImage* fillImg = barFill.gameObject().GetComponent<engine::UIImage>();
    fillImg->setType(engine::UIImage::Type::Filled);
    fillImg->setFillMethod(engine::UIImage::FillMethod::Horizontal);
    fillImg->setFillAmount(0.f);
    RectTransform& mark = Rect("Mark", barBg.transform(), {30, 0}, {80, 80});
    mark.setAnchorMin({0, 0.5f});
    mark.setAnchorMax({0, 0.5f});
    mark.setAnchoredPosition({30, 0});
    UiPic("Flake", mark.transform(), {0, 0}, {80, 80}, "level1/make/snowflake").gameObject().SetActive(false);
    indicator.background = barBg.gameObject().GetComponent<engine::UIImage>();
    indicator.progress = fillImg;
    indicator.mark = &mark.gameObject();
    barBg.gameObject().SetActive(false);

    // ---- the level UI's shared parts (top buttons, step buttons, hints) ----
    struct Top { const char* name; const char* picture; float x; };
    for (Top t : {Top{"HomeBtn", "UI/btn_home", -300}, Top{"MoreBtnInGame", "UI/btn_more", 300},
                  Top{"ShareBtn", "UI/btn_share", 170}}) {
        RectTransform& b = Rect(t.name, root, {t.x, 0}, {110, 110});
        b.setAnchorMin({0.5f, 1});
        b.setAnchorMax({0.5f, 1});
        b.setAnchoredPosition({t.x, 120});
        Picture(b, Color::white(), t.picture);
        // A press squashes the button and gives it back its own size.
        b.gameObject().AddComponent<UITouchScale>().baseScale = Vec3{1, 1, 1};
    }
    SceneObject& comm = SceneObject::Create("CommButtons");
    CommUIButtonController& commCtrl = comm.AddComponent<CommUIButtonController>();
    if (Transform* h = root.Find("HomeBtn"))
        h->gameObject().GetComponent<UITouchScale>()->onTouchClick.Bind(&commCtrl, &CommUIButtonController::OnClickHomeButton);
    RectTransform& next = UiPic("NextBtn", root, {290, -470}, {150, 150}, "UI/btn_next");
    next.gameObject().AddComponent<UITouchScale>();
    RectTransform& before = UiPic("BeforeBtn", root, {-290, -470}, {150, 150}, "UI/btn_back");
    before.gameObject().AddComponent<UITouchScale>();
    RectTransform& bottomAnchor = Rect("Bottom_Anchor", root, {0, 0}, {0, 0});
    bottomAnchor.setAnchorMin({0.5f, 0});
    bottomAnchor.setAnchorMax({0.5f, 0});
    bottomAnchor.setAnchoredPosition({0, 110});
    RectTransform& hand = Rect("HandUITip", root, {0, 0}, {120, 120});
    UiPic("Hand", hand.transform(), {30, -40}, {120, 120}, "UI/hand").gameObject().GetComponent<engine::UIImage>()->setRaycastTarget(false);
    hand.gameObject().SetActive(false);
    RectTransform& tap = UiPic("HandClickTip", root, {0, 0}, {120, 120}, "UI/hand");
    tap.gameObject().GetComponent<engine::UIImage>()->setRaycastTarget(false);
    tap.gameObject().SetActive(false);
    canvasObj.AddComponent<Level1::GameUIController>();

    // ---- the view ----
    SceneObject& iconD = SpriteObj("IconD", nullptr, {-10, 0, 0}, "level1/candy/2/icon_other_3", 40);
    SceneObject& wave = Obj("Wave", nullptr, {0, 0, -2});
    auto& waveSr = SpriteOn(wave, nullptr, 100);
    waveSr.setSharedMaterial(engine::Material::Create("Glacimo/Ripple", "wave"));
    wave.SetActive(false);

    SceneObject& viewObj = SceneObject::Create("GameView");
    GameViewController& view = viewObj.AddComponent<GameViewController>();
    view.container = &container;
    view.bg = &bg;
    view.iconD = &iconD;
    view.wave = &wave;
    view.captruCamers = cam;
    view.uiController = &levelUI.gameObject();
    view.iceIndicator = &indicator;
    view.cups = cupObjs;
    view.mat = engine::Material::Create("Glacimo/RectClip", "juice layer");
    view.stickmask = engine::Material::Create("Sprites/Default", "stick in mould");
    view.tool_small = &toolSmall;
    const Color partColors[16] = {{1, 1, 1, 1},       {1, 1, 1, 1},       {1, 0.8f, 0.3f, 1}, {0.5f, 1, 0.5f, 1},
                                  {0.7f, 0.9f, 1, 1}, {1, 0.8f, 0.9f, 1}, {1, 1, 1, 1},       {1, 0.9f, 0.4f, 1},
                                  {1, 0.6f, 0.6f, 1}, {0.7f, 0.5f, 1, 1}, {1, 1, 0.8f, 1},    {1, 1, 1, 1},
                                  {1, 0.95f, 0.5f, 1}, {1, 1, 1, 1},      {1, 1, 1, 1},       {0.9f, 0.7f, 1, 1}};
    for (int i = 0; i < 16; ++i)
        view.extraParts.emplace_back(&Burst("Part" + std::to_string(i), &particles.transform(), partColors[i]));
    view.extraParts[4]->main.loop = true;
    view.extraParts[4]->emission.rateOverTime = 12;

    // Decorating and eating: the bars, the holders under "Dec", the eat scene.
    icepop_parts::BuildDecorating(IcePop::DecorPolicy::Level1(), {&viewObj, &root, &dec.transform(), {0, 1.08f, 0}});

    // ---- bindings ----
    Ref<GameViewController> v(&view);
    for (engine::Button* b : mouldButtons) {
        Ref<engine::Button> br(b);
        b->onClick.Bind([v, br] {
            if (v && br) v->ChoseIceShape(*br);
        });
    }
    for (engine::Button* b : popBtns) {
        Ref<engine::Button> br(b);
        b->onClick.Bind([v, br] {
            if (v && br) v->ChoseOnePop(*br);
        });
    }
    {
        Ref<SceneObject> bo(&banana.gameObject());
        bananaBtn.onClick.Bind([v, bo] {
            if (v && bo) v->BananaPeel(*bo);
        });
    }
    Ref<CollisionTriggerTool> kt(&knifeTool), st(&spoonTool);
    knifeTool.onHoverCollisionsEvt().AddListener([v, kt] {
        if (v && kt) v->KnifeListener(*kt);
    });
    spoonTool.onHoverCollisionsEvt().AddListener([v, st] {
        if (v && st) v->SpoonListener(*st);
    });
    for (CollisionTriggerTool* c : cupTools) {
        Ref<CollisionTriggerTool> cr(c);
        // A report on every frame the cup is over a cavity, moving or held still (a
        // still finger sends no drag events): the drag's hover on the frames it moves,
        // the tool's stay on the others.
        auto hovered = std::make_shared<int>(-1);
        c->onHoverCollisionsEvt().AddListener([v, cr, hovered] {
            *hovered = engine::Time::frameCount();
            if (v && cr) v->CupHover(*cr);
        });
        c->onStayInCollisionsEvt().AddListener([v, cr, hovered] {
            if (*hovered == engine::Time::frameCount() || !v || !cr) return;
            // The cup glides after a still finger: what is under it now counts.
            ColliderList under = UnderCup(*cr);
            engine::Collider2D* cav = cr->currentCollider();
            if (cav && cav->enabled() && std::find(under.begin(), under.end(), cav) != under.end()) v->CupHover(*cr);
            else cr->OnToolHover(under);
        });
        c->onHoverOutCollisionsEvt().AddListener([v, cr] {
            if (v && cr) v->CupOutHover(*cr);
        });
    }
    auto bindTouch = [v](SpriteTouch& t, void (GameViewController::*fn)(SpriteTouch&)) {
        Ref<SpriteTouch> tr(&t);
        t.onClick().AddListener([v, tr, fn] {
            if (v && tr) ((*v).*fn)(*tr);
        });
    };
    bindTouch(lidTouch, &GameViewController::openLid);
    bindTouch(buttonTouch, &GameViewController::OnTapMixerButton);
    bindTouch(mouldLidTouch, &GameViewController::TapLid);
    bindTouch(freezerTouch, &GameViewController::OnClickIceMachineButton);
    for (int id = 7; id <= 8; ++id)
        if (Transform* f = fruitPiece.transform().Find(std::to_string(id)))
            bindTouch(*f->gameObject().GetComponent<SpriteTouch>(), &GameViewController::TapToDropFruit);

    auto hover = [v](void (GameViewController::*fn)(SpriteDragHoverListener&)) {
        return [v, fn](SpriteDragHoverListener& l) {
            if (v) ((*v).*fn)(l);
        };
    };
    for (int id = 1; id <= 4; ++id)
        if (Transform* f = fruitPiece.transform().Find(std::to_string(id)))
            DragWithListener(f->gameObject(), {&bowlBox}, false, hover(&GameViewController::DragToBowl));
    DragWithListener(bowl, {&mixBox}, false, hover(&GameViewController::OnBowlHover), false);
    DragWithListener(mould, {&insideBox}, false, hover(&GameViewController::OnMouldHover));
    for (int k = 1; k <= 3; ++k)
        if (Transform* s = sticks.transform().Find(std::to_string(k))) {
            DragWithListener(s->gameObject(), cavities, true, hover(&GameViewController::OnStickHover));
            SpriteDrag* d = s->gameObject().GetComponent<SpriteDrag>();
            d->dropRayCastMask = engine::LayerMask::Everything();
            d->dragRayCastMask = engine::LayerMask::Everything();
        }
    for (SpriteDrag* d : {bowl.GetComponent<SpriteDrag>(), mould.GetComponent<SpriteDrag>()}) {
        d->dropRayCastMask = engine::LayerMask::Everything();
        d->dragRayCastMask = kTapMask;
    }
    // The bowl is over the jug as soon as any part of it is (its rim over the jug's
    // mouth); a stick is in its cavity as soon as its tip is.
    {
        SpriteDrag* d = bowl.GetComponent<SpriteDrag>();
        d->triggerType = SpriteDrag::TriggerType::Range;
        d->triggerRange = {1.2f, 0.7f};
    }
    for (int k = 1; k <= 3; ++k)
        if (Transform* st = sticks.transform().Find(std::to_string(k)))
            st->gameObject().GetComponent<SpriteDrag>()->triggerPos = st->Find("Tip");
    std::vector<SceneObject*> fruitAndTools{&bowl, &mould};
    for (int k = 1; k <= 3; ++k)
        if (Transform* st = sticks.transform().Find(std::to_string(k))) fruitAndTools.push_back(&st->gameObject());
    std::vector<CollisionTriggerTool*> uiTools{&knifeTool, &spoonTool};
    uiTools.insert(uiTools.end(), cupTools.begin(), cupTools.end());
    for (int id = 1; id <= 4; ++id)
        if (Transform* f = fruitPiece.transform().Find(std::to_string(id))) {
            fruitAndTools.push_back(&f->gameObject());
            SpriteDrag* d = f->gameObject().GetComponent<SpriteDrag>();
            d->dragRayCastMask = kTapMask;
            d->dropRayCastMask = kTapMask;
        }

    // A drop that no step takes sends the object or tool home, and its hint shows again.
    for (SceneObject* o : fruitAndTools) {
        SpriteDrag* d = o->GetComponent<SpriteDrag>();
        auto* l = o->GetComponent<SpriteDragHoverListener>();
        if (!d || !l) continue;
        Ref<SpriteDrag> dr(d);
        Ref<SpriteDragHoverListener> lr(l);
        d->OnEndDragAction.AddListener([v, dr, lr](SpriteDrag&) {
            if (v && dr && lr && lr->enabled()) v->DropMissed(*dr);
        });
    }
    for (CollisionTriggerTool* t : uiTools) {
        PGUIDrag* d = t->GetComponent<PGUIDrag>();
        Ref<PGUIDrag> dr(d);
        d->OnEndDragAction.AddListener([v, dr](PGUIDrag&, PGUIDrag::PointerEvent e) {
            if (v && dr && e) v->ToolMissed(*dr);
        });
    }

    // ---- the page ----
    SceneObject& pageObj = SceneObject::Create("Page");
    Level1::LevelPageManager& page = pageObj.AddComponent<Level1::LevelPageManager>();
    page.bgMusic = engine::Resources::Load<engine::AudioClip>("Sounds/bg_level");
}

namespace {
// One liquid layer in a mould cavity.
SceneObject& ColorPic(Transform* parent) {
    SceneObject& o = SceneObject::Create("ColorPic", parent);
    o.AddComponent<engine::SpriteRenderer>();
    return o;
}
const engine::TemplateRegistrar kColorPic("ColorPic", ColorPic);
}  // namespace

}  // namespace level1_scene
