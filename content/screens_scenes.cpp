// The scenes of a play's road: the launch scene (first in the build order), "HomePage",
// "MapPage" and the level scenes "Level1" to "Level6". Until the levels are built each
// level scene is a placeholder page with a back-to-map button (which runs the
// level-complete sequence), a home button and a share button.
#include <string>

#include "content/level1_scene.h"
#include "content/screens_parts.h"
#include "engine/anim/armature_animation.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"
#include "engine/io/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/shell/screens/comm_ui_button_controller.h"
#include "src/shell/screens/home_page_manager.h"
#include "src/shell/screens/launch_page_manager.h"
#include "src/shell/screens/logo_controller.h"
#include "src/shell/screens/map_page_manager.h"
#include "src/shell/screens/map_page_view_controller.h"
#include "src/shell/screens/map_ui_controller.h"
#include "src/shell/screens/more_game_button.h"
#include "src/shell/screens/screen_scenes.h"
#include "src/ui/effects/ui_effect.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using namespace screens_parts;

// A level scene until the level exists: its number, and the way back.
class LevelPlaceholderPage : public GamePageManager {
public:
    // The default holds only until BuildLevel writes the real number, just after adding the
    // component.
    int level = 1;
    int GetLevelIndex() override { return level; }
    // Going back counts as finishing: it starts the base class's level-complete sequence and does
    // not load the map itself.
    void BackToMap() { SetLevelComplete(); }

protected:
    // Nothing is left to set up, because BuildLevel has already placed every object of the page.
    void Init() override {}
};

// Takes a resource path and serves for short sounds too: BuildHome loads the buttons' slide-in
// sound with it.
std::shared_ptr<engine::AudioClip> Music(const std::string& path) {
    return engine::Resources::Load<engine::AudioClip>(path);
}

// Stands in the world, not on the canvas. Its two star parts sit 1.2 left and right of the middle,
// and each animation name is paired with its length.
engine::SkeletonAnimation& Title(engine::Transform* parent) {
    SceneObject& o = SceneObject::Create("title", parent);
    o.transform().setPosition({0, 1.5f, 0});
    auto& sk = o.AddComponent<engine::SkeletonAnimation>();
    sk.setSkeletonData(engine::SkeletonData::Create(
        "startpage", {{"startpage", 8.3f}, {"startpagestandby", 2.f}},
        {{"pop", {"UI/star"}, 0, {1.6f, 1.6f}, {-1.2f, 0}, Color{1, 0.6f, 0.7f, 1}, 0.15f},
         {"cone", {"UI/star"}, 0, {1.6f, 1.6f}, {1.2f, 0}, Color{0.6f, 0.85f, 1, 1}, 0.15f}}));
    return sk;
}

// Uses the name twice, for the scene object and for the skeleton data. The figure is a single
// tinted "body" part, so callers differ only in place, animations and colour.
engine::ArmatureAnimation& Armature(const std::string& name, engine::Vec3 pos,
                                    std::vector<engine::SkeletonAnimationInfo> anims, Color tint) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().setPosition(pos);
    auto& arm = o.AddComponent<engine::ArmatureAnimation>();
    // The list was taken by value, so it can be moved on here; it must not be read after this
    // line.
    arm.setSkeletonData(engine::SkeletonData::Create(name, std::move(anims),
                                                     {{"body", {"UI/sparkle"}, 0, {1.2f, 1.2f}, {0, 0}, tint, 0.1f}}));
    return arm;
}

// The scene holds only a full-screen picture; what happens next is up to the page manager.
void BuildLaunch() {
    SceneObject& canvas = CameraAndCanvas({1, 0.96f, 0.9f, 1});
    Picture(Stretch("bg", canvas.transform()), Color::white(), "bg/home");
    SceneObject::Create("Launch").AddComponent<LaunchPageManager>();
}

// The page manager is made before the buttons, because each of them binds to it and is stored in
// one of its fields.
void BuildHome() {
    SceneObject& canvas = CameraAndCanvas({0.99f, 0.93f, 0.96f, 1});
    engine::Transform& root = canvas.transform();
    // Made first among the canvas children so that it is drawn behind them. It covers the whole
    // screen, so it is also kept from taking taps.
    Picture(Stretch("bg", root), Color::white(), "bg/home").setRaycastTarget(false);

    SceneObject& pageObj = SceneObject::Create("Page");
    HomePageManager& page = pageObj.AddComponent<HomePageManager>();
    page.bgMusic = Music("Sounds/bg_home");
    page.androidPrivacyUrl = "https://glacimo.example/privacy";
    page.skAnimation = &Title(nullptr);
    page.logoAni = &Armature("logoAni", {0, 3.2f, 0}, {{"logo", 1.5f}, {"logostandby", 1.5f}}, Color{1, 0.85f, 0.3f, 1});
    // Needs logoAni from the line above as its parent, so these two lines can't change places.
    page.logops = &Sparkle("logops", &page.logoAni->transform(), {1, 0.9f, 0.4f, 1});

    RectTransform& logo = Rect("logo", root, {0, 400}, {420, 140});
    // No picture name is given, so this is a plain pink panel; the label on it is 10 smaller on
    // each side.
    Picture(logo, {1, 0.55f, 0.65f, 1});
    Label(Rect("text", logo.transform(), {0, 0}, {400, 120}), "Glacimo", 72, Color::white());
    logo.gameObject().AddComponent<LogoController>();

    RectTransform& play = Rect("btnPlay", root, {0, -180}, {260, 260});
    // The picture goes on before the button, since ButtonOn expects a rectangle that already has
    // its graphic.
    page.btnPlay = &RawPicture(play, "UI/btn_play");
    ButtonOn(play).onClick.Bind(&page, &HomePageManager::OnClickPlay);
    Sparkle("playSparkle", &play.transform(), {1, 1, 0.6f, 1});

    // One row per small button. The two member pointers say which method a tap calls and which
    // page field keeps the image, so a single loop can build them all.
    struct Small {
        const char* name;
        const char* picture;
        void (HomePageManager::*fn)();
        engine::Ref<engine::RawImage> HomePageManager::*field;
    };
    const Small smalls[] = {
        {"btnPrivacy", "UI/btn_privacy", &HomePageManager::OnClickPrivacy, &HomePageManager::btnPrivacy},
        {"btnReset", "UI/btn_reset", &HomePageManager::OnClickReset, &HomePageManager::btnReset},
        {"btnRateUs", "UI/btn_rate", &HomePageManager::OnClickRateus, &HomePageManager::btnRateUs},
        {"btnMore", "UI/btn_more", nullptr, &HomePageManager::btnMore},
    };
    int i = 0;
    for (const Small& s : smalls) {
        // Gives x = -270, -90, 90 and 270: four buttons 180 apart, centred on the screen. A fifth
        // row would land at 450 and upset the balance, so the start value has to change with the
        // table.
        float x = -270.f + 180.f * i++;
        RectTransform& rt = Rect(s.name, root, {x, -470}, {120, 120});
        page.*(s.field) = &RawPicture(rt, s.picture);
        engine::Button& b = ButtonOn(rt);
        // "btnMore" has no method in the table; it gets a MoreGameButton component at the end of
        // the loop instead.
        if (s.fn) b.onClick.Bind(&page, s.fn);
        UIEffect& fx = rt.gameObject().AddComponent<UIEffect>();
        // Shown by the home page in code; comes up from 2.9 units below its place.
        fx.autoShow = false;
        fx.appearDirection = UIEffect::AppearDirection::Up;
        fx.appearOffset = -2.9f;
        fx.tweenTime = 0.4f;
        fx.showMoveBackEffect = true;
        fx.showSound = Music("UI/tray_in");
        // Wrapped in a string so that the text is compared; comparing the bare pointers would
        // compare addresses.
        if (std::string(s.name) == "btnMore") rt.gameObject().AddComponent<shell::MoreGameButton>();
    }
}

// Builds from the inside out: the view controller and its buttons, then the UI controller and its
// buttons, and last the page, which is given both controllers.
void BuildMap() {
    SceneObject& canvas = CameraAndCanvas({0.88f, 0.96f, 0.9f, 1});
    engine::Transform& root = canvas.transform();
    Picture(Stretch("bg", root), Color::white(), "bg/map").setRaycastTarget(false);

    SceneObject& view = SceneObject::Create("MapView");
    MapPageViewController& vc = view.AddComponent<MapPageViewController>();
    vc.armature = &Armature("mapArmature", {0, -2.5f, 0}, {{"choose", 1.5f}, {"choosestandby", 2.f}, {"coconut", 1.2f}},
                            Color{0.5f, 0.8f, 0.4f, 1});
    vc.special = &Sparkle("special", nullptr, {1, 0.95f, 0.5f, 1});

    // Level nodes "1" to "5" (their buttons wake when "choose" ends) and a coconut.
    const Vec2 nodes[] = {{-200, 250}, {180, 60}, {-120, -150}, {210, -140}, {-200, -370}};
    // Pointers to the controller's five fields, so that the loop can fill b1 to b5 by index. This
    // list, the positions and the loop's bound must keep the same length.
    engine::Ref<engine::Button>* fields[] = {&vc.b1, &vc.b2, &vc.b3, &vc.b4, &vc.b5};
    // For n = 0 this makes node "1" at {-200, 250} with picture "UI/map_node_1" and stores its
    // button in b1. There is no node for level 6.
    for (int n = 0; n < 5; ++n) {
        RectTransform& rt = Rect(std::to_string(n + 1), root, nodes[n], {150, 150});
        Picture(rt, Color::white(), "UI/map_node_" + std::to_string(n + 1));
        engine::Button& b = ButtonOn(rt);
        b.setEnabled(false);
        engine::Ref<engine::Transform> node(&rt.transform());
        engine::Ref<MapPageViewController> ref(&vc);
        // The handler outlives this function, so it captures handles by value and checks both; a
        // tap does nothing if either is empty.
        b.onClick.Bind([node, ref] {
            if (node && ref) ref->LoadLevel(*node);
        });
        *fields[n] = &b;
    }
    // Unlike the level nodes, its button is left enabled, so it isn't held back until "choose"
    // ends.
    RectTransform& coconut = Rect("coconut", root, {230, -330}, {130, 130});
    Picture(coconut, Color::white(), "UI/map_coconut");
    engine::Button& cb = ButtonOn(coconut);
    {
        engine::Ref<engine::Button> bref(&cb);
        engine::Ref<MapPageViewController> ref(&vc);
        cb.onClick.Bind([bref, ref] {
            if (bref && ref) ref->TapCoconut(*bref);
        });
    }

    SceneObject& ui = SceneObject::Create("MapUI");
    MapUIController& uc = ui.AddComponent<MapUIController>();
    RectTransform& home = Rect("btnHome", root, {-300, 80}, {110, 110});
    home.setAnchorMin({0.5f, 1});
    home.setAnchorMax({0.5f, 1});
    // Set again now that the anchors are on the top edge. The centre is 80 above it and half the
    // height is 55, so the button starts 25 clear of the screen, out of sight.
    home.setAnchoredPosition({-300, 80});
    Picture(home, Color::white(), "UI/btn_home");
    SceneObject& comm = SceneObject::Create("CommButtons");
    // Has to exist before the home button binds to it.
    CommUIButtonController& commCtrl = comm.AddComponent<CommUIButtonController>();
    ButtonOn(home).onClick.Bind(&commCtrl, &CommUIButtonController::OnClickHomeButton);
    uc.btnHome = &home;
    RectTransform& sound = Rect("btnSound", root, {300, 80}, {110, 110});
    sound.setAnchorMin({0.5f, 1});
    sound.setAnchorMax({0.5f, 1});
    sound.setAnchoredPosition({300, 80});
    Picture(sound, Color::white(), "UI/btn_sound_1");
    RectTransform& off = Rect("muted", sound.transform(), {0, 0}, {110, 110});
    engine::UIImage& offImg = Picture(off, Color::white(), "UI/btn_sound_2");
    offImg.setRaycastTarget(false);
    engine::Toggle& toggle = sound.gameObject().AddComponent<engine::Toggle>();
    // The graphic shows while the toggle is on, so on means muted: the second picture then covers
    // the normal one beneath it.
    toggle.graphic = &offImg;
    uc.btnSound = &toggle;

    // Comes last because it takes the finished view and UI controllers.
    SceneObject& pageObj = SceneObject::Create("Page");
    MapPageManager& page = pageObj.AddComponent<MapPageManager>();
    page.bgMusic = Music("Sounds/bg_home");
    page.viewController = &vc;
    page.uiController = &uc;
}

// Makes the whole placeholder from the level number, which picks the background and the title and
// is passed to the page.
void BuildLevel(int level) {
    SceneObject& canvas = CameraAndCanvas({0.95f, 0.95f, 1, 1});
    engine::Transform& root = canvas.transform();
    // Level 6 has no background of its own here and borrows "bg/level5"; lower numbers use their
    // own, so 3 gives "bg/level3".
    Picture(Stretch("bg", root), Color::white(), "bg/level" + std::to_string(level < 6 ? level : 5))
        .setRaycastTarget(false);
    Label(Rect("title", root, {0, 300}, {600, 120}), "Level " + std::to_string(level), 64, {0.4f, 0.25f, 0.2f, 1});
    // The same three names that LevelCanvas uses, so code that looks these particles up by name
    // finds them in a placeholder level too.
    Sparkle("leveldone", nullptr, {1, 0.85f, 0.3f, 1}, 1.5f);
    Sparkle("tooldone_fullscreen", nullptr, {0.6f, 0.9f, 1, 1});
    Sparkle("tool_small", nullptr, {1, 1, 1, 1}, 0.5f);

    SceneObject& pageObj = SceneObject::Create("Page");
    LevelPlaceholderPage& page = pageObj.AddComponent<LevelPlaceholderPage>();
    page.level = level;
    page.bgMusic = Music("Sounds/bg_level");

    RectTransform& back = Rect("btnMap", root, {0, -300}, {200, 200});
    Picture(back, Color::white(), "UI/btn_back");
    ButtonOn(back).onClick.Bind(&page, &LevelPlaceholderPage::BackToMap);

    SceneObject& comm = SceneObject::Create("CommButtons");
    CommUIButtonController& c = comm.AddComponent<CommUIButtonController>();
    // Placed from the screen's centre and visible from the start, unlike the map's home button,
    // which waits above the top edge.
    RectTransform& home = Rect("btnHome", root, {-280, 460}, {110, 110});
    Picture(home, Color::white(), "UI/btn_home");
    ButtonOn(home).onClick.Bind(&c, &CommUIButtonController::OnClickHomeButton);
    RectTransform& share = Rect("btnShare", root, {280, 460}, {110, 110});
    Picture(share, Color::white(), "UI/btn_share");
    ButtonOn(share).onClick.Bind(&c, &CommUIButtonController::OnClickShareButton);
}

// These objects are constructed at program start and only tie a scene name to its builder; no
// scene is built at that point.
const engine::SceneRegistrar kLaunch(screen_scenes::kLaunch, BuildLaunch);
const engine::SceneRegistrar kHome(screen_scenes::kHome, BuildHome);
const engine::SceneRegistrar kMap(screen_scenes::kMap, BuildMap);
const engine::SceneRegistrar kLevel1("Level1", level1_scene::Build);
// The registrar gets a builder without parameters, so the lambda fixes the level number.
const engine::SceneRegistrar kLevel6("Level6", [] { BuildLevel(6); });

// The comma expression drops the call's result and stores true; the constant exists only to make
// the call run at program start. The scene named first is the one the program opens with. The
// empty scene's file sets its own order only if none is set yet, while this call is unconditional,
// so this order holds whichever file is initialised first.
const bool kOrder = (engine::SceneManager::SetBuildOrder({screen_scenes::kLaunch, screen_scenes::kHome,
                                                          screen_scenes::kMap, "LoadingPage", "Level1", "Level2",
                                                          "Level3", "Level4", "Level5", "Level6",
                                                          "StoryPage"}),
                     true);

}  // namespace
