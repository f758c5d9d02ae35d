// "UITest": a screen of the UI toolkit's pieces to click through (by hand or by a test):
// two buttons, a toggle group, a horizontal scroll view behind a mask, and a masked
// panel whose button pokes out of its mask.
#include "content/demo/ui_test_scene.h"

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace content {

using namespace engine;

namespace {

// The object is made under its parent before the rectangle is added, and the reference returned is
// to a component that the scene object owns, so it is good only while that object lives.
RectTransform& MakeRect(const std::string& name, Transform& parent, Vec2 pos, Vec2 size) {
    auto& rt = SceneObject::Create(name, &parent).AddComponent<RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return rt;
}

UIImage& Img(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, Color c) {
    auto& img = MakeRect(name, parent, pos, size).gameObject().AddComponent<UIImage>();
    img.setColor(c);
    return img;
}

// The image comes first because it gives the button something to draw and to be hit on; the
// outline and the button then join it on the same object. The size is fixed at 240 by 120, so
// callers space their buttons by that.
Button& MakeButton(const std::string& name, Transform& parent, Vec2 pos, Color c) {
    auto& img = Img(name, parent, pos, {240, 120}, c);
    img.gameObject().AddComponent<Outline>().setEffectDistance({4, -4});
    return img.gameObject().AddComponent<Button>();
}

void Build() {
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({0, 0, -10});
    camObj.AddComponent<Camera>().backgroundColor = {0.16f, 0.2f, 0.3f, 1};

    auto& canvasObj = SceneObject::Create("Canvas");
    canvasObj.setTag("Canvas");
    canvasObj.AddComponent<Canvas>();
    auto& scaler = canvasObj.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {768, 1136};
    // Called after the mode and the reference size are set, so that it works from these values and
    // not from the defaults.
    scaler.Handle();
    canvasObj.AddComponent<GraphicRaycaster>();
    // The counters live on a component of the canvas because the click handlers run long after
    // Build has returned and its locals are gone.
    auto& state = canvasObj.AddComponent<UITestState>();
    Transform& root = canvasObj.transform();
    SceneObject::Create("EventSystem").AddComponent<EventSystem>();

    // With the anchors on the parent's corners, a size of zero means "no different from the
    // parent", so the image covers the canvas at every screen size. It is made first to draw
    // behind the rest, and it takes no raycasts.
    auto& bg = Img("Background", root, {0, 0}, {0, 0}, {0.95f, 0.92f, 0.85f, 1});
    bg.rectTransform().setAnchorMin({0, 0});
    bg.rectTransform().setAnchorMax({1, 1});
    bg.setRaycastTarget(false);

    auto& title = MakeRect("Title", root, {0, 535}, {700, 70}).gameObject().AddComponent<Text>();
    title.setText("UI <color=#d04030>test</color> screen");
    title.setFontSize(44);
    title.setAlignment(TextAnchor::MiddleCenter);
    title.setColor({0.2f, 0.2f, 0.3f, 1});
    title.setRaycastTarget(false);
    title.gameObject().AddComponent<Shadow>().setEffectDistance({2, -2});
    auto& label = MakeRect("Label", root, {0, 340}, {700, 50}).gameObject().AddComponent<Text>();
    label.setText("A 0  B 0");
    label.setFontSize(30);
    label.setAlignment(TextAnchor::MiddleCenter);
    label.setColor({0.2f, 0.2f, 0.3f, 1});
    label.setRaycastTarget(false);
    // The handlers keep Refs, not C++ references, and test them before use, since the label, lamp
    // or state may be destroyed before a handler is.
    Ref<Text> labelRef(&label);

    // Buttons and the lamp they light.
    auto& lamp = Img("Lamp", root, {0, 410}, {80, 80}, Color::gray());
    lamp.setRaycastTarget(false);
    Ref<UIImage> lampRef(&lamp);
    Ref<UITestState> st(&state);
    // Rewrites the whole label from both counters, so the two buttons can share it: after two
    // clicks on A and one on B it reads "A 2  B 1".
    auto show = [st, labelRef] {
        if (st && labelRef)
            labelRef->setText("A " + std::to_string(st->clicksA) + "  B " + std::to_string(st->clicksB));
    };
    MakeButton("ButtonA", root, {-200, 410}, {0.95f, 0.4f, 0.35f, 1}).onClick.Bind([st, lampRef, show] {
        // The count goes up before show() runs; the other way round the label would lag one click
        // behind.
        if (st) ++st->clicksA;
        if (lampRef) lampRef->setColor({0.95f, 0.4f, 0.35f, 1});
        show();
    });
    MakeButton("ButtonB", root, {200, 410}, {0.35f, 0.8f, 0.45f, 1}).onClick.Bind([st, lampRef, show] {
        if (st) ++st->clicksB;
        if (lampRef) lampRef->setColor({0.35f, 0.8f, 0.45f, 1});
        show();
    });

    // A toggle group of three.
    auto& groupRt = MakeRect("Toggles", root, {0, 230}, {660, 140});
    auto& group = groupRt.gameObject().AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
        std::string name = "Toggle" + std::to_string(i + 1);
        // The boxes stand at x = -220, 0 and 220; being 120 wide, they leave gaps of 100.
        auto& box = Img(name, groupRt, {-220.f + 220.f * i, 0}, {120, 120}, Color::white());
        auto& check = Img("Check", box.transform(), {0, 0}, {80, 80}, {0.3f, 0.45f, 0.9f, 1});
        // The check mark lies over the box, so it must let clicks through to the Toggle on the
        // box.
        check.setRaycastTarget(false);
        auto& t = box.gameObject().AddComponent<Toggle>();
        t.graphic = Ref<Graphic>(&check);
        // The first toggle starts on without a callback. None is needed, because selectedToggle
        // already starts as "Toggle1"; change the two together.
        t.SetIsOnWithoutNotify(i == 0);
        t.setGroup(&group);
        // A switch within the group changes two toggles, one off and one on. Only the one going on
        // writes its name, so the result does not depend on which callback comes first.
        t.onValueChanged.Bind([st, name](bool on) {
            if (st && on) st->selectedToggle = name;
        });
    }

    // A horizontal scroll view: a masked viewport over a row of tiles.
    auto& view = Img("ScrollView", root, {0, -60}, {600, 220}, {0.2f, 0.2f, 0.25f, 1});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    auto& viewport = Img("Viewport", view.transform(), {0, 0}, {580, 200}, Color::white());
    // The image gives the mask its shape, while its white fill stays hidden and the ScrollView's
    // dark picture shows through.
    viewport.gameObject().AddComponent<Mask>().setShowMaskGraphic(false);
    // The width starts at 0 because the size fitter sets it from the row: 8 tiles of 160, 7 gaps
    // of 20 and 10 of padding at both ends make 1440, of which the viewport shows 580.
    auto& contentRt = MakeRect("Content", viewport.transform(), {0, 0}, {0, 180});
    contentRt.setAnchorMin({0, 0.5f});
    contentRt.setAnchorMax({0, 0.5f});
    // With the pivot on the left edge, the fitted width grows to the right and the first tile
    // stays at the viewport's left side. The position is given again below because it counts from
    // the new anchors and pivot.
    contentRt.setPivot({0, 0.5f});
    contentRt.setAnchoredPosition({0, 0});
    auto& row = contentRt.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.setSpacing(20);
    row.setPadding({10, 10, 0, 0});
    // The row only places the tiles; they keep their own 160 by 160 size.
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    row.setChildAlignment(TextAnchor::MiddleLeft);
    contentRt.gameObject().AddComponent<ContentSizeFitter>().setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 8; ++i) {
        float h = static_cast<float>(i) / 8.f;
        auto& tile = Img("Tile" + std::to_string(i + 1), contentRt, {0, 0}, {160, 160},
                         {0.5f + 0.5f * h, 0.8f - 0.5f * h, 0.4f + 0.3f * h, 1});
        // A press on a tile passes through to the view behind it, which is what gets dragged.
        tile.setRaycastTarget(false);
    }
    scroll.content = Ref<RectTransform>(&contentRt);
    scroll.viewport = Ref<RectTransform>(&viewport.rectTransform());
    scroll.vertical = false;

    // A masked panel: its button is half outside the mask and only clickable inside.
    auto& panel = Img("MaskedPanel", root, {0, -360}, {400, 160}, {0.85f, 0.8f, 0.95f, 1});
    panel.gameObject().AddComponent<Mask>();
    // With centred pivots the button spans x = 30 to 270, while the panel's mask ends at 200, so
    // the last 70 units are cut off.
    auto& inner = MakeButton("PanelButton", panel.transform(), {150, 0}, {0.95f, 0.75f, 0.2f, 1});
    inner.onClick.Bind([st] {
        if (st) ++st->panelClicks;
    });
}

const SceneRegistrar kScene("UITest", &Build);

}  // namespace
}  // namespace content
