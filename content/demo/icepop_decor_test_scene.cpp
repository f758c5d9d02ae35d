// "icepopDecorTest": decorating and eating of an ice pop on a level page of its own.
// A frozen pop stands in the middle; 0.5 s after the start decorating begins as it does
// at the end of a making chain: coat, colour (a crayon paints the coat on), candy,
// fruit, sprinkles and stick bars one after another, then the eat scene, whose Next goes
// back to the map.
#include <string>
#include <vector>

#include "content/demo/icepop_decor_test_scene.h"
#include "content/icepop_decorate_parts.h"
#include "content/screens_parts.h"
#include "engine/core/core.h"
#include "engine/io/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/levels/icepop/decorate/decor_controller.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/shell/framework/base_game_view_controller.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_tool.h"
#include "src/ui/base_view.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace screens_parts;

class DecorTestView : public BaseGameViewController {
public:
    std::vector<engine::Ref<ScribbleTool>> scribTools;
    void OnAllToolsDone() override {}

protected:
    void Start() override {
        engine::Ref<SceneObject> self(&gameObject());
        // A scribble tool whose coat is complete reports to decorating.
        for (auto& tool : scribTools) {
            if (!tool) continue;
            engine::Ref<engine::Transform> tr(&tool->transform());
            tool->OnCheckComplete.AddListener([self, tr] {
                if (self && tr) self->SendMessage("PaintComplete", engine::Value(&*tr));
            });
        }
        StartCoroutine(BaseView::DelayCallBack(0.5f, [self] {
            if (self) self->SendMessage("StartDecorate");
        }));
    }
};

class DecorTestPage : public GamePageManager {
public:
    static inline int level = 1;  // read in the creation step
    int GetLevelIndex() override { return level; }

protected:
    void Init() override {}
};

engine::SpriteRenderer& PopSprite(const std::string& name, engine::Transform* parent, const std::string& picture,
                                  int order, Vec3 local) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.transform().setLocalPosition(local);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    if (auto t = engine::Resources::Load<engine::Texture2D>(picture)) r.sprite = engine::Sprite::Create(t);
    r.setSortingOrder(order);
    return r;
}

RectTransform& Button(const std::string& name, engine::Transform& root, Vec2 pos, const std::string& picture,
                      bool top = false) {
    RectTransform& b = Rect(name, root, pos, {120, 120});
    if (top) {
        b.setAnchorMin({0.5f, 1});
        b.setAnchorMax({0.5f, 1});
        b.setAnchoredPosition({pos.x, 120});
    }
    Picture(b, Color::white(), picture);
    b.gameObject().AddComponent<UITouchScale>();
    return b;
}

// The crayon of the colour bar: a tool icon dragged over the pop as the pen, its tip
// at the crayon's point; it waits off screen until a colour is chosen.
ScribbleTool& Crayon(engine::Transform& root, RenderTexturePainter& canvas, PaintCompleteChecker& checker) {
    RectTransform& rt = Rect("SaucePen", root, {0, 0}, {150, 150});
    Picture(rt, Color::white(), "paint/crayon");
    RectTransform& tip = Rect("Tip", rt.transform(), {-50, -50}, {4, 4});
    auto& drag = rt.gameObject().AddComponent<PGUIDrag>();
    drag.releaseAutoBack = true;
    drag.backEffect = PGUIDrag::DragBackEffect::TweenPosition;
    drag.dragChangeScale = 1.15f;
    drag.triggerPos = engine::Ref<engine::Transform>(&tip.transform());
    drag.triggerRadius = 0.25f;
    auto& pen = rt.gameObject().AddComponent<ScribbleTool>();
    pen.scribbleMode = ScribbleTool::ScribbleMode::DragPen;
    pen.painterCanvas = engine::Ref<RenderTexturePainter>(&canvas);
    pen.check = engine::Ref<PaintCompleteChecker>(&checker);
    pen.penTex = engine::Resources::Load<engine::Texture2D>("paint/pen");
    pen.penScale = 1.6f;
    pen.completeRate = 0.85f;
    pen.startDragSoundPath = "UI/tools_picked";
    rt.transform().setPosition({10, 0, 0});
    return pen;
}

}  // namespace

namespace icepop_demo {

IcePop::DecorPolicy DemoPolicy() {
    IcePop::DecorPolicy p = IcePop::DecorPolicy::Level1();
    p.bars.insert(p.bars.begin() + 1, IcePop::DecorBar("DecColor", "level1/coating/2/icon_coating_{mould}_"));
    return p;
}

void BuildScene(const IcePop::DecorPolicy& policy) {
    DecorTestPage::level = policy.level;
    SceneObject& canvas = CameraAndCanvas({0.99f, 0.93f, 0.96f, 1});
    engine::Transform& root = canvas.transform();
    // The level's backdrop is a world picture, behind the pop's stick.
    PopSprite("Bg", nullptr, "bg/level1", -100, {0, 0, 0}).transform().setLocalScale({2, 2, 1});

    Button("HomeBtn", root, {-300, 0}, "UI/btn_home", true);
    Button("MoreBtnInGame", root, {300, 0}, "UI/btn_next", true);
    Button("ShareBtn", root, {150, 0}, "UI/btn_share", true);
    Button("NextBtn", root, {290, -260}, "UI/btn_next");
    Button("BeforeBtn", root, {-290, -260}, "UI/btn_back");

    // The bottom item bar, where the decoration bars slide in.
    RectTransform& bottom = Rect("Bottom_Anchor", root, {0, 0}, {0, 0});
    bottom.setAnchorMin({0.5f, 0});
    bottom.setAnchorMax({0.5f, 0});
    bottom.setAnchoredPosition({0, 100});
    RectTransform& bar = Rect("SecondBar", bottom.transform(), {970, 0}, {760, 160});
    Picture(bar, {1, 0.96f, 0.9f, 0.95f}, "UI/icon_bg");
    RectTransform& scroll = Rect("ScrollBar", bar.transform(), {0, 0}, {760, 160});
    RectTransform& port = Rect("Viewport", scroll.transform(), {0, 0}, {760, 160});
    Rect("Content", port.transform(), {0, 0}, {760, 160});
    Rect("SecondIcons", bottom.transform(), {2000, 2000}, {10, 10});

    RectTransform& hand = Rect("HandUITip", root, {0, 0}, {110, 110});
    Picture(hand, Color::white(), "UI/hand").setRaycastTarget(false);
    hand.gameObject().SetActive(false);
    RectTransform& tap = Rect("HandClickTip", root, {0, 0}, {110, 110});
    Picture(tap, Color::white(), "UI/hand").setRaycastTarget(false);
    tap.gameObject().SetActive(false);
    canvas.AddComponent<BaseGameUIController>();

    Sparkle("leveldone", nullptr, {1, 0.85f, 0.3f, 1}, 1.5f);
    Sparkle("tooldone_fullscreen", nullptr, {0.6f, 0.9f, 1, 1});
    engine::ParticleSystem& small = Sparkle("tool_small", nullptr, {1, 1, 1, 1}, 0.5f);

    // The chosen pop "1" under "Dec", as a making chain leaves it: its frozen body,
    // an empty "Color", its mouth and its own stick.
    SceneObject& container = SceneObject::Create("Container");
    SceneObject& dec = SceneObject::Create("Dec", &container.transform());
    SceneObject& pop = SceneObject::Create("1", &dec.transform());
    pop.transform().setLocalPosition({0, 0.08f, 0});
    SceneObject::Create("Cav_mk", &pop.transform());
    // The frozen layer stood upside down in the mould: "Color" turns it up.
    SceneObject& color = SceneObject::Create("Color", &pop.transform());
    color.transform().setLocalScale({0.5f, 0.5f, 1});
    color.transform().setLocalEulerAngles({0, 0, -180});
    PopSprite("1", &color.transform(), "level1/solid/icepop_1_1", 5, {0, 0, 0});
    SceneObject::Create("Mouth", &pop.transform());
    PopSprite("1", &pop.transform(), "level1/sticks/1/stick_1", 4, {0, -2.0f, 0});

    SceneObject& icon = SceneObject::Create("IconD");
    icon.AddComponent<engine::SpriteRenderer>().setSortingOrder(60);
    icon.transform().setPosition({-10, 0, 0});

    SceneObject& viewObj = SceneObject::Create("GameView");
    auto& view = viewObj.AddComponent<DecorTestView>();
    view.container = &container;
    view.iconD = &icon;
    view.tool_small = &small;
    view.dec = &dec;

    auto parts = icepop_parts::BuildDecorating(policy,
                                               {&viewObj, &root, &dec.transform(), {0, 1.08f, 0}});
    if (parts.decor) {
        parts.decor->popid = "1";
        parts.decor->mouldname = "1";
        // The colour bar's canvas over the pop, revealed by the crayon.
        SceneObject& paint = SceneObject::Create("PaintCanvas", &dec.transform());
        auto& canvasPainter = paint.AddComponent<RenderTexturePainter>();
        canvasPainter.paintType = RenderTexturePainter::PaintType::Scribble;
        canvasPainter.penTex = engine::Resources::Load<engine::Texture2D>("paint/pen");
        canvasPainter.m_SortingOrder = 35;
        auto& checker = paint.AddComponent<PaintCompleteChecker>();
        checker.canResetData = true;
        paint.SetActive(false);
        ScribbleTool& pen = Crayon(root, canvasPainter, checker);
        parts.decor->paintCanvas = &paint.transform();
        parts.decor->saucepen = &pen;
        view.scribTools.emplace_back(&pen);
    }
    SceneObject::Create("Page").AddComponent<DecorTestPage>();
}

}  // namespace icepop_demo

namespace {
const engine::SceneRegistrar kIcepopDecorTest("icepopDecorTest",
                                              [] { icepop_demo::BuildScene(icepop_demo::DemoPolicy()); });
}  // namespace
