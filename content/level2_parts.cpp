/*
 * Assembles the scene objects of a level from small builders: the canvas with its buttons, hints
 * and item bar, then world sprites, tools, particles and progress bars. Each builder creates
 * objects in the scene and returns references or pointers into it, so the scene keeps ownership
 * and callers just wire things up. Interactive parts start switched off or hidden, and level code
 * turns them on when their step comes. Sorting orders form one ladder: background -100, streams
 * 30, bursts 40, the flying icon 60, the canvas 100 and the wave 900. Build the canvas before the
 * common objects, because it also creates the camera they look up.
 */
#include "content/level2_parts.h"

#include "content/content_pictures.h"
#include "content/screens_parts.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/core/layers.h"
#include "engine/ui/canvas.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/shell/framework/base_game_view_controller.h"
#include "src/shell/screens/comm_ui_button_controller.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/ui/widgets/progress_indicator.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace level_parts {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace screens_parts;

namespace {

RectTransform& TopAnchored(const std::string& name, engine::Transform& root, float x, const std::string& picture) {
    RectTransform& b = Rect(name, root, {x, 0}, {110, 110});
    // Both anchors sit at the middle of the top edge, so the button keeps its distance from that
    // edge on any screen height. Set them before the anchored position, which is measured from
    // them.
    b.setAnchorMin({0.5f, 1});
    b.setAnchorMax({0.5f, 1});
    // Positive y is above the top edge: with a half height of 55, a centre at 120 leaves the
    // button's lower side 65 pixels off screen.
    b.setAnchoredPosition({x, 120});  // ShowUI drops them in
    Picture(b, Color::white(), picture);
    b.gameObject().AddComponent<UITouchScale>();
    return b;
}

}  // namespace

// Returns just the five objects that level code needs directly. The buttons, the bar and the hints
// have no pointer in the result, so code that wants them must look them up in the scene, where
// names and nesting matter.
LevelCanvas BuildLevelCanvasParts(int level) {
    LevelCanvas out;
    SceneObject& canvas = CameraAndCanvas({0.95f, 0.93f, 1, 1});
    out.canvas = &canvas;
    engine::Transform& root = canvas.transform();
    // The UI draws over the world; the background is a world sprite behind everything.
    canvas.GetComponent<engine::Canvas>()->setSortingOrder(100);
    // At scale 1 (a level may pulse it); its picture is half the screen's size.
    engine::Transform& bg = Node("Bg", nullptr, {0, 0, 0});
    // The level number picks the picture, so level 2 loads "bg/level2". The sprite hangs under
    // "Bg" so that a pulse can scale the parent from 1 while the factor 2 here stays untouched.
    Sprite("Bg1", "bg/level" + std::to_string(level), &bg, {0, 0, 0}, 2.f, -100);
    out.bg = &bg.gameObject();

    RectTransform& levelUI = Rect("LevelUI", root, {0, 0}, {768, 1136});
    out.levelUI = &levelUI.transform();
    out.tools = &Rect("Tools", levelUI.transform(), {0, 0}, {768, 1136}).transform();

    SceneObject& comm = SceneObject::Create("CommButtons");
    auto& commCtrl = comm.AddComponent<CommUIButtonController>();
    RectTransform& home = TopAnchored("HomeBtn", root, -300, "UI/btn_home");
    // The controller lives on its own "CommButtons" object, not under the button, so either can be
    // destroyed first. The handler therefore holds a Ref and tests it before the call.
    home.gameObject().GetComponent<UITouchScale>()->onTouchClick.Bind(
        [c = engine::Ref<CommUIButtonController>(&commCtrl)] {
            if (c) c->OnClickHomeButton();
        });
    TopAnchored("MoreBtnInGame", root, 300, "UI/star");
    RectTransform& share = TopAnchored("ShareBtn", root, 170, "UI/btn_share");
    share.gameObject().GetComponent<UITouchScale>()->onTouchClick.Bind(
        [c = engine::Ref<CommUIButtonController>(&commCtrl)] {
            if (c) c->OnClickShareButton();
        });

    StepButtons(root, {290, -300}, 150);

    // The bottom anchor: the item bar slides in from the right; decorating stores its
    // icon groups under "SecondIcons".
    RectTransform& bottom = Rect("Bottom_Anchor", root, {0, 0}, {0, 0});
    bottom.setAnchorMin({0.5f, 0});
    bottom.setAnchorMax({0.5f, 0});
    // The 170 pixel high bar is centred on this point, so it covers 25 to 195 pixels above the
    // bottom edge.
    bottom.setAnchoredPosition({0, 110});
    out.bottom = &bottom.transform();
    // Starts out of sight: centred at 970 and 720 wide, its left side is at 610, well past the
    // layout's right edge at 384 (half of 768).
    RectTransform& bar = Rect("SecondBar", bottom.transform(), {970, 0}, {720, 170});
    Picture(bar, {1, 0.96f, 0.9f, 0.95f}, "UI/icon_bg");
    RectTransform& scroll = Rect("ScrollBar", bar.transform(), {0, 0}, {700, 160});
    RectTransform& port = Rect("Viewport", scroll.transform(), {0, 0}, {700, 160});
    Rect("Content", port.transform(), {0, 0}, {700, 160});
    RectTransform& close = Rect("CloseBtn", bar.transform(), {330, 60}, {60, 60});
    Picture(close, Color::white(), "UI/btn_close");
    // Parked far outside the 768 by 1136 layout instead of being deactivated, so what is stored
    // here stays active but unseen.
    Rect("SecondIcons", bottom.transform(), {2000, 2000}, {10, 10});

    RectTransform& hand = Rect("HandUITip", root, {0, 0}, {120, 120});
    // The picture is a child shifted 30 right and 40 down, so whoever moves the hint places the
    // parent's origin on the target, not the picture's centre. "HandClickTip" below has no such
    // shift.
    RectTransform& handPic = Rect("hand", hand.transform(), {30, -40}, {120, 120});
    // A hint lies over the very thing to be touched, so it must not catch the touch itself.
    Picture(handPic, Color::white(), "UI/hand").setRaycastTarget(false);
    hand.gameObject().SetActive(false);
    RectTransform& tap = Rect("HandClickTip", root, {0, 0}, {120, 120});
    Picture(tap, Color::white(), "UI/hand").setRaycastTarget(false);
    tap.gameObject().SetActive(false);
    return out;
}

void CommonLevelObjects(BaseGameViewController& view) {
    engine::ParticleSystem& small = Sparkle("tool_small", nullptr, {1, 1, 1, 1}, 0.5f);
    (void)small;
    Sparkle("leveldone", nullptr, {1, 0.85f, 0.3f, 1}, 1.5f);
    Sparkle("tooldone_fullscreen", nullptr, {0.6f, 0.9f, 1, 1});

    SceneObject& wave = SceneObject::Create("Wave");
    auto& wr = wave.AddComponent<engine::SpriteRenderer>();
    wr.setMaterial(engine::Material::Create("Glacimo/Ripple", "wave"));
    wr.setSortingOrder(900);
    // Fully transparent as well as inactive, so activating the object shows nothing until its
    // alpha is raised.
    wr.color = Color{1, 1, 1, 0};
    wave.SetActive(false);
    view.wave = &wave;
    // Takes whichever camera is the main one at this moment, so the level canvas has to be built
    // first.
    view.captruCamers = engine::Camera::main();

    SceneObject& icon = SceneObject::Create("IconD");
    // No sprite is assigned yet, so the icon draws nothing until one is set. At order 60 it passes
    // over streams and bursts but under the UI.
    icon.AddComponent<engine::SpriteRenderer>().setSortingOrder(60);
    icon.transform().setPosition({-10, 0, 0});
    view.iconD = &icon;
}

engine::SpriteRenderer& Sprite(const std::string& name, const std::string& picture, engine::Transform* parent,
                               Vec3 pos, float scale, int order) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale({scale, scale, scale});
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    // An empty picture name leaves the renderer without a sprite, for objects that get their
    // picture later.
    if (!picture.empty()) r.sprite = content::PackagedSprite(picture);
    r.setSortingOrder(order);
    return r;
}

engine::Transform& Node(const std::string& name, engine::Transform* parent, Vec3 pos) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.transform().setLocalPosition(pos);
    return o.transform();
}

engine::UIImage& UIPicture(const std::string& name, engine::Transform& parent, const std::string& picture, Vec2 pos,
                           Vec2 size) {
    RectTransform& rt = Rect(name, parent, pos, size);
    return Picture(rt, Color::white(), picture);
}

CollisionTriggerTool& UITool(const std::string& name, engine::Transform& parent, const std::string& picture, Vec2 pos,
                             Vec2 size, std::initializer_list<engine::Collider2D*> targets) {
    engine::UIImage& img = UIPicture(name, parent, picture, pos, size);
    SceneObject& o = img.gameObject();
    auto& drag = o.AddComponent<PGUIDrag>();
    drag.isDragOriginPoint = false;
    drag.dragChangeScale = 1.f;
    // A step must allow the drag before the tool can be moved.
    drag.setCanDrag(false);
    // Dragged where it stands: the steps move the tools in their parent's pixels, also
    // after a drag that a step ended midway.
    drag.dragingParentNode = &parent;
    // Let go where it does nothing, it goes home (where its drag began).
    drag.releaseAutoBack = true;
    drag.backEffect = PGUIDrag::DragBackEffect::TweenPosition;
    drag.backDuring = 0.4f;
    auto& tool = o.AddComponent<CollisionTriggerTool>();
    // Null targets are dropped, so a caller may pass a collider that does not exist in its level.
    for (engine::Collider2D* c : targets)
        if (c) tool.colliders.emplace_back(c);
    return tool;
}

engine::Collider2D& TargetBox(const std::string& name, engine::Transform& parent, Vec3 pos, Vec2 size) {
    // A little farther from the camera than its parent, so the parent's own collider
    // stays the top-most for its taps and drags.
    SceneObject& o = SceneObject::Create(name, &parent);
    // The extra z is in the parent's space, so a parent scaled by 2 puts the box 2 world units
    // behind it, and its size grows likewise.
    o.transform().setLocalPosition(pos + Vec3{0, 0, 1});
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    box.setSize(size);
    box.setIsTrigger(true);
    return box;
}

engine::ParticleSystem& Stream(const std::string& name, engine::Transform* parent, Vec3 pos, Color c) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.transform().setLocalPosition(pos);
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.main.duration = 1;
    // Once played, the stream runs until it is stopped, as the one second duration just repeats.
    ps.main.loop = true;
    ps.main.playOnAwake = false;
    ps.main.startLifetime = engine::MinMaxFloat(0.5f, 0.7f);
    ps.main.startSpeed = 0.5f;
    ps.main.startSize = engine::MinMaxFloat(0.18f, 0.28f);
    ps.main.startColor = c;
    ps.main.gravityModifier = 0.6f;
    // Drops already released keep falling where they are when the pouring object moves, instead of
    // being carried along with it.
    ps.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // With lifetimes of 0.5 to 0.7 seconds, 45 drops a second keep roughly 22 to 32 alive at once.
    // Raising either value thickens the stream.
    ps.emission.rateOverTime = 45;
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.06f;
    ps.setSortingOrder(30);
    return ps;
}

engine::ParticleSystem& Burst(const std::string& name, engine::Transform* parent, Color c) {
    engine::ParticleSystem& ps = Sparkle(name, parent, c);
    // Above the streams' 30, so a sparkle is not hidden by pouring drops.
    ps.setSortingOrder(40);
    return ps;
}

ProgressIndicator& ProgressBar(const std::string& name, engine::Transform& parent, Vec2 pos,
                               const std::string& markPicture) {
    RectTransform& root = Rect(name, parent, pos, {460, 90});
    engine::UIImage& bg = UIPicture("Background", root.transform(), "UI/progress_bg", {0, 0}, {460, 90});
    engine::UIImage& fill = UIPicture("Bar", bg.transform(), "UI/progress_bar", {0, 0}, {400, 48});
    fill.setType(engine::UIImage::Type::Filled);
    fill.setFillMethod(engine::UIImage::FillMethod::Horizontal);
    fill.setFillAmount(0);
    // The 400 wide bar spans -200 to 200 around the centre, so the mark starts at its left end,
    // where the fill is 0. Half full would correspond to x = 0.
    RectTransform& mark = Rect("Mark", bg.transform(), {-200, 0}, {70, 70});
    // The picture is hidden, not the mark that holds it, so the indicator's mark object stays
    // active within the bar.
    UIPicture("Pic", mark.transform(), markPicture, {0, 0}, {70, 70}).gameObject().SetActive(false);
    auto& ind = root.gameObject().AddComponent<ProgressIndicator>();
    ind.background = &bg;
    ind.progress = &fill;
    ind.mark = &mark.gameObject();
    for (engine::UIImage* img : {&bg, &fill}) img->setRaycastTarget(false);
    root.gameObject().SetActive(false);
    return ind;
}

SpriteTouch& Tap(SceneObject& o) {
    auto& t = o.AddComponent<SpriteTouch>();
    // All 32 bits are set, so no layer is left out of the touch test.
    t.layerMask = engine::LayerMask{0xFFFFFFFFu};
    t.setEnabled(false);
    return t;
}

SpriteDragHoverListener& DragWithListener(SceneObject& o, std::initializer_list<engine::Collider2D*> targets) {
    auto& drag = o.AddComponent<SpriteDrag>();
    drag.dragCheckPGUI = false;
    drag.isDragOriginPoint = true;
    drag.dragOffset = {-0.25f, 0.25f};
    // Larger z is farther from the camera, so -1 brings the dragged sprite nearer than the things
    // it passes over.
    drag.dragOffsetZ = -1;
    // The listener added below depends on the hover events this drag sends.
    drag.sendHoverEvent = true;
    // Just the drag is disabled; the listener stays enabled and hears nothing until a step enables
    // the drag.
    drag.setEnabled(false);
    auto& listener = o.AddComponent<SpriteDragHoverListener>();
    for (engine::Collider2D* c : targets)
        if (c) listener.specifiedTargets.emplace_back(c);
    return listener;
}

}  // namespace level_parts
