#include "content/icepop_decorate_parts.h"

#include <string>

#include "content/edible_canvas.h"
#include "content/screens_parts.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/io/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "src/levels/eating/eat_cotton.h"
#include "src/levels/eating/eat_scene.h"
#include "src/levels/eating/treat_picture.h"
#include "src/levels/icepop/decorate/decor_controller.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/shell/framework/base_game_view_controller.h"
#include "src/tools/base/tool_icon_button.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_check_data.h"
#include "src/tools/sprite/sprinkle_drap.h"
#include "src/tools/sprite/sprite_drag_tool.h"
#include "src/tools/sprite/sprite_touch.h"
#include "src/ui/widgets/display_sprite_frames.h"

namespace icepop_parts {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace screens_parts;

constexpr int kCoatOrder = 10;     // coat layers draw from 11 up
constexpr int kPieceOrder = 40;    // candy and fruit above every coat layer
constexpr int kSprinkleOrder = 45;
constexpr int kEatOrder = 30;
// Colliders without a picture stand behind the pictures' plane, so pointer queries
// find the coat layers and the pieces first.
constexpr float kBehind = 1.f;

std::shared_ptr<engine::Texture2D> Texture(const std::string& path) {
    return engine::Resources::Load<engine::Texture2D>(path);
}

engine::SpriteRenderer& WorldSprite(const std::string& name, engine::Transform* parent, const std::string& picture,
                                    int order, Vec3 localPos = {}) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.transform().setLocalPosition(localPos);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    if (!picture.empty())
        if (auto t = Texture(picture)) r.sprite = engine::Sprite::Create(t);
    r.setSortingOrder(order);
    return r;
}

engine::Transform& Child(engine::Transform& parent, const std::string& name) {
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i)->gameObject().name() == name) return *parent.GetChild(i);
    return SceneObject::Create(name, &parent).transform();
}

// The component the level scene already put on `o`, or a new one.
template <class T>
T& Ensure(SceneObject& o) {
    if (T* c = o.GetComponent<T>()) return *c;
    return o.AddComponent<T>();
}

// The level UI's bottom item bar, where the decoration bars slide in: made when the
// level's UI has none (its row scrolls sideways under the finger).
void EnsureBottomBar(engine::Transform& bottom) {
    engine::Transform* found = bottom.Find("SecondBar");
    if (found && found->Find("ScrollBar/Viewport/Content")) return;
    engine::Transform& bar = found ? *found : Rect("SecondBar", bottom, {0, 0}, {0, 0}).transform();
    auto* barRect = dynamic_cast<RectTransform*>(&bar);
    if (!barRect) {
        engine::Log::Error("Decorating: \"Bottom_Anchor/SecondBar\" is not a UI rectangle");
        return;
    }
    const Vec2 size{760, 160};
    barRect->setSizeDelta(size);
    // Above the level's step buttons, which sit at the bottom corners.
    barRect->setAnchoredPosition({970, 150});
    Picture(*barRect, {1, 0.96f, 0.9f, 0.95f}, "UI/icon_bg");
    RectTransform& scroll = Rect("ScrollBar", bar, {0, 0}, size);
    RectTransform& port = Rect("Viewport", scroll.transform(), {0, 0}, size);
    port.gameObject().AddComponent<engine::RectMask2D>();
    RectTransform& content = Rect("Content", port.transform(), {0, 0}, size);
    auto& sr = scroll.gameObject().AddComponent<engine::ScrollRect>();
    sr.content = &content;
    sr.viewport = &port;
    sr.horizontal = true;
    sr.vertical = false;
}

// A coat layer: a canvas that reveals its coat picture where it is painted.
SceneObject& CanvasModel(engine::Transform* parent) {
    SceneObject& o = SceneObject::Create("canvasmodel", parent);
    auto& painter = o.AddComponent<RenderTexturePainter>();
    painter.paintType = RenderTexturePainter::PaintType::Scribble;
    painter.penTex = Texture("paint/pen");
    painter.brushScale = 1.4f;
    // Pen stamps 9 px apart along the stroke: as smooth as a vector stroke for this
    // round pen, and far cheaper.
    painter.useVectorGraphic = false;
    painter.drawLerpDamp = 0.1f;
    painter.isAutoInit = true;
    painter.m_SortingOrder = kCoatOrder;
    return o;
}

// A candy or fruit piece: dragged about inside its zone.
SceneObject& Eatable(engine::Transform* parent) {
    SceneObject& o = SceneObject::Create("Eatable", parent);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.setSortingOrder(kPieceOrder);
    o.AddComponent<engine::BoxCollider2D>().setSize({1.2f, 1.2f});
    auto& drag = o.AddComponent<SpriteDrag>();
    drag.dragCheckPGUI = false;
    drag.isDragOriginPoint = true;
    drag.dragOffset = {-0.25f, 0.25f};
    drag.dragOffsetZ = -1.f;
    o.AddComponent<SpriteDragTool>();
    return o;
}

const engine::TemplateRegistrar kCanvasModel(IcePop::DecorController::kCanvasTemplate, &CanvasModel);
const engine::TemplateRegistrar kEatable(IcePop::DecorController::kEatableTemplate, &Eatable);

// One decoration bar: icon "0" (none of this kind) and fifteen items, each an icon
// button with a toggle of the bar's group, a background and a picture.
RectTransform& DecorationBar(const std::string& name, engine::Transform& store) {
    constexpr int kIcons = 16;
    constexpr float kStep = 130.f;
    RectTransform& g = Rect(name, store, {0, 0}, {kStep * kIcons, 140});
    g.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    auto& group = g.gameObject().AddComponent<engine::ToggleGroup>();
    group.setAllowSwitchOff(true);
    for (int i = 0; i < kIcons; ++i) {
        const Vec2 p{kStep * (i - (kIcons - 1) / 2.f), 0};
        RectTransform& icon = Rect(name + "_" + std::to_string(i), g.transform(), p, {120, 120});
        Picture(icon, {1, 1, 1, 0});  // a hit area: catches the taps over the whole icon, draws nothing
        auto& toggle = icon.gameObject().AddComponent<engine::Toggle>();
        toggle.setGroup(&group);
        icon.gameObject().AddComponent<ToolIconButton>();
        Picture(Rect("bg", icon.transform(), {0, 0}, {120, 120}), Color::white(), "UI/icon_bg").setRaycastTarget(false);
        // Icon "0" shows "none"; the others are filled from the bar's pictures.
        const std::string first = i == 0 ? "decor/none" : "";
        RectTransform& pic = Rect("pic", icon.transform(), {0, 0}, {100, 100});
        Picture(pic, Color::white(), first).setRaycastTarget(false);
    }
    return g;
}

engine::ParticleSystem& Burst(const std::string& name, engine::Transform* parent, Color c) {
    return Sparkle(name, parent, c, 0.6f);
}

// The painting sparkle: a stream of glitter under the finger while it paints.
engine::ParticleSystem& Glitter(const std::string& name, engine::Transform* parent) {
    engine::ParticleSystem& ps = Sparkle(name, parent, {1, 0.95f, 0.6f, 1}, 1.f);
    ps.main.loop = true;
    ps.main.startLifetime = 0.5f;
    ps.main.startSpeed = 1.f;
    ps.main.startSize = 0.18f;
    ps.emission.bursts.clear();
    ps.emission.rateOverTime = 30;
    return ps;
}

}  // namespace

DecoratingParts BuildDecorating(const IcePop::DecorPolicy& policy, const DecoratingScene& scene) {
    DecoratingParts out;
    if (!scene.gameView || !scene.canvas || !scene.dec) {
        engine::Log::Error("Decorating: the level scene lacks its view, canvas or \"Dec\"");
        return out;
    }
    engine::Transform& dec = *scene.dec;
    engine::Transform& canvas = *scene.canvas;
    const Vec3 centre = scene.treatCentre;
    auto* view = scene.gameView->GetComponent<BaseGameViewController>();
    if (view && !view->dec) view->dec = &dec.gameObject();

    auto& decor = scene.gameView->AddComponent<IcePop::DecorController>();
    decor.policy = policy;
    auto& eat = scene.gameView->AddComponent<eating::EatScene>();
    eat.policy = eating::EatScenePolicy::ForLevel(policy.level);
    out.decor = &decor;
    out.eat = &eat;

    // The holders under "Dec".
    engine::Transform& candy = Child(dec, "Candy");
    candy.setLocalPosition({centre.x, centre.y, kBehind});
    auto& area = Ensure<engine::BoxCollider2D>(candy.gameObject());
    area.setSize({2.6f, 3.6f});
    area.setIsTrigger(true);
    area.setEnabled(false);
    engine::Transform& coating = Child(dec, "Coating");
    // The anchor shows a finished scribble-tool coat, just under the coat layers.
    Ensure<engine::SpriteRenderer>(coating.gameObject()).setSortingOrder(policy.coatSortingOffset);
    engine::Transform& fruit = Child(dec, "Fruit");
    fruit.gameObject().SetActive(true);
    engine::Transform& stickT = Child(dec, "Stick");
    stickT.setLocalPosition(centre + Vec3{0, -2.15f, 0});
    engine::SpriteRenderer& stick = Ensure<engine::SpriteRenderer>(stickT.gameObject());
    stick.setSortingOrder(-19);
    stickT.gameObject().SetActive(false);
    engine::Transform& ball = Child(dec, "SnowBall");
    ball.setLocalPosition(centre);
    auto& ballCol = Ensure<engine::CircleCollider2D>(ball.gameObject());
    ballCol.setRadius(1.2f);
    ballCol.setIsTrigger(true);
    ballCol.setEnabled(false);
    engine::Transform& layers = Child(dec, "CoatLayers");

    // The sprinkler: a tap area over the treat (on its own layer, so the coat layers
    // above it never hide it from its own taps).
    SceneObject& sprinklerObj = SceneObject::Create("Sprinkler", &dec);
    sprinklerObj.transform().setLocalPosition({centre.x, centre.y, kBehind});
    const int fxLayer = engine::LayerMask::NameToLayer("TransparentFX");
    sprinklerObj.setLayer(fxLayer);
    engine::SpriteRenderer& piece = WorldSprite("Piece", &sprinklerObj.transform(), "level1/sprinkles/1/sprinkle_1_1",
                                                kSprinkleOrder);
    piece.gameObject().SetActive(false);
    SceneObject::Create("Making", &sprinklerObj.transform());
    SceneObject::Create("AtDecParent", &sprinklerObj.transform());
    auto& sprinkleBox = sprinklerObj.AddComponent<engine::BoxCollider2D>();
    sprinkleBox.setSize({3.f, 4.2f});
    sprinkleBox.setIsTrigger(true);
    auto& sprinkleTouch = sprinklerObj.AddComponent<SpriteTouch>();
    sprinkleTouch.layerMask = engine::LayerMask(1u << fxLayer);
    auto& sprinkler = sprinklerObj.AddComponent<SprinkleDrap>();
    sprinkleTouch.onDown().AddListener(&sprinkler, &SprinkleDrap::OnTap);
    sprinkleTouch.setEnabled(false);
    sprinkler.sParent = &sprinklerObj.transform().Find("Making")->transform();
    sprinkler.path = policy.sprinklePieces;
    sprinkler.num = 1;
    sprinklerObj.SetActive(false);

    // Sparkles of decorating (indices as the policy names them).
    SceneObject& fx = SceneObject::Create("DecorParticles");
    decor.extraParts.resize(16);
    auto put = [&decor](int index, engine::ParticleSystem& ps) {
        if (index >= 0 && index < static_cast<int>(decor.extraParts.size()))
            decor.extraParts[static_cast<size_t>(index)] = &ps;
    };
    put(policy.barSparkle, Burst("BarSparkle", &fx.transform(), {1, 0.85f, 0.3f, 1}));
    put(policy.strokeParticle, Glitter("CoatGlitter", &fx.transform()));
    put(policy.candySparkle, Burst("CandySparkle", &fx.transform(), {1, 0.5f, 0.8f, 1}));
    put(policy.fruitSparkle, Burst("FruitSparkle", &fx.transform(), {0.6f, 1, 0.5f, 1}));
    if (policy.stickSparkle >= 0) put(policy.stickSparkle, Burst("StickSparkle", &fx.transform(), {1, 1, 0.7f, 1}));

    // The painting sound: a soft brushing loop while the finger paints.
    auto& brush = fx.AddComponent<engine::AudioSource>();
    brush.clip = engine::Resources::Load<engine::AudioClip>("decor/brush");
    brush.loop = true;
    brush.playOnAwake = false;

    // Levels 2 and 3: the treat (Level 2's "Dec/IcePop" when not given); the level's
    // builder adds its face parts (Level 2) to `parts`.
    engine::Transform* treat = scene.treat;
    if (!treat && policy.level == 2) treat = dec.Find("IcePop");
    if (treat) decor.treat = treat;
    if (scene.chosenIcon) decor.chosenIcon = scene.chosenIcon;

    decor.canvsparent = &layers;
    decor.coating = &coating;
    decor.candy = &candy;
    decor.fruit = &fruit;
    decor.stick = &stick.transform();
    decor.dropObj = &sprinkler;
    decor.coatingsound = &brush;

    // The bars, in the level UI's store of bottom icon groups.
    engine::Transform& bottom = Child(canvas, "Bottom_Anchor");
    EnsureBottomBar(bottom);
    // The store of the bars: far off screen, where the level UI keeps its item groups.
    engine::Transform* store = bottom.Find("SecondIcons");
    if (!store)
        store = &Rect("SecondIcons", bottom, {BaseGameUIController::kStorePos, BaseGameUIController::kStorePos}, {10, 10})
                     .transform();
    for (size_t i = 0; i < policy.bars.size(); ++i) {
        const std::string name = "Bar_" + policy.bars[i].message.substr(3);
        decor.bars.emplace_back(&DecorationBar(name, *store));
    }

    // The eat scene: the edible picture over the treat, bitten away by the eating tool.
    auto edible = Texture("eat/pop_" + std::to_string(policy.level));
    SceneObject& pic = SceneObject::Create("EatPic", &dec);
    pic.transform().setLocalPosition(centre);
    RenderTexturePainter& canvasPainter =
        edible_parts::EdibleCanvas(pic, edible, kEatOrder, IcePop::DecorController::kEdibleCell);
    SceneObject& toolObj = SceneObject::Create("EatTool", &pic.transform());
    auto& tool = toolObj.AddComponent<eating::EatCotton>();
    tool.policy = eating::EatToolPolicy::ForLevel(policy.level);
    tool.painterCanvas = {&canvasPainter};
    engine::ParticleSystem& crumbs = Burst("BiteCrumbs", &fx.transform(), {1, 0.8f, 0.88f, 1});
    crumbs.main.startSize = 0.12f;
    crumbs.main.startSpeed = 2.f;
    crumbs.emission.bursts = {{0.f, 10}};
    tool.click = &crumbs;
    SceneObject& frenzy = SceneObject::Create("Frenzy", &fx.transform());
    frenzy.transform().setPosition(centre);
    Glitter("FrenzyGlitter", &frenzy.transform()).main.playOnAwake = true;
    frenzy.SetActive(false);
    tool.lizi = &frenzy;
    toolObj.SetActive(false);
    pic.SetActive(false);
    out.tool = &tool;

    // The controls shown while the child eats: a hand whose fingertip rests on the treat,
    // where a tap takes a bite.
    SceneObject& controls = SceneObject::Create("EatControls", &fx.transform());
    WorldSprite("TapHand", &controls.transform(), "UI/hand", kEatOrder + 5, centre + Vec3{0.3f, -0.8f, 0});
    controls.SetActive(false);
    tool.parent = &controls.transform();

    // The pop-up glow while the scene opens.
    engine::SpriteRenderer& glow = WorldSprite("EatPicPop", &fx.transform(), "eat/glow", kEatOrder - 1, centre);
    glow.transform().setLocalScale({3, 3, 1});
    glow.gameObject().SetActive(false);

    // The tap-to-eat button: 70 to 80 times its picture's size in the level.
    RectTransform& button = Rect("TapToEat", canvas, {0, -420}, {3, 3});
    const float ppu = 100.f * eat.policy.buttonScale;
    auto frameOf = [ppu](const std::string& path) {
        auto t = Texture(path);
        return t ? engine::Sprite::Create(t, engine::Rect(0, 0, static_cast<float>(t->width()),
                                                          static_cast<float>(t->height())),
                                          {0.5f, 0.5f}, ppu)
                 : nullptr;
    };
    engine::UIImage& face = Picture(button, Color::white());
    auto& frames = button.gameObject().AddComponent<DisplaySpriteFrames>();
    frames.displaySpriteList = {frameOf("eat/tap_to_eat"), frameOf("eat/eat_again")};
    frames.displayImage = &face;
    face.setSprite(frames.displaySpriteList[0]);
    face.SetNativeSize();
    // Its first child: a hand tapping it while it waits.
    RectTransform& hand = Rect("TapHand", button.transform(), {1.1f, -1.1f}, {1.6f, 1.6f});
    Picture(hand, Color::white(), "UI/hand").setRaycastTarget(false);
    hand.SetAsFirstSibling();
    engine::Ref<eating::EatScene> eatRef(&eat);
    ButtonOn(button).onClick.Bind([eatRef] {
        if (eatRef) eatRef->tapToEatButton();
    });
    button.setLocalScale({0, 0, 0});
    button.gameObject().SetActive(false);

    eat.tapToEat = &button.gameObject();
    eat.eatPicPop = &glow.gameObject();
    eat.eatPic = &pic;
    eat.botton = &controls;
    eat.tool_full = &Burst("Tool_Full", &fx.transform(), {1, 0.9f, 0.4f, 1});
    return out;
}

}  // namespace icepop_parts
