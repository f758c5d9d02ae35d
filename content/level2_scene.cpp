// "Level2": the chocolate ice pop. World objects under "Container/Make" wait off screen
// (x = +-7) until their step slides them in; the tools wait under "Canvas/LevelUI/Tools"
// beyond the right edge. Targets that a tool only hovers are separate trigger boxes
// (the tools switch their targets on and off), a little behind their objects so the
// objects' own colliders stay top-most for taps and drags.
#include <string>

#include "content/icepop_decorate_parts.h"
#include "content/level2_parts.h"
#include "content/screens_parts.h"
#include "engine/core/core.h"
#include "engine/io/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/core/sprite_loader.h"
#include "src/levels/common/level_pages.h"
#include "src/levels/icepop/decorate/decor_controller.h"
#include "src/levels/level2/level2_view.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"
#include "src/tools/sprite/sprite_touch.h"
#include "src/ui/widgets/display_sprite_frames.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using namespace level_parts;
using View = Level2::GameViewController;

const Color kChoc{0.45f, 0.26f, 0.15f, 1};
const Color kMilk{1, 0.98f, 0.94f, 1};

void Hide(engine::SpriteRenderer& r) { r.color = Color{1, 1, 1, 0}; }

// Cooker, pot and cocoa bowl (steps 1 to 6).
void BuildCooking(Transform& make, View& view) {
    engine::SpriteRenderer& machine = Sprite("Machine", "kitchen/cooker", &make, {7, -0.95f, 0}, 1, 1);
    Transform& m = machine.transform();
    engine::SpriteRenderer& quan = Sprite("Quan", "kitchen/burner", &m, {-0.36f, 0.85f, 0}, 1, 2);
    quan.gameObject().SetActive(false);
    engine::SpriteRenderer& button = Sprite("Button", "kitchen/knob", &m, {0.47f, -0.32f, 0}, 0.45f, 3);
    button.gameObject().AddComponent<engine::CircleCollider2D>().setRadius(0.45f);
    OnTap(Tap(button.gameObject()), view, &View::OnTapmahcineButton);
    engine::ParticleSystem& steam = Stream("Steam", &m, {-0.36f, 2.9f, 0}, {1, 1, 1, 0.7f});
    steam.main.gravityModifier = -0.05f;
    steam.main.startSpeed = 0.8f;
    steam.main.startSize = engine::MinMaxFloat(0.3f, 0.5f);
    steam.emission.rateOverTime = 12;
    steam.shape.radius = 0.5f;

    engine::SpriteRenderer& pot = Sprite("Pot", "kitchen/pot", &make, {-6, 4, 0}, 1, 4);
    Transform& p = pot.transform();
    pot.gameObject().AddComponent<engine::BoxCollider2D>();
    Hide(Sprite("Milk", "kitchen/milk_surface", &p, {0, 0.3f, 0}, 0.72f, 5));
    engine::SpriteRenderer& coco = Sprite("Coco", "kitchen/cocoa_heap", &p, {0, 0.36f, 0}, 1, 6);
    coco.transform().setLocalScale({0, 0, 0});
    Hide(Sprite("Done", "kitchen/choc_surface", &p, {0, 0.3f, 0}, 0.72f, 7));
    Stream("Part", &p, {1.3f, 0.55f, 0}, kChoc);
    // The whole pot and the air above its mouth, where a carton or a spoon is tipped.
    TargetBox("PotTarget", p, {0, 0.45f, 0}, {2.7f, 3.1f});

    engine::SpriteRenderer& bowl = Sprite("Bowl", "kitchen/cocoa_bowl", &make, {7, -0.15f, 0}, 0.6f, 5);
    bowl.gameObject().AddComponent<engine::BoxCollider2D>().setIsTrigger(true);
}

// Mixing bowl with its bark pieces (steps 7 to 11).
void BuildMixing(Transform& make, View& view) {
    engine::SpriteRenderer& bowl2 = Sprite("Bowl2", "kitchen/mixing_bowl", &make, {-7, -1.5f, 0}, 1.7f, -9);
    Transform& b = bowl2.transform();
    bowl2.gameObject().AddComponent<engine::BoxCollider2D>().setIsTrigger(true);  // the pot's hover target
    // The surfaces lie in the bowl's mouth, between its back and its front lip, so the
    // lip hides their near half.
    engine::SpriteRenderer& water = Sprite("Water", "kitchen/bowl_mix_1", &b, {0, 0.1f, 0}, 0.75f, -8);
    Hide(water);
    auto& frames = water.gameObject().AddComponent<DisplaySpriteFrames>();
    for (int i = 1; i <= 3; ++i) frames.displaySpriteList.push_back(SpriteLoader::LoadSprite("kitchen/bowl_mix_" + std::to_string(i)));
    Hide(Sprite("Pot", "kitchen/choc_surface", &b, {0, 0.1f, 0}, 0.75f, -7));
    Node("Content", &b, {0, 0, 0});
    Hide(Sprite("Vanilla", "kitchen/vanilla_splash", &b, {0, 0.11f, 0}, 0.7f, -6));
    Sprite("Front", "kitchen/mixing_bowl_front", &b, {0, 0, 0}, 1, -4);
    // Only the stirring spoon and the vanilla hover this; its name tells the bowl's
    // stirring from the pot's.
    TargetBox("Bowl2", b, {0, 0.2f, 0}, {2.2f, 1.4f});
    SceneObject& walls = SceneObject::Create("Walls", &b);
    walls.AddComponent<engine::EdgeCollider2D>().setPoints(
        {{-1.15f, 0.7f}, {-0.95f, -0.3f}, {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.95f, -0.3f}, {1.15f, 0.7f}});

    // The pot is dragged to the bowl and poured.
    Transform* pot = make.Find("Pot");
    OnEnter(DragWithListener(pot->gameObject(), {bowl2.gameObject().GetComponent<engine::BoxCollider2D>()}), view,
            &View::OnpotHover);

    Transform& bark = Node("ChocolateBark", &make, {7, 1.6f, 0});
    for (int i = 0; i < View::kBarkPieces; ++i) {
        const int col = i % 4, row = i / 4;
        engine::SpriteRenderer& piece =
            Sprite("b" + std::to_string(i + 1), "kitchen/bark_" + std::to_string(i % 3 + 1), &bark,
                   {-0.75f + 0.5f * col + 0.12f * (row % 2), 0.5f * row, 0}, 0.75f, 8);
        piece.transform().setLocalEulerAngles({0, 0, (i % 2 ? 8.f : -10.f)});
        auto& body = piece.gameObject().AddComponent<engine::Rigidbody2D>();
        body.setIsKinematic(true);
        auto& box = piece.gameObject().AddComponent<engine::BoxCollider2D>();
        box.setSize({0.46f, 0.46f});
        box.setIsTrigger(true);
        OnTap(Tap(piece.gameObject()), view, &View::OnBarkTap);
    }
}

// Mould with slots, lids and sticks (steps 12 to 16), and the freezer (17 to 20).
void BuildMouldAndFreezer(Transform& make, View& view) {
    engine::SpriteRenderer& mould = Sprite("Mould", "kitchen/mould_1", &make, {7, -0.9f, 0}, 1, 2);
    Transform& m = mould.transform();
    auto& circle = mould.gameObject().AddComponent<engine::CircleCollider2D>();
    circle.setRadius(1.35f);
    circle.setEnabled(false);
    OnTap(Tap(mould.gameObject()), view, &View::OnTapMould);
    TargetBox("MouldTarget", m, {0, 0.2f, 0}, {3.4f, 1.6f});
    Node("Bottom", &m, {0, -0.75f, 0});
    const float xs[3] = {-1.15f, 0, 1.15f};
    const float stickX[3] = {0.126f, 0.082f, 0.093f};
    for (int k = 0; k < 3; ++k) {
        const std::string name = std::to_string(k + 1);
        Transform& slot = Node(name, &m, {xs[k], 0, 1});
        auto& box = slot.gameObject().AddComponent<engine::BoxCollider2D>();
        box.setOffset({0, 0.7f});
        box.setSize({0.95f, 1.5f});
        Transform& mark = Node("Cav", &slot, {0, 0, 0});
        Node("Top", &mark, {0, 0.8f, 0});
        Hide(Sprite("Water", "kitchen/choc_slot", &slot, {0, 0.05f, 0}, 1, 3));
        engine::SpriteRenderer& head = Sprite("Head", "kitchen/lid_slot", &slot, {0, 0.88f, 0}, 1, 6);
        if (k == 1) {
            head.gameObject().AddComponent<engine::BoxCollider2D>();
            OnEnter(DragWithListener(head.gameObject(), {mould.gameObject().GetComponent<engine::CircleCollider2D>()}),
                    view, &View::OnTapMouldHead);
        }
        engine::SpriteRenderer& stick = Sprite(name, "kitchen/stick", &slot, {6 + stickX[k], 2.6f, 0}, 0.6f, 8);
        stick.gameObject().AddComponent<engine::BoxCollider2D>();
        view.sticks[static_cast<size_t>(k)] = &stick.transform();
    }
    // Every stick hovers any slot; it goes to its own column whatever slot it is over.
    for (int k = 0; k < 3; ++k) {
        Transform* stick = view.sticks[static_cast<size_t>(k)].get();
        auto* b1 = m.Find("1")->gameObject().GetComponent<engine::BoxCollider2D>();
        auto* b2 = m.Find("2")->gameObject().GetComponent<engine::BoxCollider2D>();
        auto* b3 = m.Find("3")->gameObject().GetComponent<engine::BoxCollider2D>();
        OnEnter(DragWithListener(stick->gameObject(), {b1, b2, b3}), view, &View::OnStickHover);
    }

    // Standing on the counter (its top edge at y -2.2).
    engine::SpriteRenderer& frozer = Sprite("Frozer", "kitchen/freezer_2", &make, {7, 0.09f, 0}, 1, 0);
    Transform& f = frozer.transform();
    f.setLocalScale({1.1f, 1.1f, 1});  // tall enough to hold the shrunk mould
    frozer.gameObject().AddComponent<engine::BoxCollider2D>();
    OnTap(Tap(frozer.gameObject()), view, &View::FrozenDoorSwitch);
    Sprite("Door1", "kitchen/freezer_1", &f, {0, 0, 0}, 1, 20);
    Sprite("Door2", "kitchen/freezer_door_open", &f, {-2.05f, 0, 0}, 1, 20).gameObject().SetActive(false);
    const Vec3 frost[4] = {{-0.8f, 1.1f, 0}, {0.8f, 0.9f, 0}, {-0.6f, -0.9f, 0}, {0.7f, -1.2f, 0}};
    for (int i = 0; i < 4; ++i) Hide(Sprite(std::to_string(i + 2), "kitchen/frost", &f, frost[i], 1, 21));
    // The mould is dragged into the freezer.
    OnEnter(DragWithListener(mould.gameObject(), {frozer.gameObject().GetComponent<engine::BoxCollider2D>()}), view,
            &View::OnMouldHover);
}

// The tools under "Canvas/LevelUI/Tools" (local pixels; Tools sits 100 px left and down).
void BuildTools(Transform& tools, Transform& make, View& view) {
    engine::Collider2D* potTarget = make.Find("Pot/PotTarget")->gameObject().GetComponent<engine::Collider2D>();
    engine::Collider2D* cocoa = make.Find("Bowl")->gameObject().GetComponent<engine::Collider2D>();
    engine::Collider2D* bowlTarget = make.Find("Bowl2/Bowl2")->gameObject().GetComponent<engine::Collider2D>();
    engine::Collider2D* mouldTarget = make.Find("Mould/MouldTarget")->gameObject().GetComponent<engine::Collider2D>();

    CollisionTriggerTool& milk = UITool("Milk", tools, "kitchen/carton", {900, 350}, {150, 210}, {potTarget});
    Stream("Stream", &milk.transform(), {-55, 95, 0}, kMilk);
    OnHover(milk, view, &View::OnMilkHover);

    CollisionTriggerTool& cream = UITool("HeavyMilk", tools, "kitchen/cream", {900, 350}, {150, 210}, {potTarget});
    UIPicture("Content", cream.transform(), "kitchen/cream_stream", {-130, 40}, {60, 260}).gameObject().SetActive(false);
    engine::UIImage& empty = UIPicture("Empty", cream.transform(), "kitchen/cream_empty", {0, 0}, {150, 210});
    empty.setColor({1, 1, 1, 0});
    empty.setRaycastTarget(false);
    UIPicture("Full", cream.transform(), "kitchen/cream", {0, 0}, {150, 210}).setRaycastTarget(false);
    OnHover(cream, view, &View::OnHeavyMilkHover);

    CollisionTriggerTool& spoon = UITool("Spoon", tools, "kitchen/spoon", {900, 263}, {170, 170}, {cocoa, potTarget});
    // In the spoon's head.
    engine::UIImage& full = UIPicture("Spoonful", spoon.transform(), "kitchen/cocoa_heap", {22, 44}, {62, 36});
    full.setRaycastTarget(false);
    full.gameObject().SetActive(false);
    OnHover(spoon, view, &View::OnCocoHover);

    CollisionTriggerTool& spoon2 =
        UITool("Spoon2", tools, "kitchen/stir_spoon", {900, 210}, {170, 170}, {potTarget, bowlTarget});
    OnHover(spoon2, view, &View::OnSpoon2Hover);

    // Parked beyond the right edge until the bark is in: its drag is on from the start.
    CollisionTriggerTool& vanilla = UITool("Vanilla", tools, "kitchen/vanilla", {900, 250}, {110, 200}, {bowlTarget});
    vanilla.sendHoverEvtOnce = true;
    vanilla.GetComponent<PGUIDrag>()->setCanDrag(true);
    for (int i = 2; i <= 4; ++i) {
        engine::UIImage& drop =
            UIPicture(std::to_string(i), vanilla.transform(), "kitchen/vanilla_drop", {-10, 115}, {34, 44});
        drop.setRaycastTarget(false);
        drop.gameObject().SetActive(false);
    }
    OnHover(vanilla, view, &View::OnVanillaHover);

    CollisionTriggerTool& bowl3 = UITool("Bowl3", tools, "kitchen/choc_bowl", {900, 250}, {200, 160}, {mouldTarget});
    Stream("Part", &bowl3.transform(), {-95, 20, 0}, kChoc);
    UIPicture("Water", bowl3.transform(), "kitchen/choc_surface", {0, 28}, {170, 60}).setRaycastTarget(false);
    OnHover(bowl3, view, &View::OnBowl3Hover);

    engine::UIImage& snow = UIPicture("BigSnow", tools, "kitchen/snowflake", {100, 190}, {110, 110});
    snow.setRaycastTarget(false);
    snow.transform().setLocalScale({0, 0, 0});
}

// The pop under "Dec" and the holders of its face parts (decorating fills them).
Transform& BuildDec(Transform& container) {
    Transform& dec = Node("Dec", &container, {0, 0, 0});
    Node("Coating", &dec, {0, -0.29f, 0});
    engine::SpriteRenderer& pop = Sprite("IcePop", "kitchen/choc_pop", &dec, {0, -0.3f, 0}, 0.5f, 30);
    Sprite("Front", "", &pop.transform(), {0, 0, 0}, 1, 31);
    pop.gameObject().SetActive(false);
    struct Part {
        const char* name;
        Vec3 pos;
        int order;
    };
    for (Part part : {Part{"BowKnot", {0.75f, 0.85f, 0}, 36}, Part{"Ear", {0, 1.25f, 0}, 29},
                      Part{"Eyes", {0, 0.25f, 0}, 34}, Part{"Hair", {0, 1.1f, 0}, 35}, Part{"Horn", {0, 1.55f, 0}, 28}}) {
        engine::SpriteRenderer& r = Sprite(part.name, "", &dec, part.pos + Vec3{0, -0.29f, 0}, 1, part.order);
        if (std::string(part.name) == "BowKnot") {
            // Off until decorating starts, so it never covers the making steps' drags.
            auto& box = r.gameObject().AddComponent<engine::BoxCollider2D>();
            box.setSize({1.6f, 1.2f});
            box.setEnabled(false);
            auto& drag = r.gameObject().AddComponent<SpriteDrag>();
            drag.dragCheckPGUI = false;
            drag.setEnabled(false);
        }
    }
    return dec;
}

void Build() {
    LevelCanvas ui = BuildLevelCanvas<Level2::GameUIController>(2);
    ui.tools->gameObject().GetComponent<engine::RectTransform>()->setAnchoredPosition({-100, -100});

    SceneObject& viewObj = SceneObject::Create("GameView");
    View& view = viewObj.AddComponent<View>();
    CommonLevelObjects(view);

    Transform& container = Node("Container", nullptr, {0, 0, 0});
    view.container = &container.gameObject();
    view.bg = ui.bg;
    view.uiController = ui.levelUI;
    Transform& make = Node("Make", &container, {0, 0, 0});
    BuildCooking(make, view);
    BuildMixing(make, view);
    BuildMouldAndFreezer(make, view);
    BuildTools(*ui.tools, make, view);
    // The objects the child drags (pot, lid, sticks, mould) go home when let go where no
    // step takes them: a step that takes one stops its drag and moves it itself.
    for (SpriteDrag* d : make.gameObject().GetComponentsInChildren<SpriteDrag>(true)) {
        engine::Ref<SpriteDrag> dr(d);
        engine::Ref<View> v(&view);
        d->OnEndDragAction.AddListener([v, dr](SpriteDrag&) {
            if (v && dr && dr->enabled() && dr->canDrag()) v->DropMissed(*dr);
        });
    }
    // Fills as the pot and the bowl are stirred, and while the mould freezes.
    view.indicator = &ProgressBar("Indicator", *ui.levelUI, {0, 430}, "kitchen/snowflake");
    Transform& dec = BuildDec(container);

    Transform& particles = Node("Particles", &container, {0, 0, 0});
    Burst("Tool_Full", &particles, {1, 0.9f, 0.5f, 1});
    Burst("Tool_Small", &particles, {1, 1, 0.8f, 1});
    const Color partColours[9] = {{0.8f, 0.95f, 1, 1}, {1, 0.9f, 0.5f, 1}, {1, 0.85f, 0.3f, 1},
                                  {0.55f, 0.33f, 0.2f, 1}, {1, 0.6f, 0.2f, 1}, {1, 0.95f, 0.8f, 1},
                                  {1, 0.7f, 0.85f, 1}, {0.8f, 0.7f, 1, 1}, {1, 0.8f, 0.6f, 1}};
    for (int i = 0; i < 9; ++i) {
        engine::ParticleSystem& ps = Burst("Part" + std::to_string(i), &particles, partColours[i]);
        if (i == 0) ps.main.loop = true;  // the freezer's snow runs until the freezing ends
        view.extraParts.emplace_back(&ps);
    }

    // Decorating and eating follow on "GameView".
    icepop_parts::DecoratingParts decor = icepop_parts::BuildDecorating(
        IcePop::DecorPolicy::Level2(), {&viewObj, &ui.canvas->transform(), &dec, {0, -0.29f, 0}});
    if (IcePop::DecorController* d = decor.decor) {
        d->treat = dec.Find("IcePop");
        d->iceMachine = &make.Find("Frozer")->gameObject();
        for (const char* part : {"BowKnot", "Ear", "Eyes", "Hair", "Horn"})
            d->parts.emplace_back(std::string("Dec") + part, &dec.Find(part)->gameObject());
        // The face parts' sparkles are the view's.
        for (size_t i : {size_t{7}, size_t{8}})
            if (i < d->extraParts.size()) d->extraParts[i] = view.extraParts[i];
    }

    SceneObject& pageObj = SceneObject::Create("Page");
    auto& page = pageObj.AddComponent<Level2::LevelPageManager>();
    page.bgMusic = engine::Resources::Load<engine::AudioClip>("Sounds/bg_level");
}

const engine::SceneRegistrar kLevel2("Level2", Build);

}  // namespace
