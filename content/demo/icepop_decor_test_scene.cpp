// "icepopDecorTest": decorating and eating of an ice pop on a level page of its own.
// A frozen pop stands in the middle; 0.5 s after the start decorating begins as it does
// at the end of a making chain: coat, candy, fruit, sprinkles and stick bars one after
// another, then the eat scene, whose Next goes back to the map.
#include <string>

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
    void OnAllToolsDone() override {}

protected:
    void Start() override {
        engine::Ref<SceneObject> self(&gameObject());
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

}  // namespace

namespace icepop_demo {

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
    PopSprite("Cav_mk", &pop.transform(), "level1/solid/icepop_1_1", 5, {0, 0, 0});
    SceneObject::Create("Color", &pop.transform()).transform().setLocalScale({0.5f, 0.5f, 1});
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
    }
    SceneObject::Create("Page").AddComponent<DecorTestPage>();
}

}  // namespace icepop_demo

namespace {
const engine::SceneRegistrar kIcepopDecorTest("icepopDecorTest",
                                              [] { icepop_demo::BuildScene(IcePop::DecorPolicy::Level1()); });
}  // namespace
