// "dragTest": the drag pieces side by side. A tool bar at the bottom with a spoon
// (a collision trigger tool that returns home, with a completion badge) and a tap tool;
// a bowl target in the UI; a world-space spoon with a sprite drag and hover listener
// over a world bowl; and an icon list filled from a small sprite cache.
#include <string>

#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/core/packaged_pictures.h"
#include "src/tools/base/dy_icons.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"
#include "src/tools/drag/ui_tool_complete_check.h"

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;

std::shared_ptr<engine::Sprite> Pic(const std::string& path) { return packaged_pictures::Load<engine::Sprite>(path); }

// Adds the RectTransform before setting size and position, and returns a reference to a component
// the scene object holds; callers keep no ownership.
RectTransform& Rect(const std::string& name, engine::Transform& parent, Vec2 pos, Vec2 size) {
    SceneObject& o = SceneObject::Create(name, &parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return rt;
}

// A picture that does not load leaves the sprite unset, but the image is still added and coloured,
// so the caller gets a usable component either way.
engine::UIImage& Image(RectTransform& rt, const std::string& path, engine::Color c = engine::Color::white()) {
    auto& img = rt.gameObject().AddComponent<engine::UIImage>();
    if (auto s = Pic(path)) img.setSprite(s);
    img.setColor(c);
    return img;
}

// Counts the spoon's visits to the bowl on the title, and completes the spoon after three.
class DragTestDemo : public engine::Component {
public:
    // Build fills both references after adding the component, so Start is the first place that may
    // read them.
    engine::Ref<CollisionTriggerTool> spoon;
    engine::Ref<engine::Text> title;
    int visits = 0;
    void Start() override {
        if (auto* s = spoon.get()) s->onHoverCollisionsEvt().AddListener(this, &DragTestDemo::OnSpoonInBowl);
    }
    void OnSpoonInBowl() {
        // The test is for exactly 3 after counting up, so OnComplete is sent once: visits 1 and 2
        // only change the title, and visit 4 onwards does the same. The message goes by name to
        // the spoon's object, which carries both the trigger tool and its badge.
        if (++visits == 3 && spoon) spoon->gameObject().SendMessage("OnComplete");
        if (title) title->setText("dragTest: stirred " + std::to_string(visits));
    }
};

// Builds the pieces in the order they depend on each other: the camera before the canvas that
// draws through it, both bowls before the spoons that target their colliders, and the demo
// component after the spoon tool and title it refers to.
void Build() {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    engine::Camera& camera = cam.AddComponent<engine::Camera>();
    camera.backgroundColor = {0.99f, 0.93f, 0.84f, 1};

    SceneObject& canvasObj = SceneObject::Create("Canvas");
    canvasObj.setTag("Canvas");
    canvasObj.AddComponent<RectTransform>();
    engine::Canvas& canvas = canvasObj.AddComponent<engine::Canvas>();
    canvas.setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    // ScreenSpaceCamera mode draws the UI through a given camera, so the camera has to exist by
    // now.
    canvas.setWorldCamera(&camera);
    canvasObj.AddComponent<engine::CanvasScaler>().uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    canvasObj.AddComponent<engine::GraphicRaycaster>();
    SceneObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    engine::Transform& root = canvasObj.transform();

    RectTransform& titleRt = Rect("title", root, {0, 500}, {700, 70});
    auto& title = titleRt.gameObject().AddComponent<engine::Text>();
    title.setText("dragTest");
    title.setFontSize(44);
    title.setAlignment(engine::TextAnchor::MiddleCenter);
    title.setColor({0.35f, 0.22f, 0.12f, 1});
    title.setRaycastTarget(false);

    // The UI bowl: a target of the spoon tool.
    RectTransform& bowl = Rect("UIBowl", root, {150, 220}, {256, 200});
    Image(bowl, "kitchen/bowl").setRaycastTarget(false);
    // The spoon tool looks this collider up further down, so it must be added before that; the
    // bowl is met through its collider, while its picture lets pointer raycasts pass.
    bowl.gameObject().AddComponent<engine::BoxCollider2D>();

    // The tool bar.
    RectTransform& bar = Rect("ToolBar", root, {0, -460}, {768, 200});
    Image(bar, "", {1.f, 0.85f, 0.62f, 1}).setRaycastTarget(false);

    RectTransform& spoonRt = Rect("SpoonTool", bar, {-200, 0}, {160, 160});
    // The frame stays a raycast target because it sits on the object that carries PGUIDrag. The
    // spoon picture drawn over it is switched off as a target, so presses land on the frame.
    Image(spoonRt, "UI/icon_bg");
    RectTransform& spoonPic = Rect("Image", spoonRt, {0, 0}, {140, 140});
    auto& spoonImg = Image(spoonPic, "kitchen/spoon");
    spoonImg.setRaycastTarget(false);
    auto& drag = spoonRt.gameObject().AddComponent<PGUIDrag>();
    drag.releaseAutoBack = true;
    drag.backEffect = PGUIDrag::DragBackEffect::TweenPosition;
    drag.dragChangeScale = 1.2f;
    drag.triggerType = PGUIDrag::TriggerType::Circle;
    drag.triggerRadius = 0.3f;
    auto& spoon = spoonRt.gameObject().AddComponent<CollisionTriggerTool>();
    spoon.tool_default_Image = &spoonImg;
    spoon.startDragSoundPath = "UI/tools_picked";
    // Asks for the base type Collider2D, which finds the bowl's BoxCollider2D. This list names
    // what the spoon can trigger on, so a new target has to be added here too.
    spoon.colliders.emplace_back(bowl.gameObject().GetComponent<engine::Collider2D>());
    auto& badge = spoonRt.gameObject().AddComponent<UIToolCompleteCheck>();
    RectTransform& done = Rect("Done", spoonRt, {50, 50}, {60, 60});
    // The star is a child of the spoon's frame, so it travels with the tool when that is dragged.
    // The image is made in place, and the badge gets a pointer to it.
    badge.doneImage = &Image(done, "UI/star");

    RectTransform& tapRt = Rect("TapTool", bar, {0, 0}, {160, 160});
    Image(tapRt, "UI/icon_bg");
    Image(Rect("Image", tapRt, {0, 0}, {120, 120}), "level1/sticks/2/icon_stick_2").setRaycastTarget(false);
    tapRt.gameObject().AddComponent<PGUIDrag>();
    // This tool has no CollisionTriggerTool and no colliders to reach, so its check is set to work
    // from a tap instead.
    tapRt.gameObject().AddComponent<UIToolCompleteCheck>().clickTool = true;

    // World pieces: a spoon dragged onto a bowl, with a hover listener.
    SceneObject& worldBowl = SceneObject::Create("WorldBowl");
    worldBowl.transform().setPosition({-1.8f, 0.2f, 0});
    auto& bowlSr = worldBowl.AddComponent<engine::SpriteRenderer>();
    bowlSr.sprite = Pic("kitchen/bowl");
    // Kept as a reference because the hover listener below takes the address of this very collider
    // as its target.
    auto& bowlBox = worldBowl.AddComponent<engine::BoxCollider2D>();
    SceneObject& worldSpoon = SceneObject::Create("WorldSpoon");
    worldSpoon.transform().setPosition({-1.8f, -2.4f, 0});
    auto& spoonSr = worldSpoon.AddComponent<engine::SpriteRenderer>();
    spoonSr.sprite = Pic("kitchen/spoon");
    spoonSr.setSortingOrder(2);
    worldSpoon.AddComponent<engine::BoxCollider2D>();
    auto& sd = worldSpoon.AddComponent<SpriteDrag>();
    // Hover events are asked for explicitly, since the listener on this same object is there to
    // hear them.
    sd.sendHoverEvent = true;
    sd.dragChangeOrder = 10;
    sd.releaseAutoBack = true;
    sd.backEffect = SpriteDrag::DragBackEffect::TweenPosition;
    auto& listener = worldSpoon.AddComponent<SpriteDragHoverListener>();
    listener.specifiedTargets.emplace_back(&bowlBox);

    SceneObject& demoObj = SceneObject::Create("DragTestDemo");
    auto& demo = demoObj.AddComponent<DragTestDemo>();
    demo.spoon = &spoon;
    demo.title = &title;

    // An icon list filled from a cache without picture 3.
    DyIcons::DyIconsConfig config;
    config.iconListName = "StickIcons";
    config.atlasName = "level1/sticks/2";
    config.spriteNamePrefix = "icon_stick_";
    for (int i : {1, 2, 4, 5}) {
        // The key is the same string as the load path, such as "level1/sticks/2/icon_stick_1".
        // Keep the two alike: it is built from the atlas name and prefix that the config also
        // carries.
        std::string key = config.atlasName + "/" + config.spriteNamePrefix + std::to_string(i);
        // A picture that fails to load is left out, so the cache never holds a null sprite.
        if (auto s = Pic(key)) config.cachedSprites[key] = s;
    }
    // No list may come back, so everything that touches it stays inside this test. The position
    // needs a second test, because anchoredPosition exists only on a RectTransform and transform()
    // is typed as the plain base.
    if (DyIcons* icons = DyIcons::CreateIcons(config, &root)) {
        icons->transform().setLocalScale({0.7f, 0.7f, 1});
        if (auto* rt = dynamic_cast<RectTransform*>(&icons->transform())) rt->setAnchoredPosition({300, 60});
    }
}

// Ties the scene name to Build through the registrar's constructor; nothing else in the demo calls
// Build.
const engine::SceneRegistrar kScene("dragTest", &Build);

}  // namespace
