// The launch, home and map pages on their own scenes, and the common buttons.
#include "engine/audio/audio_listener.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "screens_helpers.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/core/packaged_pictures.h"
#include "src/core/unlock_manager.h"
#include "src/shell/popups/rate_us_popup.h"
#include "src/shell/screens/comm_ui_button_controller.h"
#include "src/shell/screens/map_page_manager.h"
#include "src/shell/screens/more_game_button.h"
#include "src/shell/screens/screen_scenes.h"
#include "src/ui/loading.h"
#include "src/ui/effects/ui_effect.h"
#include "src/ui/yes_no_popup.h"

using namespace engine;

namespace {

class Screens : public screens_test::ScreensTest {
protected:
    // Counts the popups directly under the canvas. A lookup by path returns one object and would
    // not reveal a second popup of the same name.
    static int ConfirmCount() {
        int n = 0;
        for (Transform* c : Children("/Canvas"))
            if (c->gameObject().name() == "ConfirmPopUp") ++n;
        return n;
    }
    // The open confirm popup shows `title` over `info`, and a tick and a cross beside YES
    // and NO.
    static void ExpectConfirmSays(const std::string& title, const std::string& info) {
        // A failed ASSERT in this helper leaves the helper, not the test that called it.
        ConfirmPopUpController* c = ConfirmPopUpController::instance.get();
        ASSERT_TRUE(c && c->txtInfo && c->txtTitle && c->quit && c->home);
        EXPECT_EQ(c->txtInfo->text(), info);
        EXPECT_EQ(c->txtTitle->text(), title);
        // The popup has separate quit and home objects. For both questions checked here, quit is
        // shown and home is hidden.
        EXPECT_TRUE(c->quit->activeSelf());
        EXPECT_FALSE(c->home->activeSelf());
        const std::pair<const char*, const char*> answers[] = {{"btnYes", "UI/icon_yes"}, {"btnNo", "UI/icon_no"}};
        for (const auto& [button, picture] : answers) {
            SCOPED_TRACE(button);
            const std::string at = std::string("/Canvas/ConfirmPopUp/container/") + button;
            SceneObject* icon = SceneObject::Find(at + "/icon");
            ASSERT_TRUE(icon);
            ASSERT_TRUE(icon->GetComponent<UIImage>());
            EXPECT_TRUE(icon->GetComponent<UIImage>()->sprite());
            // Compares sprite pointers, so the button must show the very sprite the loader returns
            // for that name, not just some picture.
            EXPECT_EQ(icon->GetComponent<UIImage>()->sprite(), packaged_pictures::Load<Sprite>(picture));
            SceneObject* word = SceneObject::Find(at + "/word/label");
            ASSERT_TRUE(word && word->GetComponent<Text>());
            EXPECT_EQ(word->GetComponent<Text>()->text(), std::string(button) == "btnYes" ? "YES" : "NO");
        }
    }
    // Gives an empty list when the path is not found, so a scene without a canvas counts as having
    // no popups.
    static std::vector<Transform*> Children(const std::string& path) {
        std::vector<Transform*> out;
        if (SceneObject* o = SceneObject::Find(path))
            for (int i = 0; i < o->transform().childCount(); ++i) out.push_back(o->transform().GetChild(i));
        return out;
    }
};

TEST_F(Screens, LaunchAppliesTheStoredSoundSetting) {
    for (int audio : {1, 0}) {
        SCOPED_TRACE(audio);
        // The rounds share one test body, so the engine and the stored values are cleared by hand
        // to make each a fresh start.
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        // For sound on, nothing is stored: that round checks the default of a fresh install. Sound
        // off needs an explicit 0.
        if (audio == 0) PlayerPrefs::SetInt("audio", 0);
        SceneManager::LoadSceneNow(screen_scenes::kLaunch);
        Wait(0.3f);
        // The setting maps straight to the volume, 1 to full and 0 to silent.
        EXPECT_FLOAT_EQ(AudioListener::volume(), static_cast<float>(audio));
        ASSERT_TRUE(Loading::current);
        EXPECT_TRUE(Loading::current->isLaunchLoading);
        // The launch overlay must be flagged as such and carry a delay of 2 s towards the home
        // page.
        EXPECT_FLOAT_EQ(Loading::current->nextDelay, 2.f);
        EXPECT_EQ(Loading::current->nextScene, screen_scenes::kHome);
    }
}

TEST_F(Screens, LaunchMakesTheBridgeObjectsBeforeAnyTap) {
    SceneManager::LoadSceneNow(screen_scenes::kLaunch);
    Wait(0.1f);
    // These objects are looked up by name, and they have to exist as soon as the launch scene has
    // run, with no input given.
    for (const char* name : {"[PluginManager]", "[GlobalManager]", "[AdsManager]", "[AudioManager]"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SceneObject::Find(name));
    }
}

TEST_F(Screens, HomeBackKeyAsksOnceAndOnlyWithoutAnOverlay) {
    SceneManager::LoadSceneNow(screen_scenes::kHome);
    Wait(0.5f);  // during the intro
    ScriptedInput::Back();
    ScriptedInput::RunUntilIdle();
    // The second press comes while the popup from the first is open, and must not stack another.
    ScriptedInput::Back();
    ScriptedInput::RunUntilIdle();
    EXPECT_EQ(ConfirmCount(), 1);
    ExpectConfirmSays("QUIT", "Are you sure you want to quit this game?");
    // Gives the popup time to open before its button is tapped, and the same again below for it to
    // close.
    Wait(1.5f);
    TapAt("/Canvas/ConfirmPopUp/container/btnNo");
    Wait(1.5f);
    EXPECT_EQ(ConfirmCount(), 0);
    EXPECT_FALSE(Application::quitRequested());

    // The 5 s delay keeps the overlay up while the key is pressed. With an overlay present, the
    // back key must ask nothing.
    Loading::Create("MapPage", 5.f);
    ScriptedInput::Back();
    ScriptedInput::RunUntilIdle();
    EXPECT_EQ(ConfirmCount(), 0);
}

TEST_F(Screens, HomeResetAsksAndResetsProgressOnYes) {
    // Starts with progress at 4, so that the reset to 1 is a visible change.
    PlayerPrefs::SetInt("UnlockRoleIndex", 4);
    SceneManager::LoadSceneNow(screen_scenes::kHome);
    // Waits out the home page's intro, since its buttons are not ready for taps before then.
    Wait(11.f);
    TapAt("/Canvas/btnReset");
    ExpectConfirmSays("RESET", "Reset all progress?");
    Wait(1.5f);
    TapAt("/Canvas/ConfirmPopUp/container/btnYes");
    Wait(1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockRoleIndex", 0), 1);
    // A reset keeps the player on the home page.
    EXPECT_EQ(Scene(), screen_scenes::kHome);
    // The small buttons slid back to their places at 8.3 s.
    auto* fx = SceneObject::Find("/Canvas/btnReset")->GetComponent<UIEffect>();
    EXPECT_TRUE(fx->shown());
}

TEST_F(Screens, MapOpensRateUsOnlyWhenPlayTimeIsExactlyThree) {
    // Values on both sides of 3 show that the check is for equality, not for "at least 3".
    for (int times : {1, 2, 3, 4}) {
        SCOPED_TRACE(times);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("myplaytime", times);
        SceneManager::LoadSceneNow(screen_scenes::kMap);
        Frames(2);
        EXPECT_EQ(SceneObject::Find("/Canvas/RateUsPopUp") != nullptr, times == 3);
        // Opening the popup sets the counter back to 0. Other values stay as stored, so 4 remains
        // 4.
        EXPECT_EQ(PlayerPrefs::GetInt("myplaytime", -1), times == 3 ? 0 : times);
    }
}

TEST_F(Screens, MapNodesPickTheirLevelAndWakeAfterTheIntroAnimation) {
    // A node named by a number picks that level whatever came before: "5" after 1 gives Level5.
    // With another name, the level kept in m_NextLv decides: 3 gives Level3, and 0 falls back to
    // Level1 while 0 is what gets stored.
    const struct {
        const char* node;
        int before;
        const char* scene;
        int stored;
    } cases[] = {{"2", 0, "Level2", 2}, {"3", 0, "Level3", 3}, {"4", 0, "Level4", 4}, {"5", 1, "Level5", 5},
                   {"other", 0, "Level1", 0}, {"other", 3, "Level3", 3}, {"other", 5, "Level5", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " after " + std::to_string(c.before));
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        SceneManager::LoadSceneNow(screen_scenes::kMap);
        Frames(2);
        MapPageViewController* view = MapPageManager::Instance->viewController.get();
        ASSERT_TRUE(view);
        // The nodes are off while the map's first animation plays and on by 1.6 s, so an early tap
        // cannot start a level.
        EXPECT_FALSE(view->b2->enabled());
        Wait(1.6f);
        EXPECT_TRUE(view->b2->enabled());
        EXPECT_TRUE(view->b5->enabled());
        // Set after the page has started and just before the call, so the page's own start cannot
        // overwrite it.
        view->m_NextLv = c.before;
        SceneObject& node = SceneObject::Create(c.node);
        if (std::string(c.node) != "other") node.transform().SetParent(&SceneObject::Find("/Canvas")->transform());
        // The unnamed case passes the new object itself, which stays outside the canvas; the
        // numbered ones are looked up by their canvas path.
        Transform& t = std::string(c.node) == "other" ? node.transform() : SceneObject::Find(std::string("/Canvas/") + c.node)->transform();
        view->LoadLevel(t);
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLv", -1), c.stored);
        ASSERT_TRUE(Loading::current);
        EXPECT_EQ(Loading::current->nextScene, c.scene);
        // Choosing a level must leave no input block behind.
        EXPECT_TRUE(BlockLayer::blocks.empty());
    }
}

TEST_F(Screens, MapSoundToggleShowsTheSettingAndMutesAtOnce) {
    SceneManager::LoadSceneNow(screen_scenes::kMap);
    Wait(1.f);
    Toggle* sound = MapUIController::Instance->btnSound.get();
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->isOn());  // fresh install: sound on, toggle off
    EXPECT_EQ(PlayerPrefs::GetInt("audio", -1), -1);  // showing it saved nothing
    TapAt("/Canvas/btnSound");
    // The toggle runs opposite to the stored value: on means muted and stores 0, off stores 1.
    EXPECT_TRUE(sound->isOn());
    EXPECT_EQ(PlayerPrefs::GetInt("audio", -1), 0);
    // The volume follows the tap in the same step, with no wait between.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
    TapAt("/Canvas/btnSound");
    EXPECT_EQ(PlayerPrefs::GetInt("audio", -1), 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);

    // The coconut cannot be tapped again while its animation plays.
    Wait(1.f);
    Button* coconut = SceneObject::Find("/Canvas/coconut")->GetComponent<Button>();
    TapAt("/Canvas/coconut");
    // The button is switched off by its own tap and comes back within 1.3 s.
    EXPECT_FALSE(coconut->enabled());
    Wait(1.3f);
    EXPECT_TRUE(coconut->enabled());
}

TEST_F(Screens, CommonButtons) {
    SceneManager::LoadSceneNow("Level1");
    Wait(1.f);
    CommUIButtonController* c = SceneObject::Find("/CommButtons")->GetComponent<CommUIButtonController>();
    // No to the map question leaves the level as it was.
    c->OnClickMapButton();
    // Lets the question finish opening before it is answered.
    Wait(1.5f);
    TapAt("/Canvas/ConfirmPopUp/container/btnNo");
    Wait(1.5f);
    EXPECT_FALSE(Loading::current);
    EXPECT_FALSE(SceneObject::Find("/Canvas/ConfirmPopUp"));
    // Two taps on home make one overlay.
    c->OnClickHomeButton();
    // Remembers the overlay's address, so that the second tap can be shown to keep it rather than
    // replace it.
    Loading* first = Loading::current.get();
    c->OnClickHomeButton();
    EXPECT_EQ(Loading::current.get(), first);
    EXPECT_EQ(first->nextScene, screen_scenes::kHome);
}

TEST_F(Screens, MoreGamesButtonOpensItsPageOnlyWithAnAddress) {
    // The same tap is tried with an address and with an empty one. The empty one must open
    // nothing.
    for (const char* url : {"https://example.org/more", ""}) {
        Engine::Reset();
        SceneObject& o = SceneObject::Create("more");
        o.AddComponent<Button>();
        auto& more = o.AddComponent<shell::MoreGameButton>();
        more.androidUrl = url;
        Frames(1);
        // Compares against the count before the tap, so addresses already in the list do not
        // matter.
        size_t before = Application::openedURLs().size();
        more.OnClick();
        EXPECT_EQ(Application::openedURLs().size() - before, std::string(url).empty() ? 0u : 1u);
    }
}

}  // namespace
