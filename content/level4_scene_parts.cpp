/*
 * Builds in code the canvas, icon bars and world sprites that a level scene starts from.
 * LevelCanvas comes first: IconSets and ForwardButton hang their objects on the canvas it returns,
 * and IconSets looks up "Bottom_Anchor" there by name. Parts that are not needed at once are
 * parked off the screen, switched off or scaled to zero, and stay so until run-time code brings
 * them in.
 */
#include "content/level4_scene_parts.h"

#include "content/content_pictures.h"
#include "content/screens_parts.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "engine/render/texture.h"
#include "src/levels/eating/treat_picture.h"
#include "src/shell/screens/comm_ui_button_controller.h"
#include "src/tools/paint/scribble_check_data.h"
#include "src/tools/base/tool_icon_button.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace level45_parts {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using namespace screens_parts;

namespace {

constexpr float kIconSize = 110.f;
// From one icon's left edge to the next: 110 for the icon and 14 for the gap, which the layout
// group gets as its spacing.
constexpr float kIconStep = 124.f;
constexpr Vec2 kBarSize{720.f, 150.f};

RectTransform& TopAnchored(const std::string& name, engine::Transform& root, float x, const std::string& picture) {
    RectTransform& b = Rect(name, root, {x, 0}, {110, 110});
    // Both anchors sit at the middle of the top edge, so x counts from the centre line and y from
    // the top, whatever the screen's height.
    b.setAnchorMin({0.5f, 1});
    b.setAnchorMax({0.5f, 1});
    b.setAnchoredPosition({x, 120});  // above the screen until the UI drops it in
    Picture(b, Color::white(), picture);
    return b;
}

}  // namespace

// With an empty picture the renderer is still added, so a sprite can be set on it later; the table
// pieces of Level 5 start that way. The position is relative to the parent.
SceneObject& WorldSprite(const std::string& name, engine::Transform* parent, engine::Vec3 localPos,
                         const std::string& picture, int order) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.transform().setLocalPosition(localPos);
    auto& sr = o.AddComponent<engine::SpriteRenderer>();
    if (!picture.empty()) sr.sprite = content::PackagedSprite(picture);
    sr.setSortingOrder(order);
    return o;
}

SceneObject& LevelCanvas(Color background) {
    SceneObject& canvas = CameraAndCanvas(background);
    engine::Transform& root = canvas.transform();
    // Sits on the canvas itself, because the home and share buttons below bind to its address and
    // are children of the same object.
    CommUIButtonController& comm = canvas.AddComponent<CommUIButtonController>();

    RectTransform& home = TopAnchored("HomeBtn", root, -300, "UI/btn_home");
    home.gameObject().AddComponent<UITouchScale>().onTouchClick.Bind(&comm, &CommUIButtonController::OnClickHomeButton);
    // The level UI needs the more-games button; there is no more-games page here, so it
    // stays invisible and takes no taps.
    RectTransform& more = TopAnchored("MoreBtnInGame", root, 300, "");
    // The image can be used without a check: TopAnchored adds one even when the picture name is
    // empty.
    more.gameObject().GetComponent<engine::UIImage>()->setColor({1, 1, 1, 0});
    more.gameObject().GetComponent<engine::UIImage>()->setRaycastTarget(false);
    more.gameObject().AddComponent<UITouchScale>();
    RectTransform& share = Rect("ShareBtn", root, {290, 330}, {120, 120});
    Picture(share, Color::white(), "UI/btn_share");
    share.gameObject().AddComponent<UITouchScale>().onTouchClick.Bind(&comm, &CommUIButtonController::OnClickShareButton);

    StepButtons(root, {290, -290}, 150);

    // The bottom item bar waits to the right until a bar is shown.
    RectTransform& bottom = Rect("Bottom_Anchor", root, {0, 0}, {0, 0});
    // A point 110 above the bottom edge. The bar is 150 high, so once centred on it the bar's
    // lower edge is 35 above the screen's edge.
    bottom.setAnchorMin({0.5f, 0});
    bottom.setAnchorMax({0.5f, 0});
    bottom.setAnchoredPosition({0, 110});
    // Half the bar is 360 wide, so at x 970 its left edge is 610 right of the centre line.
    RectTransform& bar = Rect("SecondBar", bottom.transform(), {970, 0}, kBarSize);
    Picture(bar, {1, 0.96f, 0.9f, 0.95f}, "UI/icon_bg");
    RectTransform& scroll = Rect("ScrollBar", bar.transform(), {0, 0}, kBarSize);
    // 20 narrower than the bar, so the mask cuts the icons off 10 before each end.
    RectTransform& port = Rect("Viewport", scroll.transform(), {0, 0}, kBarSize - Vec2{20, 0});
    port.gameObject().AddComponent<engine::RectMask2D>();
    RectTransform& content = Rect("Content", port.transform(), {0, 0}, kBarSize);
    // Pivot and anchors on the left edge: when the content's width changes it grows to the right
    // and its first icon stays put.
    content.setPivot({0, 0.5f});
    content.setAnchorMin({0, 0.5f});
    content.setAnchorMax({0, 0.5f});
    auto& sr = scroll.gameObject().AddComponent<engine::ScrollRect>();
    sr.content = &content;
    sr.viewport = &port;
    sr.vertical = false;
    // Clamped stops the content at its ends instead of letting it be pulled past them and spring
    // back.
    sr.movementType = engine::ScrollRect::MovementType::Clamped;
    // The centre is at {330, 45}, 30 in from the right and top edges, so the 60 pixel button fits
    // exactly into the bar's corner.
    RectTransform& close = Rect("CloseBtn", bar.transform(), {kBarSize.x / 2 - 30, kBarSize.y / 2 - 30}, {60, 60});
    Picture(close, Color::white(), "UI/btn_close");
    close.gameObject().SetActive(false);
    Rect("SecondIcons", bottom.transform(), {2000, 2000}, {10, 10});

    RectTransform& hand = Rect("HandUITip", root, {0, 0}, {110, 110});
    // The hand lies over the thing it points at, so it must not catch the tap itself.
    Picture(hand, Color::white(), "UI/hand").setRaycastTarget(false);
    hand.gameObject().SetActive(false);
    RectTransform& tap = Rect("HandClickTip", root, {0, 0}, {110, 110});
    Picture(tap, Color::white(), "UI/hand").setRaycastTarget(false);
    tap.gameObject().SetActive(false);

    // These have no parent and their references are dropped; later code finds them by name, as
    // Level 5's Build does with "tool_small". Renaming one breaks that lookup.
    Sparkle("leveldone", nullptr, {1, 0.85f, 0.3f, 1}, 1.5f);
    Sparkle("tooldone_fullscreen", nullptr, {0.6f, 0.9f, 1, 1});
    Sparkle("tool_small", nullptr, {1, 1, 0.8f, 1}, 0.5f);
    return canvas;
}

// Nests holder, set, bar and icon. Sets are added in the order given, which fixes their child
// index, so reordering the list changes which type each set stands for.
SceneObject& IconSets(SceneObject& canvas, const std::vector<SetSpec>& sets) {
    engine::Transform* bottom = canvas.transform().Find("Bottom_Anchor");
    RectTransform& holder = Rect("IconSets", bottom ? *bottom : canvas.transform(), {2000, 2000}, {10, 10});
    for (const SetSpec& set : sets) {
        RectTransform& s = Rect(set.name, holder.transform(), {0, 0}, {10, 10});
        for (const BarSpec& b : set.bars) {
            const int icons = b.items + 1;  // the "delete" icon comes in front at run time
            // Ten items make 11 icons: 11 * 124 + 20 = 1384 wide, about twice the 700 of the
            // viewport, so the bar has to scroll.
            RectTransform& g = Rect(b.category + "_Icons", s.transform(), {0, 0},
                                    {kIconStep * static_cast<float>(icons) + 20.f, kBarSize.y});
            // Left-anchored: the item bar slides it in from the left of its content.
            g.setPivot({0, 0.5f});
            g.setAnchorMin({0, 0.5f});
            g.setAnchorMax({0, 0.5f});
            // The layout only places the icons; with child control off they keep their own 110
            // pixel size.
            auto& layout = g.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
            layout.childControlWidth = false;
            layout.childControlHeight = false;
            layout.setSpacing(kIconStep - kIconSize);
            auto& tg = g.gameObject().AddComponent<engine::ToggleGroup>();
            // Lets a bar have no chosen icon at all, both at the start and after the chosen one is
            // tapped again.
            tg.setAllowSwitchOff(true);
            for (int n = 1; n <= b.items; ++n) {
                RectTransform& icon = Rect(b.category + "_" + std::to_string(n), g.transform(), {0, 0},
                                           {kIconSize, kIconSize});
                Picture(icon, Color::white(), "UI/icon_bg");  // the tile takes the taps
                // Child 0 shows the picture; child 1, the same picture a little larger, is
                // the toggle's graphic: it shows which icon of the bar is chosen.
                RectTransform& pic = Rect("pic", icon.transform(), {0, 0}, {96, 96});
                // Neither image gets a sprite here, and neither takes taps, so a tap reaches the
                // tile below that carries the toggle.
                Picture(pic, Color::white()).setRaycastTarget(false);
                RectTransform& on = Rect("on", icon.transform(), {0, 0}, {96, 96});
                engine::UIImage& onImg = Picture(on, Color::white());
                onImg.setRaycastTarget(false);
                // 96 * 1.15 is about 110, so the chosen picture just fills the tile.
                on.setLocalScale({1.15f, 1.15f, 1});
                auto& toggle = icon.gameObject().AddComponent<engine::Toggle>();
                toggle.graphic = &onImg;
                toggle.setGroup(&tg);
                icon.gameObject().AddComponent<ToolIconButton>();
            }
        }
    }
    return holder.gameObject();
}

// Takes the same place and size as the "BeforeBtn" that LevelCanvas makes, so the two should not
// be shown together. No click handler is bound here.
SceneObject& ForwardButton(SceneObject& canvas) {
    RectTransform& b = Rect("ForwardButton", canvas.transform(), {-290, -290}, {150, 150});
    Picture(b, Color::white(), "UI/btn_next");
    b.gameObject().AddComponent<UITouchScale>();
    // Showing it takes two steps: switching the object on and scaling it up from zero.
    b.setLocalScale({0, 0, 0});
    b.gameObject().SetActive(false);
    return b.gameObject();
}

// Uses the eating code's own point builder, so both follow one rule for what counts as opaque.
// Halving the cell gives about four times as many points.
std::shared_ptr<ScribbleCheckData> OpaqueCheckPoints(const engine::Texture2D& picture, float cell) {
    return eating::EdibleCheckPoints(picture, cell);
}

}  // namespace level45_parts
