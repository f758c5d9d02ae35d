// "Level5", the table level: a wooden table before a wall with balloons. The bars of
// the picture set "table" (tablecloth, plate, cake, cup, flowers) slide their pieces in
// from the right; after the last bar the share popup, then the eat scene: the cake the
// child laid, big on a plate, bitten away with taps (the shared eat scene and eating
// tool with Level 5's policy). The starter opens the first bar and, once the popup is
// closed, the eat scene.
#include <memory>

#include "content/content_pictures.h"
#include "content/edible_canvas.h"
#include "content/level4_scene_parts.h"
#include "content/screens_parts.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"
#include "engine/io/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/levels/eating/eat_cotton.h"
#include "src/levels/eating/eat_scene.h"
#include "src/levels/level5/game_view_controller.h"
#include "src/levels/level5/scene_starter.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_check_data.h"
#include "src/ui/widgets/display_sprite_frames.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec3;
using namespace level45_parts;
using namespace screens_parts;

constexpr int kEatOrder = 30;

// Where each piece stands on the table; it waits 7 units to the right until picked.
struct PiecePlace {
    const char* category;
    Vec3 pos;
    float scale;
    int order;
};
constexpr PiecePlace kPieces[] = {
    {"cloth", {0, -2.2f, -0.01f}, 1.45f, -4},
    {"flower", {1.9f, -0.05f, -0.02f}, 1.2f, -3},
    {"plate", {-0.9f, -1.1f, -0.03f}, 1.3f, -3},
    {"cake", {-0.9f, -0.45f, -0.04f}, 1.f, -2},
    {"cup", {0.8f, -0.65f, -0.05f}, 1.f, -2},
};

std::shared_ptr<engine::Texture2D> Texture(const std::string& path) {
    return engine::Resources::Load<engine::Texture2D>(path);
}


SceneObject& Effect(const std::string& name, engine::Transform* parent, Vec3 pos, Color c) {
    SceneObject& o = SceneObject::Create(name, parent);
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
    ps.shape.radius = 3.f;
    o.SetActive(false);
    return o;
}

void Build() {
    SceneObject& canvas = LevelCanvas({0.85f, 0.94f, 1, 1});
    SceneObject& sets = IconSets(canvas, {{"table", {{"cloth"}, {"plate"}, {"cake"}, {"cup"}, {"flower"}}}});
    SceneObject& forward = ForwardButton(canvas);
    canvas.AddComponent<Level5::GameUIController>();

    // One background per type.
    SceneObject& bg = SceneObject::Create("Bg");
    bg.transform().setPosition({0, 0, 5});
    SceneObject& bgPic = WorldSprite("picture", &bg.transform(), {0, 0, 0}, "bg/level5", -10);
    bgPic.transform().setLocalScale({2.05f, 2.05f, 1});
    auto& bgFrames = bg.AddComponent<DisplaySpriteFrames>();
    bgFrames.displaySpriteList = {content::PackagedSprite("bg/level5"), content::PackagedSprite("bg/level2")};
    bgFrames.displayRender = bgPic.GetComponent<engine::SpriteRenderer>();

    SceneObject& container = SceneObject::Create("Container");
    engine::Transform& c = container.transform();
    WorldSprite("Table", &c, {0, -2.3f, 1}, "level5/table", -6);
    SceneObject& onTable = SceneObject::Create("OnTable", &c);
    for (const PiecePlace& p : kPieces) {
        SceneObject& piece = WorldSprite(p.category, &onTable.transform(), p.pos + Vec3{Level5::GameViewController::kSlide, 0, 0},
                                         "", p.order);
        piece.transform().setLocalScale({p.scale, p.scale, 1});
    }
    SceneObject& oldDec = SceneObject::Create("OldDec", &c);
    WorldSprite("balloonLeft", &oldDec.transform(), {-2.6f, 2.9f, 0}, "balloon/balloon", -7).transform().setLocalScale({0.8f, 0.8f, 1});
    WorldSprite("balloonRight", &oldDec.transform(), {2.6f, 3.2f, 0}, "balloon/balloon", -7).transform().setLocalScale({0.7f, 0.7f, 1});
    SceneObject& partical = SceneObject::Create("Partical", &c);
    Effect("Type1", &partical.transform(), {0, 0.5f, -2}, {1, 0.85f, 0.4f, 1});
    Effect("Type2", &partical.transform(), {0, 0.5f, -2}, {0.6f, 0.85f, 1, 1});

    // The eat scene: the treat on its big plate left of the tap-to-eat button, its
    // tapping hand, the pop-up glow.
    const Vec3 centre{-1.25f, 2.4f, -0.5f};
    auto edible = Texture("level5/treat");
    SceneObject& pic = SceneObject::Create("EatPic", &c);
    pic.transform().setLocalPosition(centre);
    RenderTexturePainter& painter = edible_parts::EdibleCanvas(pic, edible, kEatOrder, Level5::GameViewController::kCheckCell);
    SceneObject& toolObj = SceneObject::Create("EatTool", &pic.transform());
    auto& tool = toolObj.AddComponent<eating::EatCotton>();
    tool.policy = eating::EatToolPolicy::ForLevel(5);
    tool.painterCanvas = {&painter};
    tool.click = &Sparkle("BiteCrumbs", nullptr, {1, 0.9f, 0.75f, 1}, 0.6f);
    SceneObject& frenzy = Effect("Frenzy", nullptr, centre, {1, 0.95f, 0.6f, 1});
    tool.lizi = &frenzy;
    toolObj.SetActive(false);
    // The treat's plate comes and goes with it (after the tool: the tool is child 0).
    WorldSprite("Plate", &pic.transform(), {0.1f, -1.05f, 0.1f}, "level5/plate_big", kEatOrder - 1);
    pic.SetActive(false);

    SceneObject& controls = SceneObject::Create("EatControls");
    WorldSprite("TapHand", &controls.transform(), centre + Vec3{1.6f, -1.3f, 0}, "UI/hand", kEatOrder + 5);
    controls.SetActive(false);
    tool.parent = &controls.transform();
    SceneObject& glow = WorldSprite("EatPicPop", nullptr, centre, "eat/glow", kEatOrder - 1);
    glow.transform().setLocalScale({3, 3, 1});
    glow.SetActive(false);

    SceneObject& pageObj = SceneObject::Create("Page");
    auto& page = pageObj.AddComponent<Level5::LevelPageManager>();
    page.bgMusic = engine::Resources::Load<engine::AudioClip>("Sounds/bg_level");

    SceneObject& viewObj = SceneObject::Create("GameView");
    auto& view = viewObj.AddComponent<Level5::GameViewController>();
    view.container = &container;
    view.bg = &bg;
    view.secondIconParent = &sets;
    view.forwardButton = &forward;
    view.moveInPart = &Sparkle("MoveInPart", nullptr, {1, 1, 0.7f, 1}, 0.6f);
    if (SceneObject* small = SceneObject::Find("tool_small")) view.tool_small = small->GetComponent<engine::ParticleSystem>();

    auto& eat = viewObj.AddComponent<eating::EatScene>();
    eat.policy = eating::EatScenePolicy::ForLevel(5);
    eat.eatPic = &pic;
    eat.botton = &controls;
    eat.eatPicPop = &glow;
    engine::Ref<Level5::GameViewController> viewRef(&view);
    engine::Ref<SceneObject> picRef(&pic);
    eat.putAway = [viewRef, picRef] {
        if (viewRef && picRef) viewRef->PutAwayForEating(*picRef);
    };
    // Once the eat scene opens, Next is its own: the decorating's last Next goes.
    eat.beforeOpening = [] {
        Level5::LevelPageManager* page = Level5::LevelPageManager::Instance.get();
        BaseGameUIController* ui = page ? page->uiController.get() : nullptr;
        if (ui && ui->btnNext) ui->btnNext->gameObject().SetActive(false);
    };

    // The tap-to-eat button, a bitten cake: it grows to 90 times its picture's size
    // (about 230 pixels across), then pulses to 110 (285), right of the treat and clear
    // of the screen's edge.
    RectTransform& button = Rect("TapToEat", canvas.transform(), {225, 250}, {3, 3});
    const float ppu = 100.f * eat.policy.buttonScale * 1.1f;
    auto frameOf = [ppu](const std::string& path) {
        auto t = Texture(path);
        return t ? engine::Sprite::Create(t, engine::Rect(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())),
                                          {0.5f, 0.5f}, ppu)
                 : nullptr;
    };
    engine::UIImage& face = Picture(button, Color::white());
    auto& frames = button.gameObject().AddComponent<DisplaySpriteFrames>();
    frames.displaySpriteList = {frameOf("eat/tap_to_eat_cake"), frameOf("eat/eat_again_cake")};
    frames.displayImage = &face;
    face.setSprite(frames.displaySpriteList[0]);
    face.SetNativeSize();
    // Its first child: a hand tapping it while it waits.
    RectTransform& hand = Rect("TapHand", button.transform(), {0.9f, -0.9f}, {1.3f, 1.3f});
    Picture(hand, Color::white(), "UI/hand").setRaycastTarget(false);
    hand.SetAsFirstSibling();
    engine::Ref<eating::EatScene> eatRef(&eat);
    ButtonOn(button).onClick.Bind([eatRef] {
        if (eatRef) eatRef->tapToEatButton();
    });
    button.setLocalScale({0, 0, 0});
    button.gameObject().SetActive(false);
    eat.tapToEat = &button.gameObject();

    SceneObject::Create("Level5Starter").AddComponent<Level5::SceneStarter>().view = &view;
}

const engine::SceneRegistrar kLevel5("Level5", Build);

}  // namespace
