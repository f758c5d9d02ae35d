// "Level3": the layered-juice ice pop. The cup-shaped mould drops in from above, six
// shelf fruits fall into their places, the juice machine's row of dispensers (a
// horizontal scroll view, one dispenser over the mould when it has slid in) pours the
// layers, and the freezer jumps in for the last steps. The template "ColorPic2" is one
// juice layer.
#include <string>

#include "content/icepop_decorate_parts.h"
#include "content/level2_parts.h"
#include "content/screens_parts.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"
#include "engine/io/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "src/core/sprite_loader.h"
#include "src/levels/common/level_pages.h"
#include "src/levels/icepop/decorate/decor_controller.h"
#include "src/levels/level3/juice_layer.h"
#include "src/levels/level3/level3_view.h"
#include "src/tools/base/tool_icon_button.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"
#include "src/tools/sprite/sprite_touch.h"
#include "src/ui/widgets/display_sprite_frames.h"
#include "src/ui/widgets/progress_indicator.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using namespace level_parts;
using View = Level3::GameViewController;

constexpr int kFruits = 6;
constexpr int kDispensers = 6;
// The juice colours of the dispensers, in order.
const Color kJuice[kDispensers] = {{0.91f, 0.2f, 0.29f, 1}, {1, 0.65f, 0.19f, 1}, {0.99f, 0.9f, 0.29f, 1},
                                   {0.55f, 0.82f, 0.24f, 1}, {0.29f, 0.5f, 0.88f, 1}, {0.56f, 0.27f, 0.68f, 1}};
// Where the juice starts (local height of the first layer's "_Rect").
constexpr float kEmpty = -1.6f;
// The dispensers' spacing in the row, and the machine's panel.
constexpr float kDispenserStep = 170.f;
const Vec2 kPanel{560, 320};
// How far the freezer's pictures hang below its node (local units, at its scale 1.1).
constexpr float kFreezerDrop = -0.66f;

// One juice layer: a sprite that shows its picture up to the height in "_Rect".
SceneObject& ColorPic2(Transform* parent) {
    SceneObject& o = SceneObject::Create("ColorPic2", parent);
    o.AddComponent<engine::SpriteRenderer>();
    o.AddComponent<Level3::JuiceLayer>();
    return o;
}
const engine::TemplateRegistrar kColorPic2("ColorPic2", &ColorPic2);

void Hide(engine::SpriteRenderer& r) { r.color = Color{1, 1, 1, 0}; }

Transform& BuildCup(Transform& make, View& view) {
    SceneObject& cupObj = SceneObject::Create("Cup", &make);
    Transform& cup = cupObj.transform();
    cup.setLocalPosition({0, 8, 0});
    auto& box = cupObj.AddComponent<engine::BoxCollider2D>();
    box.setSize({2.4f, 3.0f});
    box.setOffset({0, -0.2f});

    Transform& drop = Node("Drop", &cup, {0, -1.6f, 0});
    for (int f = 1; f <= kFruits; ++f) {
        engine::SpriteRenderer& piece = Sprite(std::to_string(f), "level3/fruit_" + std::to_string(f), &drop,
                                               {0.25f * (f - 3.5f), 2.13f, 0}, 0.5f, 1);
        piece.gameObject().AddComponent<engine::Rigidbody2D>();
        piece.gameObject().AddComponent<engine::CircleCollider2D>().setRadius(0.26f);
        piece.gameObject().SetActive(false);
    }
    SceneObject& walls = SceneObject::Create("Walls", &cup);
    walls.AddComponent<engine::EdgeCollider2D>().setPoints(
        {{-1.1f, 1.3f}, {-0.85f, -1.6f}, {0.85f, -1.6f}, {1.1f, 1.3f}});

    Sprite("Back", "level3/cup_back", &cup, {0, -0.2f, 0}, 1.25f, -30);
    engine::SpriteRenderer& juice = Sprite("Juice", "", &cup, {0, -0.05f, 0}, 1, -1);
    juice.setEnabled(false);
    Sprite("Front", "level3/cup_front", &cup, {0, -0.2f, 0}, 1.25f, 2).color = Color{1, 1, 1, 0.6f};
    engine::SpriteRenderer& mouth = Sprite("Mouth", "", &cup, {0, -0.05f + 1.25f, 0}, 0.9f, 3);
    Hide(mouth);

    engine::SpriteRenderer& lid = Sprite("Lid", "level3/lid", &cup, {6, 1.75f, 0}, 1, 25);
    lid.gameObject().AddComponent<engine::BoxCollider2D>();
    Sprite("Up", "level3/lid_up", &lid.transform(), {0, 0.28f, 0}, 1, 24);
    SpriteTouch& lidTouch = Tap(lid.gameObject());
    {
        engine::Ref<View> v(&view);
        engine::Ref<Transform> l(&lid.transform());
        lidTouch.onClick().AddListener([v, l] {
            if (v && l) v->LidClose(*l);
        });
    }

    engine::SpriteRenderer& stick = Sprite("Stick", "kitchen/stick", &cup, {6, 3.3f, 0}, 0.8f, 26);
    stick.gameObject().AddComponent<engine::BoxCollider2D>();
    OnEnter(DragWithListener(stick.gameObject(), {&box}), view, &View::StickDone);
    // The stick goes in tip first: it is in the mould as soon as its tip is in the lid's slot.
    stick.gameObject().GetComponent<SpriteDrag>()->triggerPos = &Node("Tip", &stick.transform(), {0, -1.2f, 0});
    return cup;
}

Transform& BuildFreezer(Transform& make, View& view) {
    // Two units behind the cup, so the cup in front of it stays the top-most to drag.
    Transform& ice = Node("IceMachine", &make, {7, 0.82f, 2});
    ice.setLocalScale({1.1f, 1.1f, 1});  // tall enough to hold the shrunk mould
    // Behind the cup while the door is open (the frozen pop flips out over it); the closed
    // door and its fog are in front of the cup inside.
    // The node lands at y 0.82; the pictures hang below it so the freezer stands on the
    // counter (its top edge at y -2.2).
    const float y = kFreezerDrop;
    engine::SpriteRenderer& back = Sprite("Back", "kitchen/freezer_2", &ice, {0, y, 0}, 1, -60);
    back.gameObject().AddComponent<engine::BoxCollider2D>();
    OnTap(Tap(back.gameObject()), view, &View::MachineDoorSwitch);
    Sprite("D1", "kitchen/freezer_1", &ice, {0, y, 0}, 1, 30);
    Sprite("D2", "kitchen/freezer_door_open", &ice, {-2.05f, y, 0}, 1, 30).gameObject().SetActive(false);
    Hide(Sprite("Fog", "level3/fog", &ice, {0, y, 0}, 1, 31));
    return ice;
}

// The shelf of fruits, the tick, the juice machine and the freezing bar.
void BuildTools(LevelCanvas& ui, View& view) {
    Transform& tools = *ui.tools;
    engine::UIImage& nike = UIPicture("Nike", *ui.levelUI, "UI/btn_yes", {0, 0}, {56, 56});
    nike.setRaycastTarget(false);
    nike.gameObject().SetActive(false);

    Transform& shelf = UIPicture("FruitShelf", tools, "kitchen/shelf", {0, 300}, {720, 150}).transform();
    for (int f = 1; f <= kFruits; ++f) {
        engine::UIImage& fruit =
            UIPicture(std::to_string(f), shelf, "level3/fruit_" + std::to_string(f), {-280 + 112.f * (f - 1), 40},
                      {100, 100});
        fruit.gameObject().AddComponent<UITouchScale>();
        fruit.gameObject().SetActive(false);
    }

    // The machine's panel, centred over the mould: its window shows three dispensers
    // whole (one over the mould, one each side) and the row scrolls behind it.
    engine::UIImage& panel = UIPicture("Machine", tools, "UI/icon_bg", {0, 300}, kPanel);
    panel.setColor({1, 0.96f, 0.9f, 0.9f});
    RectTransform& scroll = screens_parts::Rect("ScrollView", panel.transform(), {0, 0}, kPanel);
    RectTransform& port = screens_parts::Rect("Viewport", scroll.transform(), {0, 0}, {3 * kDispenserStep, 300});
    port.gameObject().AddComponent<engine::RectMask2D>();
    RectTransform& tast = screens_parts::Rect("Tast", port.transform(), {1400, 0}, {1800, 300});
    auto& rect = scroll.gameObject().AddComponent<engine::ScrollRect>();
    rect.content = &tast;
    rect.viewport = &port;
    rect.horizontal = false;
    rect.vertical = false;
    for (int d = 1; d <= kDispensers; ++d) {
        engine::UIImage& disp =
            UIPicture("D" + std::to_string(d), tast.transform(), "level3/dispenser_" + std::to_string(d),
                      {-459 + kDispenserStep * (d - 1), 10}, {160, 220});
        disp.gameObject().AddComponent<ToolIconButton>();
        engine::ParticleSystem& stream = Stream("Part", &disp.transform(), {0, -125, 0}, kJuice[d - 1]);
        stream.main.startSpeed = 2.f;
        stream.emission.rateOverTime = 60;
        engine::UIImage& press = UIPicture("Press", disp.transform(), "level3/tap_2", {0, 120}, {80, 60});
        press.setRaycastTarget(false);
        auto& frames = press.gameObject().AddComponent<DisplaySpriteFrames>();
        frames.displaySpriteList = {SpriteLoader::LoadSprite("level3/tap_1"), SpriteLoader::LoadSprite("level3/tap_2")};
        frames.displayIndex = 1;
    }
    panel.gameObject().SetActive(false);

    view.iceIndicator = &ProgressBar("IceIndicator", *ui.levelUI, {0, 430}, "kitchen/snowflake");
    view.tast = &tast.transform();
}

void Build() {
    LevelCanvas ui = BuildLevelCanvas<Level3::GameUIController>(3);

    SceneObject& viewObj = SceneObject::Create("GameView");
    View& view = viewObj.AddComponent<View>();
    CommonLevelObjects(view);
    view.uiController = ui.levelUI;
    view.bg = ui.bg;
    view.nextBtn = &ui.canvas->transform().Find("NextBtn")->gameObject();
    view.mat = engine::Material::Create("Sprites/Default", "juice layer");
    view.mat->SetVector("_Rect", {-2, -3, 2.1f, kEmpty});

    Transform& container = Node("Container", nullptr, {0, 0, 0});
    view.container = &container.gameObject();
    Transform& make = Node("Make", &container, {0, 0, 0});
    Transform& cup = BuildCup(make, view);
    engine::SpriteRenderer& icon = Sprite("FruitIcon", "", &make, {0, 0, 0}, 0.9f, 40);
    icon.gameObject().SetActive(false);
    Transform& ice = BuildFreezer(make, view);
    OnEnter(DragWithListener(cup.gameObject(), {ice.Find("Back")->gameObject().GetComponent<engine::Collider2D>()}),
            view, &View::OnMouldHover);
    BuildTools(ui, view);

    Transform& dec = Node("Dec", &container, {0, 0, 0});
    Node("Coating", &dec, {0, 0.5f, 0});

    Transform& particles = Node("Particles", &container, {0, 0, 0});
    Burst("Tool_Full", &particles, {1, 0.9f, 0.5f, 1});
    Burst("Tool_Smal", &particles, {1, 1, 0.8f, 1});
    for (int i = 0; i < 11; ++i) {
        const Color c = i == 8 ? Color{0.85f, 0.95f, 1, 1} : i == 9 ? Color{1, 1, 1, 0.8f} : Color{1, 0.9f - 0.04f * i, 0.6f, 1};
        engine::ParticleSystem& ps = Burst("Part" + std::to_string(i), &particles, c);
        if (i == 8 || i == 9) ps.main.loop = true;  // the freezing and the pour run until stopped
        view.extraParts.emplace_back(&ps);
    }

    icepop_parts::DecoratingParts decor = icepop_parts::BuildDecorating(
        IcePop::DecorPolicy::Level3(), {&viewObj, &ui.canvas->transform(), &dec, {0, 0.5f, 0}});
    if (IcePop::DecorController* d = decor.decor) {
        d->treat = &cup;
        d->iceMachine = &ice.gameObject();
    }

    SceneObject& pageObj = SceneObject::Create("Page");
    auto& page = pageObj.AddComponent<Level3::LevelPageManager>();
    page.bgMusic = engine::Resources::Load<engine::AudioClip>("Sounds/bg_level");
}

const engine::SceneRegistrar kLevel3("Level3", Build);

}  // namespace
