// "spriteTest": the sprite tools side by side. A bowl that turns when tilted right (or
// by itself when tapped) with the lean hint over it, the tap hand and the star burst of
// the indicators, a sprinkler throwing pieces onto a decorating area, a spoon with a
// trigger tool dress-up, a masked picture, and a captured copy of the bowl.
#include <string>

#include "content/content_pictures.h"
#include "engine/core/core.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/core/messenger.h"
#include "src/tools/capture/screen_capture_rect.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/sprite/game_indicatior.h"
#include "src/tools/sprite/gravity_lean_tool.h"
#include "src/tools/sprite/sprinkle_drap.h"
#include "src/tools/sprite/sprite_collision_trigger_tool.h"
#include "src/tools/sprite/sprite_layer_input_manager.h"
#include "src/tools/sprite/sprite_mask.h"
#include "src/tools/sprite/sprite_touch.h"
#include "src/tools/sprite/sprite_touch_scale.h"
#include "src/tools/sprite/trigger_listener.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// Makes a sprite object with its drawing order and returns the renderer, from which callers reach
// the object and its transform. The position is set in world space after parenting, so it does not
// shift with the parent: the shaker at y 2.2 under a sprinkler at y 1.8 ends up 0.4 above it. An
// empty picture name leaves the renderer without a sprite.
engine::SpriteRenderer& Sprite(const std::string& name, const std::string& picture, Vec3 pos,
                               engine::Transform* parent = nullptr, int order = 10) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.transform().setPosition(pos);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    if (!picture.empty()) r.sprite = content::PackagedSprite(picture);
    r.setSortingOrder(order);
    return r;
}

// Starts the demo once everything stands: the tilt wait, the hints, a few sprinkles and
// the capture of the bowl.
class SpriteTestDemo : public engine::Component {
public:
    // Build fills these after adding the component. Start checks each before use, so a missing
    // piece skips its own step and leaves the others running.
    engine::Ref<GravityLeanTool> lean;
    engine::Ref<SprinkleDrap> sprinkler;
    engine::Ref<ScreenCaptureRect> capture;
    engine::Ref<SceneObject> bowl;
    void Start() override {
        if (auto* l = lean.get()) l->begin();
        // The hints are requested by message, so this class needs no reference to the indicators;
        // Build creates their object before this one.
        Messenger::DispatchEvent(GameIndicatior::EVENT_SHOW_TAP, Vec3{-0.9f, -2.2f, 0});
        Messenger::DispatchEvent(GameIndicatior::EVENT_SHOW_STAR, Vec3{-1.8f, 2.6f, 0});
        if (auto* s = sprinkler.get()) {
            s->IsInDec();
            // A few taps on the shaker (its SpriteTouch calls OnTap).
            engine::Camera* cam = engine::Camera::main();
            // The tap point is 0.4 above the sprinkler, which is world (1.6, 2.2): the middle of
            // both the shaker picture and the touch box. Input works in screen coordinates, hence
            // the conversion; with no main camera the point falls back to zero.
            Vec3 at = cam ? cam->WorldToScreenPoint(s->transform().position() + Vec3{0, 0.4f, 0}) : Vec3{};
            for (int i = 0; i < 3; ++i) {
                engine::ScriptedInput::Tap({at.x, at.y});
                // The wait keeps the taps apart, so that they count as three separate presses and
                // not one.
                engine::ScriptedInput::WaitFrames(2);
            }
        }
        // The bowl has to be registered as a target before Capture is called, and both references
        // must still be alive.
        if (auto* c = capture.get(); c && bowl) {
            c->AddCaptureTarget(*bowl);
            c->Capture();
        }
    }
};

void Build() {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.backgroundColor = {0.93f, 0.97f, 1.f, 1};
    // Shifting 1 by the layer number gives that layer's bit, and the complement keeps every other
    // one. For a layer numbered 8, bit 8 alone is cleared. The main view therefore leaves out the
    // layer that the capture camera is limited to.
    camera.cullingMask = engine::LayerMask(~(1u << engine::LayerMask::NameToLayer("ScreenShot")));

    SceneObject& capCam = SceneObject::Create("Capture Camera");
    capCam.transform().setPosition({0, 0, -10});
    auto& capture = capCam.AddComponent<engine::Camera>();
    capture.cullingMask = engine::LayerMask::Of(engine::LayerMask::NameToLayer("ScreenShot"));
    capture.clearFlags = engine::CameraClearFlags::Nothing;
    // Disabled, this camera does not draw as part of the normal frame. It is handed to the capture
    // tool further down as its render camera.
    capture.setEnabled(false);

    SceneObject& canvasObj = SceneObject::Create("Canvas");
    canvasObj.setTag("Canvas");
    canvasObj.AddComponent<engine::RectTransform>();
    auto& canvas = canvasObj.AddComponent<engine::Canvas>();
    canvas.setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    // A canvas in camera space is drawn through a given camera, so the main one is assigned here.
    canvas.setWorldCamera(&camera);
    canvasObj.AddComponent<engine::CanvasScaler>().uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    SceneObject& titleObj = SceneObject::Create("title", &canvasObj.transform());
    auto& titleRt = titleObj.AddComponent<engine::RectTransform>();
    titleRt.setSizeDelta({700, 70});
    titleRt.setAnchoredPosition({0, 500});
    auto& title = titleObj.AddComponent<engine::Text>();
    title.setText("spriteTest");
    title.setFontSize(44);
    title.setAlignment(engine::TextAnchor::MiddleCenter);
    title.setColor({0.2f, 0.3f, 0.5f, 1});

    SceneObject::Create("SpriteLayerInput").AddComponent<SpriteLayerInputManager>();
    auto& indicators = SceneObject::Create("GameIndicatior").AddComponent<GameIndicatior>();
    (void)indicators;

    // The bowl: tilt right to turn it, or tap it.
    auto& bowlR = Sprite("Bowl", "kitchen/bowl", {-1.6f, 1.2f, 0});
    SceneObject& bowl = bowlR.gameObject();
    // The collider gives the bowl a shape that touches can hit; the spoon's trigger tool is later
    // pointed at this same collider, so it has to exist by then.
    bowl.AddComponent<engine::BoxCollider2D>();
    auto& touch = bowl.AddComponent<SpriteTouch>();
    touch.layerMask = engine::LayerMask::Everything();
    bowl.AddComponent<SpriteTouchScale>();
    auto& lean = bowl.AddComponent<GravityLeanTool>();
    // The turn ends at -30 degrees, which is clockwise on screen and so matches a tilt to the
    // right.
    lean.endEulerAngles = -30;

    // The sprinkler over the decorating area.
    SceneObject& sprinklerObj = SceneObject::Create("Sprinkler");
    sprinklerObj.transform().setPosition({1.6f, 1.8f, 0});
    auto& shaker = Sprite("Shaker", "level1/sprinkles/2/icon_sprinkle_1", {1.6f, 2.2f, 0}, &sprinklerObj.transform());
    // Order 20 puts the pieces over the shaker at the default 10 and the decorating area at 5.
    auto& piece = Sprite("Piece", "level1/sprinkles/1/sprinkle_1_1", {0, 0, 0}, &sprinklerObj.transform(), 20);
    // The template is hidden so that it does not show as a loose piece in the scene.
    piece.gameObject().SetActive(false);
    // Children: 0 the piece template, 1 the shaker, 2 the decorating parent.
    piece.transform().SetSiblingIndex(0);
    (void)shaker;
    // Child order matters here. With the piece moved to 0 and the shaker at 1, this object becomes
    // child 2 because it is created next; the fall parent and the area follow as 3 and 4. Creating
    // another child of the sprinkler before this line would shift the indices.
    SceneObject& decParent = SceneObject::Create("DecParent", &sprinklerObj.transform());
    SceneObject& fallParent = SceneObject::Create("FallParent", &sprinklerObj.transform());
    auto& area = Sprite("AtDecParent", "level2/coating/1/coating_3", {1.6f, 0.2f, 0}, &sprinklerObj.transform(), 5);
    area.transform().setLocalScale({1.2f, 0.8f, 1});
    auto& areaBox = area.gameObject().AddComponent<engine::BoxCollider2D>();
    // As a trigger the area reports overlaps without pushing pieces away, and its kinematic body
    // keeps gravity from pulling it down.
    areaBox.setIsTrigger(true);
    area.gameObject().AddComponent<engine::Rigidbody2D>().setBodyType(engine::RigidbodyType2D::Kinematic);
    // The touch box sits on the sprinkler object itself, next to the touch and sprinkle
    // components, and not on the shaker picture. The offset of 0.4 lifts it onto the picture: it
    // covers x from 0.95 to 2.25 and y from 1.55 to 2.85 in the world.
    auto& shakerBox = sprinklerObj.AddComponent<engine::BoxCollider2D>();
    shakerBox.setSize({1.3f, 1.3f});
    shakerBox.setOffset({0, 0.4f});
    auto& shakerTouch = sprinklerObj.AddComponent<SpriteTouch>();
    shakerTouch.layerMask = engine::LayerMask::Everything();
    auto& sprinkler = sprinklerObj.AddComponent<SprinkleDrap>();
    // Pressing down on the box calls OnTap; this is the path that the scripted taps of the demo
    // take.
    shakerTouch.onDown().AddListener(&sprinkler, &SprinkleDrap::OnTap);
    sprinkler.sParent = &fallParent.transform();
    sprinkler.path = "level1/sprinkles/1/sprinkle_";
    sprinkler.num = 2;
    // The same point as the sprinkler's own position, so the two should be moved together.
    sprinkler.pos = {1.6f, 1.8f, 0};
    (void)decParent;

    // A spoon with the trigger tool dress-up, aimed at the bowl.
    auto& spoon = Sprite("Spoon", "kitchen/spoon", {-1.6f, -1.6f, 0});
    spoon.transform().setLocalScale({0.7f, 0.7f, 1});
    spoon.gameObject().AddComponent<engine::BoxCollider2D>();
    spoon.gameObject().AddComponent<SpriteDrag>();
    auto& trigger = spoon.gameObject().AddComponent<SpriteCollisionTriggerTool>();
    // The spoon and the bowl each list the other's collider. Both colliders must already be added
    // at this point, or the lookups would find nothing.
    trigger.cols = {bowl.GetComponent<engine::Collider2D>()};
    auto& listener = bowl.AddComponent<TriggerListener>();
    listener.targetListenColliders = {spoon.gameObject().GetComponent<engine::Collider2D>()};

    // A masked stick: only its lower half is kept by the mask rectangle.
    auto& stick = Sprite("Stick", "level1/sticks/1/stick_2", {0, -3.2f, 0});
    // The renderer and the mask share this one material, so that what the mask sets on it affects
    // the stick as drawn. Giving the renderer another material would separate them.
    auto mat = engine::Material::Create("Glacimo/SpriteMask", "stick mask");
    stick.setSharedMaterial(mat);
    auto& mask = stick.gameObject().AddComponent<SpriteMask>();
    // Read as x, y, width and height, the rectangle runs from y -1.3 up to 0, the part below the
    // stick's centre.
    mask.maskSize = {-0.5f, -1.3f, 1.f, 1.3f};
    mask.maskMaterials = {mat};

    // The capture of the bowl, shown at the bottom right.
    SceneObject& capObj = SceneObject::Create("ScreenCapture");
    // Placed exactly on the bowl, so that the captured area is around it; if the bowl moves in
    // Build, this has to follow.
    capObj.transform().setPosition({-1.6f, 1.2f, 0});
    auto& sc = capObj.AddComponent<ScreenCaptureRect>();
    sc.renderCamera = &capture;
    sc.captureSize = {2.8f, 2.4f};
    // Starts without a picture, since it is the output the capture is written to.
    auto& copy = Sprite("Captured", "", {2.2f, -3.2f, 0});
    copy.transform().setLocalScale({0.5f, 0.5f, 1});
    sc.outPutSprite = &copy;

    // Created last, when everything it refers to is in place.
    auto& demo = SceneObject::Create("Demo").AddComponent<SpriteTestDemo>();
    demo.lean = &lean;
    demo.sprinkler = &sprinkler;
    demo.capture = &sc;
    demo.bowl = &bowl;
}

const engine::SceneRegistrar kScene("spriteTest", &Build);

}  // namespace
