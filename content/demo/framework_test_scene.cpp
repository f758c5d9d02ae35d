// "frameworkTest": the level framework on one page: the top buttons drop in, the left
// tool bar slides in with two trigger tools, the drag hint loops from a tool to the
// middle, the bottom item bar opens with a group of icons, and the Next button grows in.
// Tapping Next opens the left item bar; a tool's hover or an icon tap shows the flying
// icon and a praise voice.
#include <string>

#include "content/screens_parts.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "src/core/sprite_loader.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/shell/framework/base_game_view_controller.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/shell/framework/second_scroll_view.h"
#include "src/tools/base/tool_icon_button.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/drag/ui_tool_complete_check.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace screens_parts;

// Drives the demo: Start opens the bars and hints through the page's UI controller, and later the
// tool and icon messages all end in Fly.
class FrameworkTestView : public BaseGameViewController {
public:
    void OnAllToolsDone() override {}
    void OnTool1KnifeHover() { Fly(); }
    void OnTool2SpoonHover() { Fly(); }
    void OnChangeFruits(SceneObject& icon) { Fly(&icon); }
    // The strings are what senders use to reach these methods, so renaming a method is harmless
    // but changing a string cuts the link. OnChangeFruits also takes the tapped icon as its
    // argument.
    static void Messages(engine::MessageTable& t) {
        t.on("OnTool1KnifeHover", &FrameworkTestView::OnTool1KnifeHover);
        t.on("OnTool2SpoonHover", &FrameworkTestView::OnTool2SpoonHover);
        t.on("OnChangeFruits", &FrameworkTestView::OnChangeFruits);
    }

protected:
    void Start() override {
        GamePageManager* page = GamePageManager::gamePageInstance.get();
        BaseGameUIController* ui = page ? page->baseGameUIController.get() : nullptr;
        // Without a page or its controller the whole opening is skipped, the target's shake
        // included.
        if (!ui) return;
        // The coroutine is started on the controller rather than on this view, so it belongs to
        // the object whose buttons it moves.
        ui->StartCoroutine(ui->ShowUI(0.5f));
        ui->ShowFirstBar();
        // Each side's SecondIcons store holds a single group, so 0 is the only index this scene
        // uses, here and for the left bar.
        ui->ShowBottomSecondBar(0);
        // Runs at a later tap, so it looks the page and controller up again instead of keeping the
        // pointers found in Start, which may be gone by then.
        ui->ShowNextStepBtn([this] {
            GamePageManager* p = GamePageManager::gamePageInstance.get();
            if (p && p->baseGameUIController) p->baseGameUIController->ShowSecondBar(0);
        });
        // Child 0 is the knife, because Build adds it to the bar first. The start point is
        // computed once, 1.3 to the right of the tool's present position, and is not updated if
        // the bar moves afterwards.
        if (ui->firstBar && ui->firstBar->childCount() > 0)
            ui->ShowHandTip(ui->firstBar->GetChild(0)->position() + Vec3{1.3f, 0, 0}, Vec3{0, 0, 0}, 1.f);
        if (target) Shake(target.get(), nullptr, 0.1f, 1.f);
    }

private:
    // The tool messages pass no source, so ReplaceIcon gets null for it; an icon tap passes the
    // tapped icon.
    void Fly(SceneObject* from = nullptr) {
        ReplaceIcon(target.get(), nullptr, from, 1.f, nullptr);
        PlayAwardVo(false);
        ++bi;
    }

public:
    engine::Ref<SceneObject> target;
};

// Adds no setup of its own. It is in the scene because the view reaches the UI controller through
// GamePageManager's shared instance.
class FrameworkTestPage : public GamePageManager {
protected:
    void Init() override {}
};

// A tool of the left bar: an icon with a drag, a trigger and a completion checker.
void ToolIcon(const std::string& name, engine::Transform& bar, float y, const std::string& picture) {
    RectTransform& rt = Rect(name, bar, {0, y}, {120, 120});
    // The picture stays a raycast target, since the drag on this same object needs to receive the
    // press.
    Picture(rt, Color::white(), picture);
    rt.gameObject().AddComponent<PGUIDrag>();
    rt.gameObject().AddComponent<CollisionTriggerTool>();
    rt.gameObject().AddComponent<UIToolCompleteCheck>();
}

// An item bar: its scroll content and close button.
RectTransform& ItemBar(engine::Transform& anchor, Vec2 pos, Vec2 size) {
    RectTransform& bar = Rect("SecondBar", anchor, pos, size);
    Picture(bar, {1, 0.96f, 0.9f, 0.95f}, "UI/icon_bg");
    RectTransform& scroll = Rect("ScrollBar", bar.transform(), {0, 0}, size);
    RectTransform& port = Rect("Viewport", scroll.transform(), {0, 0}, size);
    Rect("Content", port.transform(), {0, 0}, size);
    // Puts the 60 wide button flush in the top right corner. For the 150 x 560 bar the centre is
    // (45, 250), so its right edge is at 75, half the bar's width.
    RectTransform& close = Rect("CloseBtn", bar.transform(), {size.x / 2 - 30, size.y / 2 - 30}, {60, 60});
    Picture(close, Color::white(), "UI/btn_close");
    return bar;
}

// Group is the layout component to add, vertical or horizontal. The step should match it, with
// zero on the axis that does not advance.
template <class Group>
void IconGroup(const std::string& name, engine::Transform& store, int count, Vec2 step, const std::string& prefix) {
    // The zero axis gets a fixed 120, enough for one 110 icon. Five icons at step {125, 0} give
    // 625 x 120; four at {0, 125} give 120 x 500.
    const Vec2 size{step.x == 0 ? 120.f : step.x * count, step.y == 0 ? 120.f : step.y * count};
    RectTransform& g = Rect(name, store, {0, 0}, size);
    g.gameObject().AddComponent<Group>();
    auto& tg = g.gameObject().AddComponent<engine::ToggleGroup>();
    // Lets the chosen icon be switched off again, so the group may have none selected.
    tg.setAllowSwitchOff(true);
    for (int i = 0; i < count; ++i) {
        // Centres the row on the group: five icons at step 125 sit at x -250, -125, 0, 125 and
        // 250. The y term is negated so that the first icon of a column is on top: 187.5, then
        // 62.5, -62.5 and -187.5.
        const Vec2 p{step.x * (i - (count - 1) / 2.f), -step.y * (i - (count - 1) / 2.f)};
        RectTransform& icon = Rect(name + "_" + std::to_string(i + 1), g.transform(), p, {110, 110});
        Picture(icon, Color::white(), prefix + std::to_string(i + 1));
        icon.gameObject().AddComponent<engine::Toggle>().setGroup(&tg);
        icon.gameObject().AddComponent<ToolIconButton>();
    }
}

// Lays out the UI first, then the controller, then the world objects, and last the view and page
// that use them. Objects that are not handed to anyone by pointer can be told apart only by name
// and place in the tree, so both should be kept.
void Build() {
    SceneObject& canvas = CameraAndCanvas({0.97f, 0.94f, 0.99f, 1});
    engine::Transform& root = canvas.transform();
    Picture(Stretch("bg", root), Color::white(), "bg/level1").setRaycastTarget(false);

    // Top buttons wait above the screen until ShowUI drops them to y -70.
    struct Top { const char* name; const char* picture; float x; };
    for (Top t : {Top{"HomeBtn", "UI/btn_home", -300}, Top{"MoreBtnInGame", "UI/btn_next", 300},
                  Top{"ShareBtn", "UI/btn_share", 150}}) {
        RectTransform& b = Rect(t.name, root, {t.x, 0}, {110, 110});
        b.setAnchorMin({0.5f, 1});
        b.setAnchorMax({0.5f, 1});
        // Set again after the anchors change, because the position is now measured from the top
        // edge: 120 is above the screen, and -70 is inside it.
        b.setAnchoredPosition({t.x, 120});
        Picture(b, Color::white(), t.picture);
        b.gameObject().AddComponent<UITouchScale>();
    }
    StepButtons(root, {280, -230}, 140);

    // Left side: the tool bar (shown at x 103 from the left edge) and the item bar.
    RectTransform& left = Rect("Left_Anchor", root, {0, 0}, {0, 0});
    left.setAnchorMin({0, 0.5f});
    left.setAnchorMax({0, 0.5f});
    left.setAnchoredPosition({0, 0});
    RectTransform& firstBar = Rect("FirstBar", left.transform(), {-130, 60}, {150, 300});
    Picture(firstBar, {1, 1, 1, 0.6f}, "UI/icon_bg");
    ToolIcon("KnifeTool", firstBar.transform(), 70, "kitchen/knife");
    ToolIcon("SpoonTool", firstBar.transform(), -70, "kitchen/spoon");
    RectTransform& second = ItemBar(left.transform(), {-130, 0}, {150, 560});
    second.gameObject().AddComponent<SecondScrollView>();
    // The store is parked far off the page, which keeps the icon groups active but unseen until a
    // bar shows them.
    RectTransform& leftStore = Rect("SecondIcons", left.transform(), {2000, 2000}, {10, 10});
    IconGroup<engine::VerticalLayoutGroup>("FruitsIcons", leftStore.transform(), 4, {0, 125},
                                          "level1/fruit/2/icon_fruit_");

    // Bottom side: the item bar slides in from the right.
    RectTransform& bottom = Rect("Bottom_Anchor", root, {0, 0}, {0, 0});
    bottom.setAnchorMin({0.5f, 0});
    bottom.setAnchorMax({0.5f, 0});
    bottom.setAnchoredPosition({0, 110});
    ItemBar(bottom.transform(), {970, 0}, {700, 150});
    RectTransform& bottomStore = Rect("SecondIcons", bottom.transform(), {2000, 2000}, {10, 10});
    IconGroup<engine::HorizontalLayoutGroup>("Candy", bottomStore.transform(), 5, {125, 0},
                                            "level1/candy/2/icon_other_");

    RectTransform& hand = Rect("HandUITip", root, {0, 0}, {110, 110});
    Picture(hand, Color::white(), "UI/hand").setRaycastTarget(false);
    // Both hands start inactive, so neither is visible before a hint is asked for.
    hand.gameObject().SetActive(false);
    RectTransform& tap = Rect("HandClickTip", root, {0, 0}, {110, 110});
    Picture(tap, Color::white(), "UI/hand").setRaycastTarget(false);
    tap.gameObject().SetActive(false);
    // Added once the bars, buttons and hands exist. It is given no references here, yet the view
    // reads firstBar from it, so the pieces it works with should be in place first.
    canvas.AddComponent<BaseGameUIController>();

    // The level scene: a target in the middle, the flying icon and the particles.
    SceneObject& target = SceneObject::Create("Target");
    target.transform().setPosition({0, 0.5f, 0});
    target.AddComponent<engine::SpriteRenderer>().sprite = SpriteLoader::LoadSprite("kitchen/mould_1");
    SceneObject& icon = SceneObject::Create("IconD");
    icon.AddComponent<engine::SpriteRenderer>().sprite = SpriteLoader::LoadSprite("level1/candy/2/icon_other_3");
    // Waits off to the left of the scene until Fly needs it.
    icon.transform().setPosition({-10, 0, 0});
    // Only this system is passed to the view; the two below are known by their names alone.
    engine::ParticleSystem& small = Sparkle("tool_small", nullptr, {1, 0.85f, 0.3f, 1});
    Sparkle("leveldone", nullptr, {1, 0.5f, 0.7f, 1});
    Sparkle("tooldone_fullscreen", nullptr, {0.6f, 0.8f, 1, 1});

    SceneObject& viewObj = SceneObject::Create("GameView");
    auto& view = viewObj.AddComponent<FrameworkTestView>();
    view.target = &target;
    view.iconD = &icon;
    view.tool_small = &small;
    // The page has to exist by the time the view's Start runs, or that method returns early and
    // nothing opens.
    SceneObject::Create("Page").AddComponent<FrameworkTestPage>();
}

const engine::SceneRegistrar kFrameworkTest("frameworkTest", Build);

}  // namespace
